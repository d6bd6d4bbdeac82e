# host/program_interface.js in the site: what the program and the page share,
# made from where the program states it, so that neither side writes it a
# second time. From console/host.h: a step's words (WatchedStep's fields in
# their order, each one 32-bit word in WebAssembly), the accesses' names and
# the header rows of the steps' CSV; from the list given here: the imports
# that may wait, which the asyncified build suspends at and the page makes
# suspendable.

# The fields of `struct`, its text from console/host.h, in order, each
# quoted, into `result`; a field that is no 32-bit word (but a state's
# values, the last field) stops the configuration.
function(sortdemo_struct_words text struct result)
  set(fields "")
  # A line of the struct at a time; its semicolons are no list's.
  string(REPLACE ";" "<end>" lines "${text}")
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  (std[:]:int32_t|const [A-Za-z]+\\*|std[:]:array<std[:]:int32_t, most_values>) ([a-z_]+)<end>")
      list(APPEND fields "\"${CMAKE_MATCH_2}\"")
    elseif(line MATCHES "^  [a-z].*<end>" AND NOT line MATCHES "^  (enum|static constexpr) ")
      message(FATAL_ERROR "${struct}: a field that is no 32-bit word: ${line}")
    endif()
  endforeach()
  set(${result} ${fields} PARENT_SCOPE)
endfunction()

# The text of `struct` in `text` (the header `header`), from its name to
# its closing "};", into `result`.
function(sortdemo_struct_text text header struct result)
  string(FIND "${text}" "struct ${struct} {" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "${header}: no struct ${struct}")
  endif()
  string(SUBSTRING "${text}" ${begin} -1 body)
  string(FIND "${body}" "\n};" end)
  string(SUBSTRING "${body}" 0 ${end} body)
  set(${result} "${body}" PARENT_SCOPE)
endfunction()

function(sortdemo_program_interface header output)
  cmake_parse_arguments(ARG "" "" "WAITING_IMPORTS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  sortdemo_struct_text("${text}" ${header} WatchedStep step)
  # (A colon in brackets: a C++ name of two parts is no CMake target here.)
  string(REGEX MATCH "enum Access : std[:]:int32_t { ([a-z_, ]+) };" access_enum "${step}")
  string(REPLACE ", " ";" access_enum "${CMAKE_MATCH_1}")
  string(REGEX MATCH "access_names\\[\\] = {([^}]*)};" names "${step}")
  string(REGEX MATCHALL "\"[a-z_]+\"" access_names "${CMAKE_MATCH_1}")
  string(REPLACE "\"" "" plain_names "${access_names}")
  if(NOT access_enum OR NOT plain_names STREQUAL access_enum)
    message(FATAL_ERROR "${header}: WatchedStep's access_names names the accesses of its enum Access, in order")
  endif()
  sortdemo_struct_words("${step}" WatchedStep fields)
  sortdemo_struct_text("${text}" ${header} WatchedState state)
  if(NOT state MATCHES "most_values = ([0-9]+);")
    message(FATAL_ERROR "${header}: WatchedState states its most_values")
  endif()
  set(most_values ${CMAKE_MATCH_1})
  sortdemo_struct_words("${state}" WatchedState state_fields)
  set(headers "")
  foreach(kind IN ITEMS array lists)
    if(NOT text MATCHES "${kind}_steps_csv_header =[ \n]+(\"[a-z_,]+\");")
      message(FATAL_ERROR "${header}: no ${kind}_steps_csv_header")
    endif()
    list(APPEND headers "${kind}: ${CMAKE_MATCH_1}")
  endforeach()
  list(JOIN fields ", " fields)
  list(JOIN state_fields ", " state_fields)
  list(JOIN access_names ", " access_names)
  list(JOIN headers ", " headers)
  list(TRANSFORM ARG_WAITING_IMPORTS PREPEND "\"")
  list(TRANSFORM ARG_WAITING_IMPORTS APPEND "\"")
  list(JOIN ARG_WAITING_IMPORTS ", " waiting)
  file(CONFIGURE OUTPUT ${output} CONTENT "\
// Made by the build (web/program_interface.cmake) from console/host.h and
// web/CMakeLists.txt, where the program states what it hands the page.
const places = (names) => Object.freeze(Object.fromEntries(names.map((name, at) => [name, at])));
// A step's fields in order, each a 32-bit word: word[name] is a field's place.
const fieldNames = [@fields@];
export const word = places(fieldNames);
export const stepWords = fieldNames.length;
// A check's state (WatchedState), which a step's state field points at:
// stateWord[name] is a field's place; the values take mostValues words.
export const stateWord = places([@state_fields@]);
export const mostValues = @most_values@;
// The accesses in order: access[name] is the number a step holds.
export const accessNames = Object.freeze([@access_names@]);
export const access = places(accessNames);
// The header rows of the steps as CSV, of an array's steps and of lists'.
export const csvHeader = Object.freeze({ @headers@ });
// The program's imports that may wait for the page.
export const waitingImports = Object.freeze([@waiting@]);
" @ONLY)
endfunction()
