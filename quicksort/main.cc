// quicksort: starts its dialogue on the system's console.
#include "console/program.h"
#include "console/system_host.h"
#include "quicksort/flow.h"

int main() {
  console::run_program(console::system_host(), quicksort::run);
}
