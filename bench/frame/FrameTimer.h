#pragma once
// Timing of frames: each measurement ends with glFinish, so it covers both
// issuing the commands and the renderer (its worker threads included)
// finishing them. Process CPU time is the figure compared: unlike wall time it
// does not grow with the load other programs put on a shared machine.

#include <functional>
#include <vector>

struct FrameTime {
  double cpuMs = 0;   // CPU time of the whole process
  double wallMs = 0;  // elapsed time
};

// The time one call of frame takes, glFinish included.
FrameTime timeFrame(const std::function<void()>& frame);

// Median of the samples (0 when there are none).
double median(std::vector<double> samples);
