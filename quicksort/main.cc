// quicksort: answers its command line, then starts its dialogue on the system's console.
#include "console/command_line.h"
#include "console/program.h"
#include "console/system_host.h"
#include "quicksort/flow.h"

int main(int argc, char** argv) {
  console::answer_command_line(argc, argv, {"quicksort", SORTDEMO_SUMMARY});
  console::run_program(console::system_host(), quicksort::run);
}
