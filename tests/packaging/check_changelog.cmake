# The conversion of CHANGELOG.md into the package's Debian changelog, on a small fixture whose
# release dates cover the turns of the weekday calculation (January and February, a leap day, a
# century year): the exact text expected, and dpkg-parsechangelog reading it without a complaint.
# -DCONVERTER=packaging/changelog.cmake -DWORK=<folder> -DDPKG_PARSECHANGELOG=dpkg-parsechangelog
cmake_minimum_required(VERSION 3.25)
include(${CONVERTER})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/CHANGELOG.md [=[
# Changes

Text above the first release is not copied.

## 2.1 (2024-02-29)

- One change; "quoted" [bracketed],
  continued.
- Another.

## 2.0 (2000-01-01)

- Start.

## 1.9 (2023-03-01)

- Older.
]=])
set(PROJECT_VERSION 2.1)
pruhomat_debian_changelog(${WORK}/CHANGELOG.md ${WORK}/changelog "A B <a@b.example>" date)
file(READ ${WORK}/changelog converted)
set(expected [=[
pruhomat (2.1) unstable; urgency=medium

  * One change; "quoted" [bracketed],
    continued.
  * Another.

 -- A B <a@b.example>  Thu, 29 Feb 2024 12:00:00 +0000

pruhomat (2.0) unstable; urgency=medium

  * Start.

 -- A B <a@b.example>  Sat, 01 Jan 2000 12:00:00 +0000

pruhomat (1.9) unstable; urgency=medium

  * Older.

 -- A B <a@b.example>  Wed, 01 Mar 2023 12:00:00 +0000
]=])
if(NOT converted STREQUAL expected)
  message(FATAL_ERROR "converted:\n${converted}\nexpected:\n${expected}")
endif()
if(NOT date STREQUAL "2024-02-29")
  message(FATAL_ERROR "release date '${date}', expected 2024-02-29")
endif()

execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${WORK}/changelog --all
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "dpkg-parsechangelog (exit ${rc}):\n${complaints}")
endif()
