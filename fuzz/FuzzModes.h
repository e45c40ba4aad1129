#pragma once
// The render modes an input is drawn in. The replay tests draw every input in
// every mode. A fuzzing run draws each input in one mode, picked by its size:
// an execution costs a fifth as much, and as the mutations change sizes every
// mode is still reached; the choice is fixed per input, so a finding replays.

#include <cstddef>
#include <vector>

#include "scene/RenderSettings.h"

namespace fuzz_support {

inline std::vector<int> renderModesFor(size_t size) {
#ifdef TARVIK_FUZZING
  return {static_cast<int>(size % kRenderModeCount)};
#else
  (void)size;
  std::vector<int> modes;
  for (int mode = 0; mode < kRenderModeCount; ++mode) modes.push_back(mode);
  return modes;
#endif
}

}  // namespace fuzz_support
