# The four programs, each declared once in its own folder:
#
#   sortdemo_program(listsort
#     SORT merge_sort.cc number_list.cc     # the sort, as the page shows it
#     SOURCES cell_store.cc flow.cc         # the rest of its library
#     MANUAL listsort.1)                    # its manual page
#
# makes <name>_lib of the sources and the program, whose main.cc only starts
# the flow of that library. Every consumer takes the programs from here:
# sortdemo_programs gives their names in the order declared, and each
# program's target carries its sort's files (SORTDEMO_SORT), its manual page
# (SORTDEMO_MANUAL), its one-line description (SORTDEMO_SUMMARY: the manual
# page's NAME line, which --help shows and on Windows the version
# information and the manifest too) and, for an array program, what its C
# and M counters count (SORTDEMO_COUNTERS: the comment above the line of its
# sort's header that brings in the Counters type, which the web page shows
# beside the program). sortdemo_write_programs_manifest writes the same as
# programs.json in the build, for what runs outside CMake (the package
# checks, the end-to-end and browser tests).
#
# A run is bound by its start-up, most of which is loading the shared C++
# run-time, so the optimised program carries its own copy instead.
if(WIN32)
  enable_language(RC)
endif()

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

# A text as a JSON string, quotes included, into `result`.
function(sortdemo_json_string text result)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(sortdemo_program name)
  cmake_parse_arguments(ARG "" "MANUAL" "SORT;SOURCES" ${ARGN})
  add_library(${name}_lib ${ARG_SORT} ${ARG_SOURCES})
  target_link_libraries(${name}_lib PUBLIC console sort_data)
  sortdemo_warnings(${name}_lib)
  if(SORTDEMO_FUZZ)
    # The sorts compare values at every step. Tracing those comparisons
    # tells the fuzzer nothing about its input and costs most of a run's
    # time; their branches still count as coverage.
    set_source_files_properties(${ARG_SORT} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
  endif()

  set(manual ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANUAL})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manual})
  file(STRINGS ${manual} name_line REGEX "^${name} \\\\- ")
  string(REGEX REPLACE "^${name} \\\\- " "" summary "${name_line}")
  list(TRANSFORM ARG_SORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sort)

  set(counters "")
  foreach(source IN LISTS sort)
    string(REGEX REPLACE "\\.cc$" ".h" header ${source})
    if(EXISTS ${header})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
      sortdemo_counters_comment(${header} counters)
    endif()
  endforeach()

  add_executable(${name} main.cc)
  set_target_properties(${name} PROPERTIES
    SORTDEMO_SORT "${sort}" SORTDEMO_MANUAL ${manual} SORTDEMO_SUMMARY "${summary}"
    SORTDEMO_COUNTERS "${counters}")
  set_property(GLOBAL APPEND PROPERTY SORTDEMO_PROGRAMS ${name})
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
  sortdemo_warnings(${name})
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # A page holds the program whole: no shared run-time to carry. The stack
    # comes first in memory, so that running past it traps rather than
    # writing over the data, and holds the deepest recursion the limits allow.
    target_link_options(${name} PRIVATE -Wl,--stack-first -Wl,-z,stack-size=1048576
      -Wl,--max-memory=268435456)
  else()
    target_link_options(${name} PRIVATE "$<$<CONFIG:Release>:-static-libstdc++;-static-libgcc>")
  endif()
endfunction()

# The names of the programs, in the order declared, into `result`.
function(sortdemo_programs result)
  get_property(names GLOBAL PROPERTY SORTDEMO_PROGRAMS)
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# programs.json in the build: the version, and each program's name, summary,
# manual page, sort files (the paths relative to the source folder) and what
# its counters count (empty for a program without them).
function(sortdemo_write_programs_manifest)
  sortdemo_programs(names)
  set(entries "")
  foreach(name IN LISTS names)
    get_target_property(summary ${name} SORTDEMO_SUMMARY)
    get_target_property(manual ${name} SORTDEMO_MANUAL)
    get_target_property(sort ${name} SORTDEMO_SORT)
    file(RELATIVE_PATH manual ${PROJECT_SOURCE_DIR} ${manual})
    set(files "")
    foreach(source IN LISTS sort)
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      list(APPEND files "\"${source}\"")
    endforeach()
    list(JOIN files ", " files)
    get_target_property(counters ${name} SORTDEMO_COUNTERS)
    sortdemo_json_string("${counters}" counters)
    list(APPEND entries "    { \"name\": \"${name}\", \"summary\": \"${summary}\", \"manual\": \"${manual}\", \"sort\": [${files}], \"counters\": ${counters} }")
  endforeach()
  list(JOIN entries ",\n" entries)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/programs.json
    CONTENT "{\n  \"version\": \"${PROJECT_VERSION}\",\n  \"programs\": [\n${entries}\n  ]\n}\n" @ONLY)
endfunction()
