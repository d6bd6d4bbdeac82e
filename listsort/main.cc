#include "console/console.h"
#include "listsort/listsort.h"

int main() {
  console::run_on_system_console(listsort::run);
}
