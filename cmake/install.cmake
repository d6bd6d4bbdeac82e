# What `cmake --install` puts in place, and the Debian package that CPack
# makes of it: each program in bin/ and its manual page, compressed as Debian
# keeps manual pages, in share/man/man1/; the licence and the changelog in
# share/doc/sorting-demos/, as Debian keeps them; lintian's overrides.
include(GNUInstallDirs)

# Each manual page's title line names the package; the installed page names
# its version too, and in SEE ALSO the other programs that the build
# declares: man/<program>.1.versioned in the build.
sortdemo_programs(sortdemo_program_names)
set(sortdemo_see_also_line "The other programs of sorting\\-demos, each with a manual page of its own.")
foreach(program IN LISTS sortdemo_program_names)
  get_target_property(source ${program} SORTDEMO_MANUAL)
  file(READ ${source} text)
  string(REPLACE "\"sorting-demos\"" "\"sorting-demos ${PROJECT_VERSION}\"" text "${text}")
  set(others ${sortdemo_program_names})
  list(REMOVE_ITEM others ${program})
  list(TRANSFORM others PREPEND ".BR ")
  list(TRANSFORM others APPEND " (1)")
  list(JOIN others ",\n" see_also)
  string(FIND "${text}" "${sortdemo_see_also_line}\n" see_also_at)
  if(see_also_at EQUAL -1)
    message(FATAL_ERROR "${source}: its SEE ALSO is the line \"${sortdemo_see_also_line}\"")
  endif()
  string(REPLACE "${sortdemo_see_also_line}\n" "${see_also}\n" text "${text}")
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs that each show a sorting method at work")
# Lines of at most 80 characters, as Debian's control files want them: one
# a program, its manual page's NAME line.
set(description "Each program asks how many random values to generate, shows them before and\n")
string(APPEND description "after sorting, and reports how much work the sort did or how its lists\n")
string(APPEND description "stood after every pass. The dialogue is in Russian.\n")
foreach(program IN LISTS sortdemo_program_names)
  get_target_property(summary ${program} SORTDEMO_SUMMARY)
  set(line " * ${program}: ${summary}")
  string(LENGTH "${line}" length)
  if(length GREATER 80)
    message(FATAL_ERROR "${program}: its summary makes a line of the package's description longer than 80")
  endif()
  string(APPEND description "${line}\n")
endforeach()
# Ending in a line end: CPack strips the blanks off the last line, which is
# then the empty one.
set(CPACK_PACKAGE_DESCRIPTION "${description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The sorting-demos developers <sorting-demos@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C and C++ run-time libraries that the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
