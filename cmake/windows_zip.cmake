# The Windows build's one ZIP, made by `cpack -G ZIP` (the windows package
# preset): the four programs, README, LICENSE and each manual page as plain
# text, all in one folder.
find_program(SORTDEMO_GROFF groff REQUIRED)
set(sortdemo_pages)
foreach(program IN ITEMS shellsort quicksort heapsort listsort)
  install(TARGETS ${program} RUNTIME DESTINATION .)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.txt)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${SORTDEMO_GROFF}
      -DPAGE=${PROJECT_BINARY_DIR}/man/${program}.1.versioned -DTEXT=${page}
      -P ${PROJECT_SOURCE_DIR}/cmake/man_to_text.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/man/${program}.1.versioned
      ${PROJECT_SOURCE_DIR}/cmake/man_to_text.cmake
    VERBATIM)
  list(APPEND sortdemo_pages ${page})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${sortdemo_pages})
install(FILES ${sortdemo_pages} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/windows.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME sorting-demos)
set(CPACK_PACKAGE_FILE_NAME sorting-demos-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
