# Checks that the source package's files agree with the project they package:
# - debian/changelog is CHANGELOG.md in Debian's format, signed by the Maintainer of
#   debian/control (so its newest version is project(VERSION)'s: the conversion fails otherwise);
# - debian/copyright names LICENSE's holder and holds its text;
# - the Build-Depends are installed by scripts/setup's group run, those marked <!nocheck> (needed
#   only by the tests that the package build runs) by its group test or run, and every
#   development package of the group run (and cmake, pkg-config) is an unmarked Build-Depends:
#   the package builds on a machine set up by scripts/setup, and a clean build machine gets what
#   the project needs.
# -DCONVERTER=packaging/changelog.cmake -DSOURCE=<project folder> -DPROJECT_VERSION=<version>
# -DWORK=<folder> -DDPKG_PARSECHANGELOG=dpkg-parsechangelog
cmake_minimum_required(VERSION 3.25)
include(${CONVERTER})
file(READ ${SOURCE}/debian/control control)
set(failures "")

# ---- changelog
if(NOT control MATCHES "\nMaintainer: ([^\n]+)\n")
  message(FATAL_ERROR "debian/control names no Maintainer")
endif()
set(maintainer "${CMAKE_MATCH_1}")
file(MAKE_DIRECTORY ${WORK})
pruhomat_debian_changelog(${SOURCE}/CHANGELOG.md ${WORK}/changelog "${maintainer}" date)
file(READ ${WORK}/changelog converted)
file(READ ${SOURCE}/debian/changelog committed)
if(NOT converted STREQUAL committed)
  string(APPEND failures "debian/changelog is not CHANGELOG.md converted (version "
         "${PROJECT_VERSION}); after checking the difference, copy ${WORK}/changelog to "
         "debian/changelog\n")
endif()
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${SOURCE}/debian/changelog -S Version
                RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE complaints
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "" OR NOT version STREQUAL PROJECT_VERSION)
  string(APPEND failures "dpkg-parsechangelog reads version '${version}' from debian/changelog, "
         "not ${PROJECT_VERSION}:\n${complaints}\n")
endif()

# ---- copyright
file(READ ${SOURCE}/LICENSE licence)
file(READ ${SOURCE}/debian/copyright copyright)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(Permission.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c) ...' line followed by the licence's text")
endif()
set(holder "${CMAKE_MATCH_1}")
# In the copyright file each text line is indented by one blank and an empty line is " .".
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text " ${text}")
string(FIND "${copyright}" "\nCopyright: ${holder}\n" at_holder)
string(FIND "${copyright}" "\n${text}\n" at_text)
if(at_holder EQUAL -1 OR at_text EQUAL -1)
  string(APPEND failures "debian/copyright lacks LICENSE's holder 'Copyright: ${holder}' or its "
         "text (each line indented by one blank, empty lines as ' .')\n")
endif()

# ---- Build-Depends against scripts/setup
if(NOT control MATCHES "\nBuild-Depends:(([^\n]|\n[ \t])*)")
  message(FATAL_ERROR "debian/control has no Build-Depends")
endif()
string(REGEX REPLACE "[ \t\n]+" " " field "${CMAKE_MATCH_1}")
string(REPLACE "," ";" entries "${field}")
file(READ ${SOURCE}/scripts/setup setup)
string(REGEX REPLACE "#[^\n]*" "" setup "${setup}")
foreach(group run test)
  if(NOT setup MATCHES "\n${group}=\\(\n([^)]*)\n\\)")
    message(FATAL_ERROR "scripts/setup has no group ${group}=( ... )")
  endif()
  string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" ${group} "${CMAKE_MATCH_1}")
endforeach()
# Each entry: a name, perhaps a version and architectures, perhaps the mark <!nocheck> of what
# only the tests need (the package built without them leaves it out).
set(build_depends "")
set(for_tests "")
foreach(entry IN LISTS entries)
  string(STRIP "${entry}" entry)
  if(entry STREQUAL "")
    continue()
  endif()
  if(NOT entry MATCHES "^([a-z0-9][a-z0-9.+-]+)( \\([^)]*\\))?( \\[[^]]*\\])?( <[^>]*>)*$")
    string(APPEND failures "Build-Depends '${entry}': not one package (no alternatives), with "
           "perhaps a version, architectures and build profiles\n")
    continue()
  endif()
  set(package ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "<[^>]*>" profiles "${entry}")
  if(package STREQUAL "debhelper-compat")
  elseif(profiles STREQUAL "")
    list(APPEND build_depends ${package})
    if(NOT package IN_LIST run)
      string(APPEND failures "Build-Depends ${package} is not in scripts/setup's group run\n")
    endif()
  elseif(profiles STREQUAL "<!nocheck>")
    list(APPEND for_tests ${package})
    if(NOT package IN_LIST test AND NOT package IN_LIST run)
      string(APPEND failures "Build-Depends ${package} <!nocheck> (for the tests) is not in "
             "scripts/setup's group test or run\n")
    endif()
  else()
    string(APPEND failures "Build-Depends ${package} ${profiles}: the one build profile used is "
           "<!nocheck>\n")
  endif()
endforeach()
foreach(package IN LISTS run)
  if(package MATCHES "-dev(-tools)?$|^cmake$|^pkg-config$" AND NOT package IN_LIST build_depends)
    string(APPEND failures "scripts/setup installs ${package} for building, but debian/control "
           "does not list it in Build-Depends without a build profile\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "debian/ agrees: version ${version}, Build-Depends ${build_depends}, "
               "for the tests ${for_tests}")
