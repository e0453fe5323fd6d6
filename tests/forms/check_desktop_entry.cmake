# Validates the desktop entry with desktop-file-validate and fails on any finding, hints included:
# an entry that only "works" in lenient menus is not good enough.
if(NOT VALIDATOR)
  message(FATAL_ERROR "desktop-file-validate was not found (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATOR} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY} (exit ${rc}):\n${out}")
endif()
