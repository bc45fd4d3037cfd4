# What `cmake --install` puts into a prefix, and the Debian package CPack builds from
# the same rules (cpack -G DEB --config BUILD/CPackConfig.cmake).
#
#   bin/gelassenix
#   share/gelassenix/          the help texts of src/shell/HelpTexts.h (cmake/HelpTexts.cmake);
#                              the desktop entry starts the game here, as it reads them
#                              from its working directory
#   share/applications/        the desktop entry
#   share/icons/hicolor/       the window's 32-pixel icon and a scalable one
#   share/metainfo/            the AppStream metadata
if(NOT GELASSENIX_BUILD_QT)
  return()
endif()

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/AppId.cmake)

set(GELASSENIX_SCREENSHOT_URL "" CACHE STRING
    "Web address where docs/screenshot.png is published, for the AppStream metadata")

install(TARGETS gelassenix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM GELASSENIX_HELP_TEXT_FILES PREPEND ${PROJECT_SOURCE_DIR}/texts/
     OUTPUT_VARIABLE help_texts)
install(FILES ${help_texts} DESTINATION ${CMAKE_INSTALL_DATADIR}/gelassenix)

# The theme's 32-pixel icon is the very picture the window carries, drawn by the game's
# own code (tools/icon); the scalable one is drawn to the same plan.
set(icon_png ${CMAKE_BINARY_DIR}/data/${GELASSENIX_APP_ID}.png)
add_custom_command(OUTPUT ${icon_png}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
                   COMMAND gelassenix-icon ${icon_png} 32
                   DEPENDS gelassenix-icon
                   VERBATIM)

set(metainfo ${CMAKE_BINARY_DIR}/data/${GELASSENIX_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
                   COMMAND ${CMAKE_COMMAND}
                           -DTEMPLATE=${PROJECT_SOURCE_DIR}/data/gelassenix.metainfo.xml.in
                           -DOUTPUT=${metainfo} -DAPP_ID=${GELASSENIX_APP_ID}
                           -DSCREENSHOT_URL=${GELASSENIX_SCREENSHOT_URL}
                           -P ${CMAKE_CURRENT_LIST_DIR}/WriteMetainfo.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/gelassenix.metainfo.xml.in
                           ${CMAKE_CURRENT_LIST_DIR}/WriteMetainfo.cmake
                   VERBATIM)
add_custom_target(gelassenix-desktop-files ALL DEPENDS ${icon_png} ${metainfo})

install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/gelassenix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GELASSENIX_APP_ID}.svg)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(CODE "
  set(GELASSENIX_APP_ID \"${GELASSENIX_APP_ID}\")
  set(GELASSENIX_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/data/gelassenix.desktop.in\")
  set(GELASSENIX_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(GELASSENIX_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(GELASSENIX_STAGING \"${CMAKE_BINARY_DIR}/data/desktop-entry\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)

# The package installs under /usr; DESTDIR keeps CMAKE_INSTALL_PREFIX at /usr while CPack
# stages the files, so the desktop entry names /usr paths rather than the staging folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gelassenix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race board game for one to four players at one computer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Four colours race four figures each once round a track of 40 fields into their\n"
    "target fields; a six releases a figure, and landing on an occupied field sends the\n"
    "figure there home. One to four people play at one computer, taking turns. The game\n"
    "and its help texts are in German.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The names the project's own "autor.txt" gives; there is no address to add.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Projektteam Gelassenix")
# The Qt libraries come from dpkg-shlibdeps. Qt's German translation and the font the
# window names are loaded at run time, so no library link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation")
include(CPack)
