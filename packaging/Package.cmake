# What a desktop install holds, and the Debian package CPack makes of it (tools/package): the
# game under bin/, its assets, screenshots and menu entry under share/.
include(GNUInstallDirs)

set(QM_HOMEPAGE "" CACHE STRING "Where the game's pages and docs/ are published (the AppStream screenshots link there)")
set(qm_share ${CMAKE_INSTALL_DATADIR}/quillmarsh)
if(QM_HOMEPAGE)
  set(QM_SCREENSHOTS_URL ${QM_HOMEPAGE}/docs)
else()
  # Without a published page the screenshots are the copies the package installs.
  set(QM_SCREENSHOTS_URL file:///usr/${qm_share}/screenshots)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillmarsh.metainfo.xml.in ${CMAKE_BINARY_DIR}/quillmarsh.metainfo.xml @ONLY)

install(TARGETS quillmarsh RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QM_ASSET_DIR}/ DESTINATION ${qm_share}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/docs/level1.png ${PROJECT_SOURCE_DIR}/docs/look/start.png
        ${PROJECT_SOURCE_DIR}/docs/look/levels.png DESTINATION ${qm_share}/screenshots)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillmarsh.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillmarsh.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/quillmarsh.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The installed binary finds its assets from where it stands: <prefix>/bin/../share/quillmarsh/assets.
file(RELATIVE_PATH qm_assets_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${qm_share}/assets)
target_compile_definitions(qm_app PRIVATE QM_INSTALLED_ASSETS="${qm_assets_from_bin}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmarsh)
set(CPACK_PACKAGE_VENDOR "Quillmarsh developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sword action game in a haunted marsh")
set(CPACK_PACKAGE_DESCRIPTION "Steer the hero through a haunted marsh, cut down the zombies that wake in waves and free the girl before the countdown runs out. Ten levels, played with the mouse, the keyboard or a game pad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmarsh developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
