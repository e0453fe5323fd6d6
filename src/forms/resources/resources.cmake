# The pictures of the forms library, the tool that draws them, and the install rules
# that make Pruhomat show up in a desktop's application menu with its icon.
# Cached so that the tests of installing find them.
set(PRUHOMAT_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
# The hicolor sizes installed: those the program compiles in and 22 and 24 for panels and menus
# (draw/draw_pictures.h), besides the scalable icon.
set(PRUHOMAT_ICON_SIZES 16 22 24 32 48 64 128 256 CACHE INTERNAL "")

# The program shows the pictures from their raw pixels, decoded_pictures.inc, which resources.cpp
# compiles in; the PNG files beside it are the same pictures for people and for installing.
# Redraws the PNGs and decoded_pictures.inc: pruhomat-draw-pictures src/forms/resources
add_library(pictures_drawing STATIC
  ${PRUHOMAT_RESOURCES_DIR}/draw/draw_pictures.cpp ${PRUHOMAT_RESOURCES_DIR}/draw/draw_pictures.h)
target_include_directories(pictures_drawing PUBLIC ${PRUHOMAT_RESOURCES_DIR}/draw)
target_link_libraries(pictures_drawing PUBLIC Qt6::Gui PRIVATE pruhomat_warnings)
add_executable(pruhomat-draw-pictures ${PRUHOMAT_RESOURCES_DIR}/draw/main.cpp)
target_link_libraries(pruhomat-draw-pictures PRIVATE pictures_drawing pruhomat_warnings)

# Fusion's group-box frame as raw pixels, read at build time from the Qt the program is built
# with (style.cpp paints it from them, so that start-up decodes no PNG).
add_executable(pruhomat-fusion-frame ${PRUHOMAT_RESOURCES_DIR}/draw/fusion_frame.cpp)
target_link_libraries(pruhomat-fusion-frame PRIVATE pictures_drawing Qt6::Widgets pruhomat_warnings)
set(fusion_frame ${CMAKE_CURRENT_BINARY_DIR}/generated/fusion_groupbox_frame.inc)
add_custom_command(OUTPUT ${fusion_frame}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
                   COMMAND pruhomat-fusion-frame ${fusion_frame}
                   DEPENDS pruhomat-fusion-frame VERBATIM)
target_sources(forms PRIVATE ${fusion_frame})
target_include_directories(forms PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

install(FILES ${PRUHOMAT_RESOURCES_DIR}/pruhomat.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${PRUHOMAT_ICON_SIZES})
  install(FILES ${PRUHOMAT_RESOURCES_DIR}/icons/pruhomat-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pruhomat.png)
endforeach()
install(FILES ${PRUHOMAT_RESOURCES_DIR}/icons/pruhomat.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
