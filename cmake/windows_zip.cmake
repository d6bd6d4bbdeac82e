# The Windows build's one ZIP, made by `cpack -G ZIP` (the windows package
# preset): the programs, and as text that Notepad reads on every
# Windows (cmake/windows_text.cmake) each manual page, README, LICENSE and
# docs/windows.md, all in one folder.
find_program(SORTDEMO_GROFF groff REQUIRED)
set(sortdemo_pages)
foreach(program IN LISTS sortdemo_program_names)
  install(TARGETS ${program} RUNTIME DESTINATION .)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.txt)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${SORTDEMO_GROFF}
      -DSOURCE=${PROJECT_BINARY_DIR}/man/${program}.1.versioned -DTEXT=${page}
      -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/man/${program}.1.versioned
      ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    VERBATIM)
  list(APPEND sortdemo_pages ${page})
endforeach()
foreach(text IN ITEMS README.md:README.txt LICENSE:LICENSE.txt docs/windows.md:windows.txt)
  string(REPLACE ":" ";" text "${text}")
  list(GET text 0 source)
  list(GET text 1 target)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${source}
      -DTEXT=${PROJECT_BINARY_DIR}/${target} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    VERBATIM)
  list(APPEND sortdemo_pages ${PROJECT_BINARY_DIR}/${target})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${sortdemo_pages})
install(FILES ${sortdemo_pages} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME sorting-demos)
set(CPACK_PACKAGE_FILE_NAME sorting-demos-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
