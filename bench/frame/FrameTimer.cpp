#include "FrameTimer.h"

#include <GL/gl.h>
#include <time.h>

#include <algorithm>

namespace {

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

FrameTime timeFrame(const std::function<void()>& frame) {
  const double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
  const double wall = clockMs(CLOCK_MONOTONIC);
  frame();
  glFinish();
  return {clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu, clockMs(CLOCK_MONOTONIC) - wall};
}

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}
