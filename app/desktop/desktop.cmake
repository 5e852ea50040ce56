# The desktop package: what `cmake --install` puts where, the launcher entry and its icons,
# the software centre's description, and CPack's Debian package of it all.
include(GNUInstallDirs)
set(APP_ID io.voltmerge.Voltmerge)
set(APP_DEVELOPER_ID io.voltmerge)
set(VOLTMERGE_HOMEPAGE "https://voltmerge.example.org/" CACHE STRING
    "Where the page is served (it holds the store screenshots the software centre shows)")
string(TIMESTAMP APP_RELEASE_DATE "%Y-%m-%d" UTC)

# The software centre shows the store pictures, served beside the page.
set(APP_SCREENSHOTS "")
set(first " type=\"default\"")
foreach(shot "1-first-minute|A new player's first minute: two athletes and the merge lesson"
             "2-full-board|A full board of every level, paid on a charge tick"
             "3-claim|A new car revealed on its turntable"
             "4-collection|The collection room, with the new car on its shelf"
             "5-night-city|The night city, a later location")
  string(REPLACE "|" ";" parts "${shot}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  string(APPEND APP_SCREENSHOTS
    "    <screenshot${first}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"1080\" height=\"1920\">${VOLTMERGE_HOMEPAGE}screenshots/${file}.png</image>\n"
    "    </screenshot>\n")
  set(first "")
endforeach()

set(DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/voltmerge.desktop.in ${DESKTOP_OUT}/${APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/voltmerge.metainfo.xml.in ${DESKTOP_OUT}/${APP_ID}.metainfo.xml @ONLY)

# The icons are drawn by the same script as the page's, at build time: the launcher's at
# each hicolor size, and the window's own (embedded in the program).
find_program(NODE_FOR_ICONS node)
set(ICONS_OUT ${CMAKE_BINARY_DIR}/generated/icons)
if(NODE_FOR_ICONS)
  set(MAKE_ICONS ${CMAKE_SOURCE_DIR}/app/web/make_icons.mjs)
  set(ICON_INCS "")
  foreach(size 32 64 128)
    list(APPEND ICON_INCS ${ICONS_OUT}/window-icon-${size}.inc)
  endforeach()
  add_custom_command(OUTPUT ${ICON_INCS} ${ICONS_OUT}/hicolor/512x512/apps/${APP_ID}.png
    COMMAND ${NODE_FOR_ICONS} ${MAKE_ICONS} --desktop ${APP_ID} ${ICONS_OUT}
    COMMAND ${CMAKE_COMMAND} -DIN=${ICONS_OUT}/window-icon-32.rgba -DOUT=${ICONS_OUT}/window-icon-32.inc -P ${CMAKE_SOURCE_DIR}/scripts/embed.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${ICONS_OUT}/window-icon-64.rgba -DOUT=${ICONS_OUT}/window-icon-64.inc -P ${CMAKE_SOURCE_DIR}/scripts/embed.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${ICONS_OUT}/window-icon-128.rgba -DOUT=${ICONS_OUT}/window-icon-128.inc -P ${CMAKE_SOURCE_DIR}/scripts/embed.cmake
    DEPENDS ${MAKE_ICONS} ${CMAKE_SOURCE_DIR}/scripts/embed.cmake)
  add_custom_target(desktop_icons DEPENDS ${ICON_INCS})
  add_dependencies(app_lib desktop_icons)
  target_include_directories(app_lib PRIVATE ${ICONS_OUT})
  target_compile_definitions(app_lib PRIVATE VOLTMERGE_HAS_WINDOW_ICON=1)
  install(DIRECTORY ${ICONS_OUT}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(WARNING "node (Debian package nodejs) not found: the window and the launcher have no icon")
endif()

install(TARGETS voltmerge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DESKTOP_OUT}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_OUT}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- The Debian package (cpack -G DEB, or scripts/package.sh) ------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltmerge)
set(CPACK_PACKAGE_VENDOR "The Voltmerge developers")
set(CPACK_PACKAGE_CONTACT "The Voltmerge developers <developers@voltmerge.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle-and-merge game: merge athletes, charge cars")
set(CPACK_PACKAGE_DESCRIPTION "Buy athletes, drag two equal ones together to make a stronger one; every charge\ntick sends their energy to the charging station, which fills a car. Full cars\nunlock new models for the collection and move the game through its locations.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOLTMERGE_HOMEPAGE})
# The libraries the program links come from dpkg-shlibdeps. GLFW opens EGL and the GL
# driver only when the window opens, so the scan cannot see them: they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
