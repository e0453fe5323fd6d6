# Renders one manual page as man(1) shows it on a UTF-8 terminal in the locale LOCALE and fails
# on any complaint of man or groff (the check Debian's lintian makes), then checks that its NAME
# section gives the "name - summary" line that whatis and apropos index. A locale the system has
# not generated (cs_CZ.UTF-8 often) is built from the locales package's sources into WORK.
# -DMAN=man -DLEXGROG=lexgrog -DLOCALEDEF=localedef -DPAGE=<file> -DLOCALE=<locale> -DWORK=<dir>
# Without PAGE only makes the locale ready.
cmake_minimum_required(VERSION 3.25)
foreach(tool MAN LEXGROG)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} was not found (Debian package man-db)")
  endif()
endforeach()
set(locpath "")
execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
string(TOLOWER "${LOCALE}" wanted)
string(REPLACE "utf-8" "utf8" wanted "${wanted}")
string(TOLOWER "${locales}" locales)
if(NOT locales MATCHES "(^|\n)${wanted}\n")
  string(REGEX MATCH "^[^.]+" source "${LOCALE}")
  if(NOT EXISTS ${WORK}/${LOCALE}/LC_CTYPE)
    file(MAKE_DIRECTORY ${WORK})
    execute_process(COMMAND ${LOCALEDEF} -i ${source} -f UTF-8 ${WORK}/${LOCALE}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "localedef -i ${source} -f UTF-8 (exit ${rc}; Debian package "
                          "locales):\n${out}")
    endif()
  endif()
  set(locpath LOCPATH=${WORK})
endif()
if(NOT PAGE)
  # Only the locale, made ready for the pages' checks that run next.
  return()
endif()
get_filename_component(name ${PAGE} NAME)
string(REGEX REPLACE "\\.[1-9]$" "" command ${name})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${locpath} LC_ALL=${LOCALE} MANROFFSEQ= MANWIDTH=80
          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} (exit ${rc}):\n${complaints}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${locpath} LC_ALL=${LOCALE} MANWIDTH=80 ${MAN} -l ${PAGE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "" OR NOT shown MATCHES "\n *${command}")
  message(FATAL_ERROR "man -l ${PAGE} (exit ${rc}) shows no page about ${command}:\n"
                      "${complaints}${shown}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${locpath} LC_ALL=${LOCALE} ${LEXGROG} ${PAGE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE whatis ERROR_VARIABLE whatis)
string(REGEX REPLACE "\\\\-" "-" command_pattern "${command}")
if(NOT rc EQUAL 0 OR NOT whatis MATCHES ": \"${command_pattern} - [^\"]+\"\n$")
  message(FATAL_ERROR "lexgrog ${PAGE} (exit ${rc}) finds no whatis line "
                      "\"${command} - ...\":\n${whatis}")
endif()
message(STATUS "${name} renders in ${LOCALE} without complaint; ${whatis}")
