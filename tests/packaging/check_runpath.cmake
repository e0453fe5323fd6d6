# Reads the dynamic section of executables and fails where it could make the loader look for
# libraries in the wrong place. An empty or relative entry of RPATH or RUNPATH is searched
# relative to the current directory, so a library planted in the folder the program is started
# from would be loaded. Installed programs (-DINSTALLED=ON) carry no search path at all: their
# libraries are the system's.
# -DREADELF=readelf -DFILES=<file>[,<file>...] [-DINSTALLED=ON]
cmake_minimum_required(VERSION 3.25)
if(NOT READELF)
  message(FATAL_ERROR "readelf was not found (Debian package binutils)")
endif()
string(REPLACE "," ";" files "${FILES}")
if(NOT files)
  message(FATAL_ERROR "no executables to check")
endif()
foreach(file ${files})
  execute_process(COMMAND ${READELF} --dynamic ${file}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamic)
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)")
    message(FATAL_ERROR "readelf --dynamic ${file} (exit ${rc}) shows no dynamic section:\n"
                        "${dynamic}")
  endif()
  string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\) +Library r[a-z]*path: \\[[^]\n]*\\]" paths
         "${dynamic}")
  foreach(path ${paths})
    if(INSTALLED)
      message(FATAL_ERROR "${file}: the installed program carries a library search path: ${path}")
    endif()
    string(REGEX REPLACE ".*\\[([^]]*)\\]$" "\\1" value "${path}")
    # Split "a:b" by hand: an empty entry (":", "a:", ":a", "a::b") must stay visible.
    string(REPLACE ":" ";" entries "x${value}x")
    list(LENGTH entries count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET entries ${i} entry)
      if(i EQUAL 0)
        string(SUBSTRING "${entry}" 1 -1 entry)
      endif()
      if(i EQUAL last)
        string(REGEX REPLACE "x$" "" entry "${entry}")
      endif()
      if(NOT entry MATCHES "^(/|\\$ORIGIN(/|$))")
        message(FATAL_ERROR "${file}: ${path} has the entry '${entry}', which the loader "
                            "takes relative to the current directory")
      endif()
    endforeach()
  endforeach()
  message(STATUS "${file}: ${paths}")
endforeach()
