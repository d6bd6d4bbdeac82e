#include "console/console.h"
#include "quicksort/quicksort.h"

int main() {
  console::run_on_system_console(quicksort::run);
}
