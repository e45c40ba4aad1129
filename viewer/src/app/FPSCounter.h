#pragma once
// Frames per second of drawing time: start() and stop() bracket each frame;
// the rate is refreshed whenever a full second of drawing has accumulated.

#include <cstdint>

class FPSCounter {
 public:
  using TickSource = int64_t (*)();

  // ticks and frequency default to the platform's monotonic counter.
  FPSCounter();
  FPSCounter(TickSource ticks, int64_t frequency);
  virtual ~FPSCounter() = default;

  virtual void start();
  virtual void stop();
  float fps() const { return rate_; }

 private:
  TickSource ticks_;
  int64_t frequency_;
  int64_t startTicks_ = 0;  // 0: start never called
  float frames_ = 0;
  float windowSeconds_ = 0;
  float rate_ = 0;
};
