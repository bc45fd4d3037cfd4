# The help texts' table as whatever is no C++ reads it: the rows of GELASSENIX_HELP_TEXTS
# in src/shell/HelpTexts.h, each `row(menu, entry, "caption", "file")`. Sets
#   GELASSENIX_HELP_TEXT_FILES  the files, in the table's order (for the install)
# and writes BUILD/data/help-texts.tsv, a line per row with its menu, entry, caption and
# file separated by tabs, for the tests' shell scripts. A row written in another form is
# not found here; the shell's unit test of the table compares that file with the rows
# the compiler read, so such a row fails there rather than going missing from the install.
set(GELASSENIX_HELP_TEXTS_TABLE ${PROJECT_SOURCE_DIR}/src/shell/HelpTexts.h)
set(GELASSENIX_HELP_TEXTS_TSV ${PROJECT_BINARY_DIR}/data/help-texts.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GELASSENIX_HELP_TEXTS_TABLE})

# Read as one string rather than as lines: each row's line ends in the macro's line
# continuation, which a CMake list would take for an escaped separator.
file(READ ${GELASSENIX_HELP_TEXTS_TABLE} help_texts_source)
set(help_text_row "row\\(([A-Za-z_][A-Za-z0-9_]*), *([A-Za-z_][A-Za-z0-9_]*), *\"([^\"\n]*)\", *\"([^\"\n]*)\"\\)")
string(REGEX MATCHALL "${help_text_row}" help_text_rows "${help_texts_source}")
set(GELASSENIX_HELP_TEXT_FILES)
set(help_texts_tsv "")
foreach(row IN LISTS help_text_rows)
  string(REGEX MATCH "${help_text_row}" row "${row}")
  list(APPEND GELASSENIX_HELP_TEXT_FILES ${CMAKE_MATCH_4})
  string(APPEND help_texts_tsv "${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\t${CMAKE_MATCH_4}\n")
endforeach()
file(WRITE ${GELASSENIX_HELP_TEXTS_TSV} "${help_texts_tsv}")
