# What `cmake --install` puts in place, and the Debian package that CPack
# makes of it: each program in bin/ and its manual page, compressed as Debian
# keeps manual pages, in share/man/man1/; the licence and the changelog in
# share/doc/sorting-demos/, as Debian keeps them; lintian's overrides.
include(GNUInstallDirs)

# Each manual page's title line names the package; the installed page names
# its version too: man/<program>.1.versioned in the build.
sortdemo_programs(sortdemo_program_names)
foreach(program IN LISTS sortdemo_program_names)
  get_target_property(source ${program} SORTDEMO_MANUAL)
  file(READ ${source} text)
  string(REPLACE "\"sorting-demos\"" "\"sorting-demos ${PROJECT_VERSION}\"" text "${text}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/man/${program}.1.versioned CONTENT "${text}" @ONLY)
endforeach()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake)
  return()
endif()

find_program(SORTDEMO_GZIP gzip REQUIRED)
set(sortdemo_man_pages)
foreach(program IN LISTS sortdemo_program_names)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page}.versioned ${page}
    COMMAND ${SORTDEMO_GZIP} -9nf ${page}
    DEPENDS ${page}.versioned
    VERBATIM)
  list(APPEND sortdemo_man_pages ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence (LICENSE) in Debian's machine-readable copyright format: the
# holder from its copyright line, the permission text as the licence's body.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE sortdemo_licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" sortdemo_holder "${sortdemo_licence}")
set(sortdemo_holder ${CMAKE_MATCH_1})
string(FIND "${sortdemo_licence}" "Permission" sortdemo_body_at)
string(SUBSTRING "${sortdemo_licence}" ${sortdemo_body_at} -1 sortdemo_body)
string(STRIP "${sortdemo_body}" sortdemo_body)
string(REPLACE "\n\n" "\n.\n" sortdemo_body "${sortdemo_body}")
string(REPLACE "\n" "\n " sortdemo_body "${sortdemo_body}")
set(sortdemo_doc ${PROJECT_BINARY_DIR}/doc)
file(CONFIGURE OUTPUT ${sortdemo_doc}/copyright CONTENT "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: sorting-demos

Files: *
Copyright: @sortdemo_holder@
License: Expat
 @sortdemo_body@
" @ONLY)

# The changelog, in Debian's format and compressed as Debian keeps it. The
# package is native (its version has no Debian revision), so it is
# changelog.gz.
add_custom_command(OUTPUT ${sortdemo_doc}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/changelog ${sortdemo_doc}/changelog
  COMMAND ${SORTDEMO_GZIP} -9nf ${sortdemo_doc}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${sortdemo_man_pages} ${sortdemo_doc}/changelog.gz)
install(FILES ${sortdemo_doc}/copyright ${sortdemo_doc}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/sorting-demos)
install(FILES cmake/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME sorting-demos)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorting-demos)
set(CPACK_PACKAGE_VENDOR "The sorting-demos developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs that show four sorting methods at work")
# Lines of at most 80 characters, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION "\
shellsort, quicksort, heapsort and listsort each ask how many random values
to generate, show them before and after sorting, and report how much work
the sort did: Shell sort with the steps 8, 7, 5, 2, 1, recursive
partition-exchange sort, a sort that rebuilds a heap on every pass, and a
straight two-way merge sort of a linked list that shows its working lists
after every pass. The dialogue is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The sorting-demos developers <sorting-demos@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C and C++ run-time libraries that the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
