#include "render/PickWalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WalkCase {
  const char* what;
  std::vector<uint32_t> buffer;
  int hits;
  bool found;
  uint32_t name;
};

TEST(PickWalk, NearestRecordWinsByItsFirstName) {
  const uint32_t far = 0x90000000u, near = 0x10000000u;
  WalkCase cases[] = {
      {"no hits", {}, 0, false, 0},
      {"one record", {1, near, far, 7}, 1, true, 7},
      {"nearer record later", {1, far, far, 3, 1, near, far, 9}, 2, true, 9},
      {"first of equal depths", {1, near, far, 4, 1, near, far, 5}, 2, true, 4},
      {"first name of the winner", {3, near, far, 11, 12, 13}, 1, true, 11},
      {"records without names", {0, 0, 0, 1, far, far, 6, 0, 1, 1}, 3, true, 6},
      {"only nameless records", {0, near, far, 0, near, far}, 2, false, 0},
      {"depth at the maximum never wins", {1, 0xFFFFFFFFu, 0xFFFFFFFFu, 8}, 1, false, 0},
      {"overflow", {1, near, far, 7}, -1, false, 0},
      {"count beyond the buffer", {1, near, far, 7}, 5, true, 7},
      {"names beyond the buffer", {1, far, far, 2, 4, near, far, 5}, 2, true, 2},
  };
  for (const WalkCase& c : cases) {
    uint32_t name = 0;
    bool found = nearestHitName(c.buffer.data(), static_cast<int>(c.buffer.size()), c.hits, name);
    EXPECT_EQ(found, c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(name, c.name) << c.what;
    }
  }
}

}  // namespace
