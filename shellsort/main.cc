#include "console/console.h"
#include "shellsort/shellsort.h"

int main() {
  console::run_on_system_console(shellsort::run);
}
