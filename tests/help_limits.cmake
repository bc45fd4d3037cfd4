# Help files at and past their size limit. The files are made at test time in the build
# tree (a megabyte, a sparse file of gigabytes, a FIFO) and removed afterwards; the
# scenario is written beside them, as the runner resolves its folder from the file's.
set(help_limits_folder ${CMAKE_CURRENT_BINARY_DIR}/help_limits)
add_test(NAME help-limits-make-files
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/help_limits/make_files.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/help_limits/help_limits.scn.in ${help_limits_folder}
                 ${GELASSENIX_HELP_TEXTS_TSV})
add_test(NAME help-limits-remove-files COMMAND ${CMAKE_COMMAND} -E rm -rf ${help_limits_folder})
set_tests_properties(help-limits-make-files PROPERTIES FIXTURES_SETUP help_limit_files)
set_tests_properties(help-limits-remove-files PROPERTIES FIXTURES_CLEANUP help_limit_files)

# Should the FIFO ever block the game, the run ends here, not after CTest's 25 minutes.
add_test(NAME help-limits COMMAND gelassenix-scenario ${help_limits_folder}/help_limits.scn)
set_tests_properties(help-limits PROPERTIES FIXTURES_REQUIRED help_limit_files TIMEOUT 60)

# The same file through the real window, offscreen.
if(GELASSENIX_BUILD_QT)
  add_test(NAME help-limits-window
           COMMAND gelassenix-scenario-window --window ${help_limits_folder}/help_limits.scn)
  set_tests_properties(help-limits-window PROPERTIES
    FIXTURES_REQUIRED help_limit_files TIMEOUT 60
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${help_limits_folder}/runtime")
endif()
