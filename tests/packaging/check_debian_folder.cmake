# Checks that the source package's files agree with the project they package:
# - debian/changelog is CHANGELOG.md in Debian's format, signed by the Maintainer of
#   debian/control (so its newest version is project(VERSION)'s: the conversion fails otherwise);
# - debian/copyright names LICENSE's holder and holds its text;
# - the Build-Depends are installed by scripts/setup's group run, and every development package
#   of that group (and cmake, pkg-config) is a Build-Depends: the package builds on a machine
#   set up by scripts/setup, and a clean build machine gets what the project needs.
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
string(REGEX REPLACE "\\([^)]*\\)|\\[[^]]*\\]|<[^>]*>" "" field "${CMAKE_MATCH_1}")
string(REGEX REPLACE "[ \t\n]" "" field "${field}")
string(REPLACE "," ";" build_depends "${field}")
list(FILTER build_depends EXCLUDE REGEX "^$|^debhelper-compat$")
file(READ ${SOURCE}/scripts/setup setup)
string(REGEX REPLACE "#[^\n]*" "" setup "${setup}")
if(NOT setup MATCHES "\nrun=\\(\n([^)]*)\n\\)")
  message(FATAL_ERROR "scripts/setup has no group run=( ... )")
endif()
set(run "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" run "${run}")
foreach(package IN LISTS build_depends)
  if(NOT package IN_LIST run)
    string(APPEND failures "Build-Depends ${package} is not in scripts/setup's group run\n")
  endif()
endforeach()
foreach(package IN LISTS run)
  if(package MATCHES "-dev(-tools)?$|^cmake$|^pkg-config$" AND NOT package IN_LIST build_depends)
    string(APPEND failures "scripts/setup installs ${package} for building, but debian/control "
           "does not list it in Build-Depends\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "debian/ agrees: version ${version}, Build-Depends ${build_depends}")
