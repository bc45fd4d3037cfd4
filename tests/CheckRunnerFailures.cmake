# Runs the scenario runner (in MODE, when given: --window) on each file in FOLDERS (one
# folder, or several joined by colons) and checks that it fails the file with exit status 1 at the right line. Each file marks the line that must fail with a
# comment line just above it:
#   # fails on the next line: FRAGMENT
# where FRAGMENT is a piece of the message the runner must print.

set(files "")
string(REPLACE ":" ";" folders "${FOLDERS}")
foreach(folder IN LISTS folders)
  file(GLOB found ${folder}/*.scn)
  if(NOT found)
    message(FATAL_ERROR "no scenario files in ${folder}")
  endif()
  list(APPEND files ${found})
endforeach()

set(marker "# fails on the next line: ")
set(problems "")
foreach(file IN LISTS files)
  file(READ ${file} content)
  string(FIND "${content}" "${marker}" at)
  if(at EQUAL -1)
    string(APPEND problems "${file}: no marker line\n")
    continue()
  endif()
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks markerLine0)
  math(EXPR failingLine "${markerLine0} + 2")
  string(LENGTH "${marker}" markerLength)
  math(EXPR fragmentStart "${at} + ${markerLength}")
  string(SUBSTRING "${content}" ${fragmentStart} -1 rest)
  string(FIND "${rest}" "\n" lineEnd)
  string(SUBSTRING "${rest}" 0 ${lineEnd} fragment)

  execute_process(COMMAND ${RUNNER} ${MODE} ${file} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  set(expected "FAIL ${file}:${failingLine}: ")
  string(FIND "${output}" "${expected}" found)
  string(FIND "${output}" "${fragment}" foundFragment)
  if(NOT status EQUAL 1 OR found EQUAL -1 OR foundFragment EQUAL -1)
    string(APPEND problems "${file}: expected exit status 1 and \"${expected}...${fragment}\","
           " found exit status ${status} and:\n${output}${errors}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files failed as they should")
