# What a program's declaration may say, and the manifest's JSON texts
# (cmake/declaration.cmake), as a script: cmake -P this file. Each wrong
# declaration runs in a cmake of its own, which must stop naming what is
# wrong; each text must come out as JSON writes it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/declaration.cmake)

function(fail what)
  message(SEND_ERROR "${what}")
endfunction()

# The texts as JSON strings.
string(ASCII 9 tab)
string(ASCII 13 cr)
foreach(case IN ITEMS
    "plain|\"plain\""
    "say \"so\"|\"say \\\"so\\\"\""
    "a\\b|\"a\\\\b\""
    "two\nlines|\"two\\nlines\""
    "a${tab}b${cr}|\"a\\tb\\r\""
    "шаг за шагом|\"шаг за шагом\"")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} text)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  sortdemo_json_string("${text}" json)
  if(NOT json STREQUAL expected)
    fail("sortdemo_json_string(${text}) gave ${json}, not ${expected}")
  endif()
  # And JSON reads it back as the text.
  string(JSON back GET "{\"t\": ${json}}" t)
  if(NOT back STREQUAL text)
    fail("JSON reads ${json} as ${back}, not ${text}")
  endif()
endforeach()
sortdemo_json_strings(list a "b\"c")
if(NOT list STREQUAL "[\"a\", \"b\\\"c\"]")
  fail("sortdemo_json_strings gave ${list}")
endif()

# A declaration run alone: `arguments` as sortdemo_program(name ...) in the
# folder `folder`; `expected` the message that it must stop with, or empty
# where it must pass.
set(good KIND array SORT s.cc INVARIANT i.cc MANUAL s.1 DIALOGUE d.txt VALUES 0 99 ORDER ascending MOST 500
  SUMMARY_RU x TESTS t.cc SCREENS r.cc)
function(declared folder expected)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/declaration_case.cmake)
  string(REPLACE ";" " " arguments "${ARGN}")
  file(WRITE ${script} "include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/declaration.cmake)\n"
    "sortdemo_parse_declaration(sort ${folder} ${arguments})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${script} RESULT_VARIABLE status ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(expected STREQUAL "" AND NOT status EQUAL 0)
    fail("sortdemo_program(sort ${arguments}) in ${folder}/ stopped: ${said}")
  elseif(NOT expected STREQUAL "" AND (status EQUAL 0 OR NOT said MATCHES "${expected}"))
    fail("sortdemo_program(sort ${arguments}) in ${folder}/ did not stop with \"${expected}\": ${said}")
  endif()
endfunction()

declared(sort "" ${good})
declared(other "is declared in other/" ${good})
foreach(required IN ITEMS KIND SORT INVARIANT MANUAL DIALOGUE VALUES ORDER MOST SUMMARY_RU TESTS)
  set(without ${good})
  list(FIND without ${required} at)
  list(REMOVE_AT without ${at})
  list(GET without ${at} value)
  if(NOT value MATCHES "^[A-Z_]+$")
    list(REMOVE_AT without ${at})  # its value, and for VALUES the second one
    if(required STREQUAL "VALUES")
      list(REMOVE_AT without ${at})
    endif()
  endif()
  declared(sort "${required} is missing" ${without})
endforeach()
set(list_program ${good})
list(REMOVE_ITEM list_program SCREENS r.cc)
declared(sort "has its rows of SCREENS" ${list_program})
list(TRANSFORM list_program REPLACE "^array$" list)
declared(sort "" ${list_program})
foreach(case IN ITEMS "KIND;tree;KIND is array or list" "ORDER;up;ORDER is ascending or descending"
    "MOST;0;MOST is the most values" "MOST;many;MOST is the most values")
  list(GET case 0 argument)
  list(GET case 1 value)
  list(GET case 2 said)
  set(wrong ${good})
  list(FIND wrong ${argument} at)
  math(EXPR at "${at} + 1")
  list(REMOVE_AT wrong ${at})
  list(INSERT wrong ${at} ${value})
  declared(sort "${said}" ${wrong})
endforeach()
foreach(values IN ITEMS "0" "0;50;99" "a;99" "99;0")
  set(wrong ${good})
  list(FIND wrong VALUES at)
  math(EXPR first "${at} + 1")
  math(EXPR second "${at} + 2")
  list(REMOVE_AT wrong ${first} ${second})
  list(INSERT wrong ${first} ${values})
  declared(sort "VALUES is the lowest and the highest value" ${wrong})
endforeach()
