# Builds the locales a test runs the commands in (-DLOCALES=en_US.UTF-8,cs_CZ.UTF-8) from the
# sources of Debian's locales package into -DWORK=<dir>, once: the tests then set LOCPATH to WORK,
# so that they find the same locales whether or not the system has generated them.
cmake_minimum_required(VERSION 3.25)
find_program(LOCALEDEF localedef REQUIRED)
string(REPLACE "," ";" locales "${LOCALES}")
foreach(locale IN LISTS locales)
  if(EXISTS ${WORK}/${locale}/LC_CTYPE)
    continue()
  endif()
  string(REGEX MATCH "^[^.]+" source "${locale}")
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${LOCALEDEF} -i ${source} -f UTF-8 ${WORK}/${locale}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # localedef warns (exit 1) about a few characters of some sources and still writes the locale.
  if(NOT EXISTS ${WORK}/${locale}/LC_CTYPE)
    message(FATAL_ERROR "localedef -i ${source} -f UTF-8 (exit ${rc}; Debian package locales):\n"
                        "${out}")
  endif()
endforeach()
message(STATUS "locales ${LOCALES} ready in ${WORK}")
