#include "console/stop.h"
#include "console/system_host.h"
#include "shellsort/shellsort.h"

int main() {
  console::run_program(console::system_host(), shellsort::run);
}
