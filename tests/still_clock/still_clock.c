/* Preloaded into a Linux program: the time of day stands still at
   STILL_CLOCK_NS, so that the generator draws the same values in every run
   with the same time (and what the page draws with its clock held there).
   Every other clock runs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int clock_gettime(clockid_t clock, struct timespec* time) {
  const char* still = getenv("STILL_CLOCK_NS");
  if (clock == CLOCK_REALTIME && still != NULL) {
    const long long ns = atoll(still);
    time->tv_sec = (time_t)(ns / 1000000000);
    time->tv_nsec = (long)(ns % 1000000000);
    return 0;
  }
  int (*real)(clockid_t, struct timespec*) =
      (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  return real(clock, time);
}
