#include "console/console.h"
#include "heapsort/heapsort.h"

int main() {
  console::run_on_system_console(heapsort::run);
}
