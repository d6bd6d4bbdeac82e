# Merges the raw profiles that the coverage test run left in PROFILE_DIR and
# prints the line coverage of every source file of the project. Run by the
# coverage_report target; OBJECTS lists the instrumented executables.
file(GLOB profiles "${PROFILE_DIR}/*.profraw")
if(NOT profiles)
  message(FATAL_ERROR "no profiles in ${PROFILE_DIR}: run the coverage tests first")
endif()
list(LENGTH profiles profile_count)
message(STATUS "${profile_count} profiles")
execute_process(
  COMMAND ${PROFDATA} merge -sparse -o ${MERGED} ${profiles}
  COMMAND_ERROR_IS_FATAL ANY)
set(object_args "")
foreach(object IN LISTS OBJECTS)
  list(APPEND object_args -object ${object})
endforeach()
list(POP_FRONT object_args)  # the first one is named without -object
execute_process(
  COMMAND ${COV} report -instr-profile=${MERGED} ${object_args}
    -ignore-filename-regex=^/usr/ -show-region-summary=false -show-branch-summary=false
  COMMAND_ERROR_IS_FATAL ANY)
