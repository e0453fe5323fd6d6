# Keeps a manual page's translations in step with the English page: the same number of sections
# (.SH) and subsections (.SS), the same number of tagged paragraphs (.TP: options, keys, exit
# statuses, files), and the same options (\-x, \-\-word) mentioned anywhere.
# -DENGLISH=<page> -DTRANSLATIONS=<page>[,<page>...]
cmake_minimum_required(VERSION 3.25)

function(outline page out)
  file(STRINGS ${page} lines ENCODING UTF-8)
  set(sh 0)
  set(ss 0)
  set(tp 0)
  set(options "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\.\\\\\"")
      continue()
    elseif(line MATCHES "^\\.SH ")
      math(EXPR sh "${sh} + 1")
    elseif(line MATCHES "^\\.SS ")
      math(EXPR ss "${ss} + 1")
    elseif(line MATCHES "^\\.TP")
      math(EXPR tp "${tp} + 1")
    endif()
    # An option starts after a blank, a bracket or a quote (not inside a word: pruhomat\-decode).
    string(REGEX MATCHALL "(^|[] [(|\"])\\\\-(\\\\-)?[a-zA-Z][a-zA-Z0-9-]*" found "${line}")
    foreach(option IN LISTS found)
      string(REGEX REPLACE "^[] [(|\"]" "" option "${option}")
      string(REPLACE "\\-" "-" option "${option}")
      list(APPEND options "${option}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES options)
  list(SORT options)
  set(${out} "sections ${sh}, subsections ${ss}, tagged paragraphs ${tp}, options ${options}"
      PARENT_SCOPE)
endfunction()

outline(${ENGLISH} expected)
string(REPLACE "," ";" translations "${TRANSLATIONS}")
foreach(page IN LISTS translations)
  outline(${page} outline)
  if(NOT outline STREQUAL expected)
    message(FATAL_ERROR "${page} is out of step with ${ENGLISH}:\n  ${outline}\n"
                        "against\n  ${expected}")
  endif()
endforeach()
message(STATUS "${ENGLISH} and ${TRANSLATIONS}: ${expected}")
