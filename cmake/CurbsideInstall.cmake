# What `cmake --install` puts under the prefix: the executable in bin/, the
# assets in share/curbside/assets (where the executable looks for them, from
# ../share beside itself), and the desktop's menu entry, icons and AppStream
# metainfo where the freedesktop.org rules have desktops look.
include(GNUInstallDirs)

set(CURBSIDE_APP_ID com.curbside.taxi)
set(CURBSIDE_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS curbside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/curbside/assets
  PATTERN "*.manifest" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${CURBSIDE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${CURBSIDE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS CURBSIDE_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${CURBSIDE_APP_ID}.png)
endforeach()
