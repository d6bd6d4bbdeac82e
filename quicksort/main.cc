#include "console/stop.h"
#include "console/system_host.h"
#include "quicksort/quicksort.h"

int main() {
  console::run_program(console::system_host(), quicksort::run);
}
