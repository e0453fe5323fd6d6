# Installs the build into a fresh prefix and checks that a desktop would find the application:
# the executables, the desktop entry and the icon at every hicolor size, each really that size.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (exit ${rc}):\n${out}")
endif()

set(expected ${PREFIX}/bin/pruhomat ${PREFIX}/bin/pruhomat-decode
             ${PREFIX}/share/applications/pruhomat.desktop)
foreach(file ${expected})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size ${sizes})
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/pruhomat.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "not installed: ${icon}")
  endif()
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG (its IHDR chunk).
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${digits}${zeros}${digits}")
    message(FATAL_ERROR "${icon} is not ${size}x${size} (header ${header})")
  endif()
endforeach()
message(STATUS "installed into ${PREFIX}: ${expected}")
