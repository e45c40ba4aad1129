#include "platform/Clock.h"

#include <chrono>

int64_t clockTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t clockFrequency() { return 1000000000; }
