# The coverage report of the coverage preset: `cmake --build --preset
# coverage --target coverage_report` after its tests, each process of which
# wrote its own profile into profiles/ of the build.

# Every executable that the build makes, found in the folders of the build
# rather than listed, so that a new test program counts too.
function(sortdemo_executables_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found "$<TARGET_FILE:${target}>")
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    sortdemo_executables_below(${subfolder} below)
    list(APPEND found ${below})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()
sortdemo_executables_below(${PROJECT_SOURCE_DIR} coverage_objects)

# The tools of the compiler's own LLVM, which wrote the profiles.
get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} REALPATH)
get_filename_component(compiler_dir ${compiler_dir} DIRECTORY)
find_program(SORTDEMO_PROFDATA llvm-profdata HINTS ${compiler_dir} NO_DEFAULT_PATH REQUIRED)
find_program(SORTDEMO_COV llvm-cov HINTS ${compiler_dir} NO_DEFAULT_PATH REQUIRED)
add_custom_target(coverage_report
  COMMAND ${CMAKE_COMMAND} -DPROFILE_DIR=${PROJECT_BINARY_DIR}/profiles
    -DMERGED=${PROJECT_BINARY_DIR}/coverage.profdata -DPROFDATA=${SORTDEMO_PROFDATA}
    -DCOV=${SORTDEMO_COV} "-DOBJECTS=${coverage_objects}"
    -P ${PROJECT_SOURCE_DIR}/cmake/coverage_report.cmake
  VERBATIM)
