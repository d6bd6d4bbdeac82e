# The programs. Each is a folder of its own, named in sortdemo_add_programs
# in the top CMakeLists.txt, whose CMakeLists.txt holds its one declaration:
#
#   sortdemo_program(shellsort
#     KIND array                  # array: C and M counters; list: merge passes
#     SORT shell_sort.cc          # the sort, as the page shows it
#     SOURCES flow.cc             # the rest of its library
#     INVARIANT invariant.cc      # the checks of its sort's invariant
#                                 # (invariant.h), its watched twin's only
#     WATCHED_SOURCES …           # (optional) sources of its watched twin only
#     MANUAL shellsort.1          # its manual page
#     DIALOGUE dialogue.txt       # its transcript, with the figures left open
#     VALUES 0 99                 # the range of the values it draws
#     ORDER ascending             # or descending: the order it sorts into
#     MOST 500                    # the most values a count gives
#     LIMIT_STOP 202              # (optional) its run-time error at its limit
#     SPEED_GOAL C 1.15           # (optional) its whole run through pipes at
#                                 # most 1.15 times the C program's (or cat's),
#                                 # bench/piped_run_vs_cat.sh, docs/speed.md
#     SUMMARY_RU "…"              # its summary in Russian, for the page
#     TESTS shell_sort_test.cc    # its own unit tests, at least one file
#     SCREENS screens_test.cc)    # its rows in the shared tables of screens
#
# makes <name>_lib of the sources and the program, whose main.cc only starts
# the flow of that library (run() in the namespace of its name, flow.h).
# Where the build has watched twins (sortdemo_watched_twin), it also makes
# <name>_lib_watched, which the tests and fuzzing link, and the program
# <name>_watched of it, which the web page and the build that writes its
# steps run; what installs is <name>, which never watches.
#
# Every consumer takes the programs from here: in CMake, sortdemo_programs
# gives their names in the order declared and each program's target carries
# the declaration (SORTDEMO_* properties); outside CMake, programs.json in
# the build (sortdemo_write_programs_manifest, the one writer) says the same
# for the scripts, the tests, the package checks and the page, and
# declared_programs.h (sortdemo_write_programs_header) for the C++ tests and
# the fuzz target.
#
# The dialogue file is the program's transcript as it writes it (before the
# console's wrap at 80 columns), up to its final wait, with these marks:
#   {typed}       the count as typed, and the line end of its Enter
#   {unsorted}    the values drawn, each in 8 columns
#   {sorted}      the same values sorted
#   {c1} {m1}     the C and M figures of the sort of the values drawn
#   {c2} {m2}     the same for the second sort, of the sorted values
#   {passes}      (the list kind) the working lists of the split and of
#                 every pass: each list, a line end, the other, an empty row
#   {wait}        the final wait for Enter; the file ends there
# Its prompt is what stands before {typed}.
#
# A run is bound by its start-up, most of which is loading the shared C++
# run-time, so the optimised program carries its own copy instead.
if(WIN32)
  enable_language(RC)
endif()
# What a declaration may say, and the texts of the manifest as JSON.
include(${CMAKE_CURRENT_LIST_DIR}/declaration.cmake)

# Adds each named folder, in order: the order in which the programs are
# declared, shown and fuzzed (a new program goes at the end).
macro(sortdemo_add_programs)
  foreach(folder IN ITEMS ${ARGN})
    add_subdirectory(${folder})
  endforeach()
endmacro()

# How a program's executable is linked, the plain one and the watched one.
function(sortdemo_program_link target)
  sortdemo_warnings(${target})
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # A page holds the program whole: no shared run-time to carry. The stack
    # comes first in memory, so that running past it traps rather than
    # writing over the data, and holds the deepest recursion the limits allow.
    target_link_options(${target} PRIVATE -Wl,--stack-first -Wl,-z,stack-size=1048576
      -Wl,--max-memory=268435456)
  else()
    target_link_options(${target} PRIVATE "$<$<CONFIG:Release>:-static-libstdc++;-static-libgcc>")
  endif()
endfunction()

function(sortdemo_program name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  sortdemo_parse_declaration(${name} ${folder} ${ARGN})

  add_library(${name}_lib ${ARG_SORT} ${ARG_SOURCES})
  target_link_libraries(${name}_lib PUBLIC console sort_data)
  sortdemo_warnings(${name}_lib)
  sortdemo_watched_twin(${name}_lib WATCHED ${ARG_INVARIANT} ${ARG_WATCHED_SOURCES})
  if(SORTDEMO_FUZZ)
    # The sorts compare values at every step. Tracing those comparisons
    # tells the fuzzer nothing about its input and costs most of a run's
    # time; their branches still count as coverage.
    set_source_files_properties(${ARG_SORT} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
    # The checks of the invariant only read, a stretch of elements at every
    # sift or insertion, whatever the input: sanitized and traced they cost
    # fuzzing a third of its runs, plain they are a few vector instructions.
    # The test suite under the sanitizers runs them sanitized.
    set_source_files_properties(${ARG_INVARIANT} PROPERTIES COMPILE_OPTIONS
      "-fno-sanitize=address,undefined;-fno-sanitize-coverage=inline-8bit-counters,pc-table,trace-cmp")
  endif()

  set(manual ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANUAL})
  set(dialogue_file ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIALOGUE})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manual} ${dialogue_file})
  file(STRINGS ${manual} name_line REGEX "^${name} \\\\- ")
  if(NOT name_line)
    message(FATAL_ERROR "${manual}: its NAME line is \"${name} \\- what it does\"")
  endif()
  string(REGEX REPLACE "^${name} \\\\- " "" summary "${name_line}")
  list(TRANSFORM ARG_SORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sort)

  file(READ ${dialogue_file} dialogue)
  string(FIND "${dialogue}" "{wait}" wait_at)
  string(FIND "${dialogue}" "{typed}" typed_at)
  if(wait_at EQUAL -1 OR typed_at EQUAL -1)
    message(FATAL_ERROR "${dialogue_file}: the dialogue has its {typed} and its {wait}")
  endif()
  math(EXPR wait_end "${wait_at} + 6")
  string(SUBSTRING "${dialogue}" 0 ${wait_end} dialogue)
  string(SUBSTRING "${dialogue}" 0 ${typed_at} prompt)

  set(counters "")
  foreach(source IN LISTS sort)
    string(REGEX REPLACE "\\.cc$" ".h" header ${source})
    if(EXISTS ${header})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
      sortdemo_counters_comment(${header} counters)
    endif()
  endforeach()

  add_executable(${name} main.cc)
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # The page runs the watched program alone.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  list(GET ARG_VALUES 0 lowest)
  list(GET ARG_VALUES 1 highest)
  set_target_properties(${name} PROPERTIES
    SORTDEMO_KIND ${ARG_KIND} SORTDEMO_SORT "${sort}" SORTDEMO_MANUAL ${manual}
    SORTDEMO_SUMMARY "${summary}" SORTDEMO_SUMMARY_RU "${ARG_SUMMARY_RU}"
    SORTDEMO_COUNTERS "${counters}" SORTDEMO_DIALOGUE "${dialogue}" SORTDEMO_PROMPT "${prompt}"
    SORTDEMO_LOWEST ${lowest} SORTDEMO_HIGHEST ${highest} SORTDEMO_ORDER ${ARG_ORDER}
    SORTDEMO_MOST ${ARG_MOST} SORTDEMO_LIMIT_STOP "${ARG_LIMIT_STOP}" SORTDEMO_SPEED_GOAL "${ARG_SPEED_GOAL}"
    SORTDEMO_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM ARG_SCREENS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE screens)
  set_property(GLOBAL APPEND PROPERTY SORTDEMO_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY SORTDEMO_SCREENS ${screens})
  target_compile_definitions(${name} PRIVATE SORTDEMO_SUMMARY="${summary}")
  if(WIN32)
    set(program ${name})
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.manifest.in ${manifest} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.rc.in
      ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  endif()
  target_link_libraries(${name} PRIVATE ${name}_lib)
  sortdemo_program_link(${name})
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI" OR SORTDEMO_STEPS_CSV)
    add_executable(${name}_watched main.cc)
    target_compile_definitions(${name}_watched PRIVATE SORTDEMO_SUMMARY="${summary}")
    target_link_libraries(${name}_watched PRIVATE ${name}_lib_watched)
    sortdemo_program_link(${name}_watched)
  endif()

  if(SORTDEMO_TESTS)
    sortdemo_add_test(${name}_test SOURCES ${ARG_TESTS} LIBS ${name}_lib_watched console_testing)
  endif()
endfunction()

# The names of the programs, in the order declared, into `result`; with
# KIND array or KIND list, those of that kind only.
function(sortdemo_programs result)
  cmake_parse_arguments(ARG "" "KIND" "" ${ARGN})
  get_property(names GLOBAL PROPERTY SORTDEMO_PROGRAMS)
  if(ARG_KIND)
    set(of_kind "")
    foreach(name IN LISTS names)
      get_target_property(kind ${name} SORTDEMO_KIND)
      if(kind STREQUAL ARG_KIND)
        list(APPEND of_kind ${name})
      endif()
    endforeach()
    set(names ${of_kind})
  endif()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# programs.json in the build: the version, and each program's declaration.
# Paths are relative to the source folder; `sources` names the sort's files
# as the page serves them (sources/<file>); `counters` is empty and
# `limit_stop` and `speed_goal` ({against, most}) null for a program without
# them.
function(sortdemo_write_programs_manifest)
  sortdemo_programs(names)
  sortdemo_json_string("${PROJECT_VERSION}" version)
  set(json "{\"version\": ${version}, \"programs\": []}")
  set(index 0)
  foreach(name IN LISTS names)
    set(entry "{}")
    foreach(field IN ITEMS kind summary summary_ru counters dialogue prompt order)
      string(TOUPPER ${field} property)
      get_target_property(value ${name} SORTDEMO_${property})
      sortdemo_json_string("${value}" value)
      string(JSON entry SET "${entry}" ${field} "${value}")
    endforeach()
    sortdemo_json_string("${name}" value)
    string(JSON entry SET "${entry}" name "${value}")
    get_target_property(folder ${name} SORTDEMO_FOLDER)
    get_target_property(manual ${name} SORTDEMO_MANUAL)
    get_target_property(sort ${name} SORTDEMO_SORT)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    file(RELATIVE_PATH manual ${PROJECT_SOURCE_DIR} ${manual})
    sortdemo_json_string("${folder}" folder)
    sortdemo_json_string("${manual}" manual)
    string(JSON entry SET "${entry}" folder "${folder}")
    string(JSON entry SET "${entry}" manual "${manual}")
    set(paths "")
    set(files "")
    foreach(source IN LISTS sort)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
      get_filename_component(file ${source} NAME)
      list(APPEND paths ${path})
      list(APPEND files ${file})
    endforeach()
    sortdemo_json_strings(paths ${paths})
    sortdemo_json_strings(files ${files})
    string(JSON entry SET "${entry}" sort "${paths}")
    string(JSON entry SET "${entry}" sources "${files}")
    get_target_property(lowest ${name} SORTDEMO_LOWEST)
    get_target_property(highest ${name} SORTDEMO_HIGHEST)
    get_target_property(most ${name} SORTDEMO_MOST)
    get_target_property(limit_stop ${name} SORTDEMO_LIMIT_STOP)
    if(limit_stop STREQUAL "")
      set(limit_stop null)
    endif()
    string(JSON entry SET "${entry}" values "[${lowest}, ${highest}]")
    string(JSON entry SET "${entry}" most "${most}")
    string(JSON entry SET "${entry}" limit_stop "${limit_stop}")
    get_target_property(goal ${name} SORTDEMO_SPEED_GOAL)
    set(speed_goal null)
    if(goal)
      list(GET goal 0 against)
      list(GET goal 1 most)
      sortdemo_json_string("${against}" against)
      set(speed_goal "{\"against\": ${against}, \"most\": ${most}}")
    endif()
    string(JSON entry SET "${entry}" speed_goal "${speed_goal}")
    string(JSON json SET "${json}" programs ${index} "${entry}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/programs.json CONTENT "${json}\n" @ONLY)
endfunction()

# declared_programs.h in the build, for the C++ that runs every program (the
# shared tests, the fuzz target): the library declared_programs, which
# links every program's library.
function(sortdemo_write_programs_header)
  if(NOT sortdemo_watched)
    return()  # no tests and no fuzzing
  endif()
  sortdemo_programs(names)
  set(SORTDEMO_INCLUDES "")
  set(SORTDEMO_ENTRIES "")
  set(SORTDEMO_ARRAY_NAMES "")
  set(libraries "")
  foreach(name IN LISTS names)
    foreach(property IN ITEMS KIND DIALOGUE LOWEST HIGHEST ORDER MOST LIMIT_STOP)
      get_target_property(${property} ${name} SORTDEMO_${property})
    endforeach()
    if(LIMIT_STOP STREQUAL "")
      set(LIMIT_STOP 0)
    endif()
    if(DIALOGUE MATCHES "\\)sortdemo\"")
      message(FATAL_ERROR "${name}: its dialogue holds the end of a raw string")
    endif()
    string(APPEND SORTDEMO_INCLUDES "#include \"${name}/flow.h\"\n")
    string(APPEND SORTDEMO_ENTRIES "    {\"${name}\", Kind::${KIND}, ${name}::run, R\"sortdemo(${DIALOGUE})sortdemo\",\n"
      "     ${LOWEST}, ${HIGHEST}, Order::${ORDER}, ${MOST}, ${LIMIT_STOP}},\n")
    if(KIND STREQUAL "array")
      string(APPEND SORTDEMO_ARRAY_NAMES " X(${name})")
    endif()
    list(APPEND libraries ${name}_lib_watched)
  endforeach()
  set(header ${PROJECT_BINARY_DIR}/declared/declared_programs.h)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/declared_programs.h.in ${header} @ONLY)
  add_library(declared_programs INTERFACE)
  target_include_directories(declared_programs INTERFACE ${PROJECT_BINARY_DIR}/declared)
  target_link_libraries(declared_programs INTERFACE ${libraries})
endfunction()
