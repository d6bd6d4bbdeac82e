/*
 * Runs the heapsort dialogue as a program on the system's console.
 */
#include "console/stop.h"
#include "console/system_host.h"
#include "heapsort/heapsort.h"

int main() {
  console::run_program(console::system_host(), heapsort::run);
}
