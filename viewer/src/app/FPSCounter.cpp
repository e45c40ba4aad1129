/*
 * Adds each start-to-stop interval to a window. Once the window reaches a second, it publishes
 * frames divided by seconds as the rate and empties the window.
 */
#include "app/FPSCounter.h"

#include "platform/Clock.h"

FPSCounter::FPSCounter() : FPSCounter(clockTicks, clockFrequency()) {}

FPSCounter::FPSCounter(TickSource ticks, int64_t frequency) : ticks_(ticks), frequency_(frequency) {}

void FPSCounter::start() { startTicks_ = ticks_(); }

void FPSCounter::stop() {
  // A stop before any start, or a frequency that is not positive, counts nothing.
  if (startTicks_ == 0 || frequency_ <= 0) return;
  float dt = static_cast<float>(static_cast<double>(ticks_() - startTicks_) / static_cast<double>(frequency_));
  windowSeconds_ += dt;
  frames_ += 1;
  if (windowSeconds_ >= 1.0f) {
    rate_ = frames_ / windowSeconds_;
    frames_ = 0;
    windowSeconds_ = 0;
  }
}
