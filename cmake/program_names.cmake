# Prints the names of the programs that a build declares, one a line, in
# their order: cmake -P cmake/program_names.cmake <build>/programs.json
file(READ ${CMAKE_ARGV3} manifest)
string(JSON count LENGTH "${manifest}" programs)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${manifest}" programs ${index} name)
  message(NOTICE "${name}")
endforeach()
