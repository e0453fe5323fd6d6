# The pictures the program shows and the install rules that make Pruhomat show up in a desktop's
# application menu with its icon. The program shows the pictures from their raw pixels,
# decoded_pictures.inc, which resources.cpp compiles in; the PNG files beside it are the same
# pictures for people and for installing. tools/draw-pictures draws them all.
# Cached so that the tests of installing and of the pictures find them.
set(PRUHOMAT_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
# The hicolor sizes installed: those the program compiles in, and 22 and 24 for panels and menus,
# besides the scalable icon.
set(PRUHOMAT_ICON_SIZES 16 22 24 32 48 64 128 256 CACHE INTERNAL "")

install(FILES ${PRUHOMAT_RESOURCES_DIR}/pruhomat.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${PRUHOMAT_ICON_SIZES})
  install(FILES ${PRUHOMAT_RESOURCES_DIR}/icons/pruhomat-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pruhomat.png)
endforeach()
install(FILES ${PRUHOMAT_RESOURCES_DIR}/icons/pruhomat.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
