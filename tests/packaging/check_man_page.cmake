# Renders one manual page as man(1) shows it on a UTF-8 terminal and fails on any complaint of
# man or groff (the check Debian's lintian makes), then checks that its NAME section gives the
# "name - summary" line that whatis and apropos index.
# -DMAN=man -DLEXGROG=lexgrog -DPAGE=<file>
cmake_minimum_required(VERSION 3.25)
foreach(tool MAN LEXGROG)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} was not found (Debian package man-db)")
  endif()
endforeach()
get_filename_component(name ${PAGE} NAME)
string(REGEX REPLACE "\\.[1-9]$" "" command ${name})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} (exit ${rc}):\n${complaints}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 ${MAN} -l ${PAGE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "" OR NOT shown MATCHES "\n *${command}")
  message(FATAL_ERROR "man -l ${PAGE} (exit ${rc}) shows no page about ${command}:\n"
                      "${complaints}${shown}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${LEXGROG} ${PAGE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE whatis ERROR_VARIABLE whatis)
string(REGEX REPLACE "\\\\-" "-" command_pattern "${command}")
if(NOT rc EQUAL 0 OR NOT whatis MATCHES ": \"${command_pattern} - [^\"]+\"\n$")
  message(FATAL_ERROR "lexgrog ${PAGE} (exit ${rc}) finds no whatis line "
                      "\"${command} - ...\":\n${whatis}")
endif()
message(STATUS "${name} renders without complaint; ${whatis}")
