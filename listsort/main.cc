// listsort: starts its dialogue on the system's console.
#include "console/program.h"
#include "console/system_host.h"
#include "listsort/flow.h"

int main() {
  console::run_program(console::system_host(), listsort::run);
}
