#pragma once
// The monotonic high-resolution counter and its frequency (ticks per second).

#include <cstdint>

int64_t clockTicks();
int64_t clockFrequency();
