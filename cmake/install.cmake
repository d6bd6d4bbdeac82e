# What `cmake --install` puts in place, and the Debian package that CPack
# makes of it: each program in bin/ and its manual page, compressed as Debian
# keeps manual pages, in share/man/man1/.
include(GNUInstallDirs)

find_program(SORTDEMO_GZIP gzip REQUIRED)
set(sortdemo_man_pages)
foreach(program IN ITEMS shellsort quicksort heapsort listsort)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${program}/${program}.1 ${page}
      COMMAND ${SORTDEMO_GZIP} -9nf ${page}
      DEPENDS ${PROJECT_SOURCE_DIR}/${program}/${program}.1
      VERBATIM)
    list(APPEND sortdemo_man_pages ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(man_pages ALL DEPENDS ${sortdemo_man_pages})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorting-demos)
set(CPACK_PACKAGE_VENDOR "Sorting demonstrators developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs that show four sorting methods at work")
set(CPACK_PACKAGE_DESCRIPTION "shellsort, quicksort, heapsort and listsort each ask how many \
random values to generate, show them before and after sorting, and report how much work the \
sort did.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sorting demonstrators developers <sorting-demos@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C and C++ run-time libraries that the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
