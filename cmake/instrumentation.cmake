# What the asan, fuzz and coverage presets build into every target: the
# options SORTDEMO_SANITIZE, SORTDEMO_FUZZ and SORTDEMO_COVERAGE.
if(SORTDEMO_SANITIZE)
  # Any finding ends the process, so that a test that meets one fails.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SORTDEMO_FUZZ)
  # libFuzzer's coverage feedback, in every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SORTDEMO_COVERAGE)
  # Source-based coverage. The programs leave with _Exit, which skips the
  # writing of the profile at exit, so SORTDEMO_COVERAGE has them write it
  # themselves (console/host/process_end.cc).
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_compile_definitions(SORTDEMO_COVERAGE)
  add_link_options(-fprofile-instr-generate)
endif()
