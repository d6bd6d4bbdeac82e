# What a program's declaration may say (cmake/programs.cmake tells each
# argument), with no target made: a script tests it alone
# (tests/declaration/declaration_test.cmake).

# The arguments of sortdemo_program(`name` ...), declared in the folder
# `folder`, into ARG_<argument> in the caller's scope; a declaration that
# is wrong stops the configuration, naming what is wrong.
macro(sortdemo_parse_declaration name folder)
  cmake_parse_arguments(ARG "" "KIND;INVARIANT;MANUAL;DIALOGUE;ORDER;MOST;LIMIT_STOP;SUMMARY_RU"
    "SORT;SOURCES;WATCHED_SOURCES;VALUES;TESTS;SCREENS;SPEED_GOAL" ${ARGN})
  sortdemo_check_declaration(${name} ${folder})
endmacro()

function(sortdemo_check_declaration name folder)
  if(NOT folder STREQUAL name)
    message(FATAL_ERROR "sortdemo_program(${name}) is declared in ${folder}/: a program's folder has its name")
  endif()
  foreach(required IN ITEMS KIND SORT INVARIANT MANUAL DIALOGUE VALUES ORDER MOST SUMMARY_RU TESTS)
    if(NOT DEFINED ARG_${required})
      message(FATAL_ERROR "sortdemo_program(${name}): ${required} is missing")
    endif()
  endforeach()
  if(NOT ARG_KIND MATCHES "^(array|list)$")
    message(FATAL_ERROR "sortdemo_program(${name}): KIND is array or list, not ${ARG_KIND}")
  endif()
  if(NOT ARG_ORDER MATCHES "^(ascending|descending)$")
    message(FATAL_ERROR "sortdemo_program(${name}): ORDER is ascending or descending")
  endif()
  list(LENGTH ARG_VALUES values_given)
  if(NOT values_given EQUAL 2 OR NOT ARG_VALUES MATCHES "^-?[0-9]+;-?[0-9]+$")
    message(FATAL_ERROR "sortdemo_program(${name}): VALUES is the lowest and the highest value")
  endif()
  list(GET ARG_VALUES 0 lowest)
  list(GET ARG_VALUES 1 highest)
  if(lowest GREATER highest)
    message(FATAL_ERROR "sortdemo_program(${name}): VALUES is the lowest and the highest value, in that order")
  endif()
  if(NOT ARG_MOST MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "sortdemo_program(${name}): MOST is the most values a count gives, a whole number above 0")
  endif()
  if(ARG_KIND STREQUAL "array" AND NOT ARG_SCREENS)
    message(FATAL_ERROR "sortdemo_program(${name}): an array program has its rows of SCREENS")
  endif()
endfunction()

# A text as a JSON string, quotes included, into `result`: every character
# that JSON does not take as it is, escaped.
function(sortdemo_json_string text result)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(ASCII 1 first_control)
  string(ASCII 31 last_control)
  if(text MATCHES "[${first_control}-${last_control}]")
    message(FATAL_ERROR "a control character in a declared text: ${text}")
  endif()
  set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()

# A list as a JSON array of strings into `result`.
function(sortdemo_json_strings result)
  set(items "")
  foreach(item IN LISTS ARGN)
    sortdemo_json_string("${item}" item)
    list(APPEND items "${item}")
  endforeach()
  list(JOIN items ", " items)
  set(${result} "[${items}]" PARENT_SCOPE)
endfunction()

# The `//` lines right above the `using` of the Counters type in `header`,
# as one line of text, into `result`; `result` is left as it was when there
# is no such line.
function(sortdemo_counters_comment header result)
  file(STRINGS ${header} lines)
  set(comment "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^// (.*)$")
      list(APPEND comment "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^using [a-z_]+::Counters;$" AND comment)
      list(JOIN comment " " text)
      set(${result} "${text}" PARENT_SCOPE)
      return()
    else()
      set(comment "")
    endif()
  endforeach()
endfunction()

