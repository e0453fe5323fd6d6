# The pictures of the forms library, the tool that draws them, and the install rules
# that make Pruhomat show up in a desktop's application menu with its icon.
# Cached so that the tests of installing find them.
set(PRUHOMAT_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
set(PRUHOMAT_ICON_SIZES 16 32 48 64 128 256 CACHE INTERNAL "")

# The program shows the pictures from their raw pixels, decoded_pictures.inc, which resources.cpp
# compiles in; the PNG files beside it are the same pictures for people and for installing.
# Redraws the PNGs and decoded_pictures.inc: pruhomat-draw-pictures src/forms/resources
add_library(pictures_drawing STATIC
  ${PRUHOMAT_RESOURCES_DIR}/draw/draw_pictures.cpp ${PRUHOMAT_RESOURCES_DIR}/draw/draw_pictures.h)
target_include_directories(pictures_drawing PUBLIC ${PRUHOMAT_RESOURCES_DIR}/draw)
target_link_libraries(pictures_drawing PUBLIC Qt6::Gui PRIVATE pruhomat_warnings)
add_executable(pruhomat-draw-pictures ${PRUHOMAT_RESOURCES_DIR}/draw/main.cpp)
target_link_libraries(pruhomat-draw-pictures PRIVATE pictures_drawing pruhomat_warnings)

install(FILES ${PRUHOMAT_RESOURCES_DIR}/pruhomat.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${PRUHOMAT_ICON_SIZES})
  install(FILES ${PRUHOMAT_RESOURCES_DIR}/icons/pruhomat-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pruhomat.png)
endforeach()
