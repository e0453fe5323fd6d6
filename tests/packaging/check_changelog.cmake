# The conversion of CHANGELOG.md into the package's Debian changelog and into the AppStream
# releases, on a small fixture whose release dates cover the turns of the weekday calculation
# (January and February, a leap day, a century year) and whose newest release has its items in
# Czech too: the exact texts expected, dpkg-parsechangelog reading the Debian one without a
# complaint, and changelogs that must be refused.
# -DCONVERTER=packaging/changelog.cmake -DWORK=<folder> -DDPKG_PARSECHANGELOG=dpkg-parsechangelog
# (-DREFUSE=<file>: only reads that changelog, as the cases to be refused are read)
cmake_minimum_required(VERSION 3.25)
include(${CONVERTER})
if(DEFINED REFUSE)
  set(PROJECT_VERSION 2.1)
  pruhomat_appstream_releases(${REFUSE} releases)
  return()
endif()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/CHANGELOG.md [=[
# Changes

Text above the first release is not copied.

## 2.1 (2024-02-29)

- One change; "quoted" [bracketed],
  continued.
- Another, <b> & <i>.

### Česky

- Jedna změna; „v uvozovkách“,
  pokračování.
- Další.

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
  * Another, <b> & <i>.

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

pruhomat_appstream_releases(${WORK}/CHANGELOG.md releases)
set(expected [=[
<releases>
    <release version="2.1" date="2024-02-29">
      <description>
        <ul>
          <li>One change; "quoted" [bracketed], continued.</li>
          <li xml:lang="cs">Jedna změna; „v uvozovkách“, pokračování.</li>
          <li>Another, &lt;b&gt; &amp; &lt;i&gt;.</li>
          <li xml:lang="cs">Další.</li>
        </ul>
      </description>
    </release>
    <release version="2.0" date="2000-01-01">
      <description>
        <ul>
          <li>Start.</li>
        </ul>
      </description>
    </release>
    <release version="1.9" date="2023-03-01">
      <description>
        <ul>
          <li>Older.</li>
        </ul>
      </description>
    </release>
  </releases>]=])
if(NOT releases STREQUAL expected)
  message(FATAL_ERROR "AppStream releases:\n${releases}\nexpected:\n${expected}")
endif()

execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${WORK}/changelog --all
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "dpkg-parsechangelog (exit ${rc}):\n${complaints}")
endif()

# Changelogs that are refused, each with the complaint expected.
set(refused_1 "## 2.1 (2024-02-29)\n\n- One.\n- Two.\n\n### Česky\n\n- Jedna.\n")
set(complaint_1 "has 2 items in English but 1 in Czech")
set(refused_2 "## 2.1 (2024-02-29)\n\nA line of its own.\n")
set(complaint_2 "neither an item")
set(refused_3 "## 2.1 (2024-02-29)\n\n  a continuation without its item\n")
set(complaint_3 "neither an item")
set(refused_4 "## 2.1 (2024-02-29)\n\n### Česky\n\n- Jedna.\n")
set(complaint_4 "lists no change")
set(refused_5 "## 2.0 (2024-02-29)\n\n- One.\n")
set(complaint_5 "the newest release is '2.0'")
set(refused_6 "## 2.1 (2024-02-30x)\n\n- One.\n")
set(complaint_6 "a heading that is not a release's")
set(refused_7 "## 2.1 (2024-13-01)\n\n- One.\n")
set(complaint_7 "is not a date")
set(refused_8 "## 2.1 (2024-02-29)\n\n- One.\n\n### Deutsch\n\n- Eins.\n")
set(complaint_8 "nor the heading")
foreach(n RANGE 1 8)
  file(WRITE ${WORK}/refused_${n}.md "${refused_${n}}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCONVERTER=${CONVERTER} -DREFUSE=${WORK}/refused_${n}.md
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${complaint_${n}}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "changelog ${n} was not refused with '${complaint_${n}}' (exit ${rc}):\n"
                        "${refused_${n}}\n${out}")
  endif()
endforeach()
