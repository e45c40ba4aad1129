#include "ProcessMemory.h"

#include <sys/resource.h>

double peakResidentMiB() {
  struct rusage usage;
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss / 1024.0 : 0;  // Linux gives KiB
}
