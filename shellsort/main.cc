// shellsort: starts its dialogue on the system's console.
#include "console/program.h"
#include "console/system_host.h"
#include "shellsort/flow.h"

int main() {
  console::run_program(console::system_host(), shellsort::run);
}
