#include "console/stop.h"
#include "console/system_host.h"
#include "listsort/listsort.h"

int main() {
  console::run_program(console::system_host(), listsort::run);
}
