# Part of the install script (cmake --install, CPack): writes the desktop entry with the
# absolute paths of the prefix being installed into, which `cmake --install --prefix`
# may set only now. Expects GELASSENIX_APP_ID, GELASSENIX_DESKTOP_TEMPLATE,
# GELASSENIX_BINDIR, GELASSENIX_DATADIR and GELASSENIX_STAGING from the lines before it.
cmake_path(ABSOLUTE_PATH GELASSENIX_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH GELASSENIX_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE datadir)
cmake_path(APPEND bindir gelassenix OUTPUT_VARIABLE program)
cmake_path(APPEND datadir gelassenix OUTPUT_VARIABLE texts)

# Exec is split into arguments like a shell line: a path with anything but plain
# characters goes in double quotes, inside which \ " ` $ take a backslash.
if(program MATCHES "%")
  # The standard wants it written "%%", and GLib then looks for a file of that name.
  message(FATAL_ERROR "A desktop entry cannot start ${program} on every desktop, as its path "
                      "holds a '%'. Install into a prefix without one.")
elseif(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${program}")
else()
  set(exec "${program}")
  foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
endif()
# Every string value of an entry, Exec's included, escapes its backslashes once more.
string(REPLACE "\\" "\\\\" GELASSENIX_EXEC "${exec}")
string(REPLACE "\\" "\\\\" GELASSENIX_TEXTS_DIR "${texts}")

# Concurrent installs (a test's and CPack's) each get their own copy to install from.
string(MD5 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(entry "${GELASSENIX_STAGING}/${install_key}/${GELASSENIX_APP_ID}.desktop")
configure_file("${GELASSENIX_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${entry}")
