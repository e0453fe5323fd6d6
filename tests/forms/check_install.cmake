# Installs the build into a fresh prefix and checks that a desktop would find the application:
# the executables, the printing module where the program looks for it (PRINTING_MODULE, relative
# to the program's folder), the desktop entry and the icon at every hicolor size, each really
# that size, and scalable;
# the bash completion of both commands;
# then what a Debian system expects beside them: the manual pages compressed, English and Czech,
# the AppStream metainfo valid together with the desktop entry, the licence and the changes, and
# executables that carry no library search path.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (exit ${rc}):\n${out}")
endif()

get_filename_component(printing_module ${PREFIX}/bin/${PRINTING_MODULE} ABSOLUTE)
set(expected ${PREFIX}/bin/pruhomat ${PREFIX}/bin/pruhomat-decode ${printing_module}
             ${PREFIX}/share/applications/pruhomat.desktop)
foreach(file ${expected})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Both commands complete in bash: their scripts under the names bash-completion looks them up by.
foreach(command pruhomat-decode pruhomat-encode)
  set(completion ${PREFIX}/share/bash-completion/completions/${command})
  foreach(file ${PREFIX}/bin/${command} ${completion})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
  file(READ ${completion} script)
  if(NOT script MATCHES "complete -F _[a-z_]+ ${command}")
    message(FATAL_ERROR "the completion script for ${command} does not complete it")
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

set(scalable ${PREFIX}/share/icons/hicolor/scalable/apps/pruhomat.svg)
if(NOT EXISTS ${scalable})
  message(FATAL_ERROR "not installed: ${scalable}")
endif()

string(REPLACE "," ";" man_pages "${MAN_PAGES}")
if(NOT man_pages)
  message(FATAL_ERROR "no manual pages to expect")
endif()
set(more ${PREFIX}/share/metainfo/${METAINFO} ${PREFIX}/share/doc/pruhomat/LICENSE
         ${PREFIX}/share/doc/pruhomat/CHANGELOG.md)
# Each page as <language>/<name>: English in man<section>/, the others in <language>/man<section>/.
foreach(page ${man_pages})
  string(REGEX REPLACE ".*\\.([1-9])$" "\\1" section ${page})
  get_filename_component(name ${page} NAME)
  get_filename_component(language ${page} DIRECTORY)
  if(language STREQUAL "en")
    list(APPEND more ${PREFIX}/share/man/man${section}/${name}.gz)
  else()
    list(APPEND more ${PREFIX}/share/man/${language}/man${section}/${name}.gz)
  endif()
endforeach()
foreach(file ${more})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
  if(file MATCHES "\\.gz$")
    # gzip's magic bytes, then the method "deflate"
    file(READ ${file} magic LIMIT 3 HEX)
    if(NOT magic STREQUAL "1f8b08")
      message(FATAL_ERROR "${file} is not gzip-compressed")
    endif()
  endif()
endforeach()

# The metainfo against the installed desktop entry it launches (no addresses fetched).
if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli was not found (Debian package appstream)")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree ${PREFIX} (exit ${rc}):\n${out}")
endif()

# Every installed program, whoever added it, and the printing module.
file(GLOB programs ${PREFIX}/bin/*)
list(APPEND programs ${printing_module})
string(REPLACE ";" "," programs "${programs}")
execute_process(COMMAND ${CMAKE_COMMAND} -DREADELF=${READELF} -DFILES=${programs} -DINSTALLED=ON
                        -P ${RUNPATH_CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}")
endif()
message(STATUS "installed into ${PREFIX}: ${expected};${more}")
