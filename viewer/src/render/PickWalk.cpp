#include "render/PickWalk.h"

bool nearestHitName(const uint32_t* buffer, int size, int hits, uint32_t& name) {
  if (!buffer || hits <= 0 || size <= 0) return false;
  uint32_t best = UINT32_MAX;
  bool found = false;
  int64_t at = 0;
  for (int record = 0; record < hits; ++record) {
    if (at + 3 > size) break;
    uint32_t count = buffer[at];
    uint32_t minDepth = buffer[at + 1];
    if (at + 3 + static_cast<int64_t>(count) > size) break;
    // Only the first name can win: later names of the same record never
    // pass the test again once the record's depth has become the best.
    if (count > 0 && minDepth < best) {
      name = buffer[at + 3];
      best = minDepth;
      found = true;
    }
    at += 3 + static_cast<int64_t>(count);
  }
  return found;
}
