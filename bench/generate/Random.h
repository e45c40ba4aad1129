#pragma once

#include <cstdint>

// Small deterministic generator, so every run writes the same files.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}

  std::uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }

  // A value in [lo, hi].
  int range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state;
};
