# cmake -DTEMPLATE=... -DOUTPUT=... -DAPP_ID=... [-DSCREENSHOT_URL=...] -P WriteMetainfo.cmake
#
# Writes the AppStream metadata. AppStream takes a screenshot only as a web address, and
# the project publishes none yet; so the metadata names docs/screenshot.png only when
# told where it is published, and otherwise names no screenshot rather than a made-up one.
foreach(required TEMPLATE OUTPUT APP_ID)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "WriteMetainfo.cmake needs -D${required}=...")
  endif()
endforeach()

set(GELASSENIX_APP_ID "${APP_ID}")
set(GELASSENIX_SCREENSHOTS "")
if(SCREENSHOT_URL)
  if(NOT SCREENSHOT_URL MATCHES "^https?://")
    message(FATAL_ERROR "The screenshot's address must be a web address (http or https), "
                        "not \"${SCREENSHOT_URL}\": AppStream accepts no other.")
  endif()
  set(url "${SCREENSHOT_URL}")
  string(REPLACE "&" "&amp;" url "${url}")
  string(REPLACE "<" "&lt;" url "${url}")
  string(REPLACE ">" "&gt;" url "${url}")
  string(CONCAT GELASSENIX_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>The game window after start-up</caption>\n"
         "      <caption xml:lang=\"de\">Das Spielfenster nach dem Start</caption>\n"
         "      <image>${url}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
