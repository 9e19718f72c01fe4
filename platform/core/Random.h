#pragma once
// The engine's general random generator. Seeded from the clock at start, or with a fixed seed
// when the runtime runs with a fixed frame time, so deterministic runs stay deterministic.
// Main thread only.
#include <cstdint>

namespace platform {

class Random {
 public:
  static void InitState(uint32_t seed);
  /// The seed the generator last started from (the clock's at start, or InitState's).
  static uint32_t seed();
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  static float value();
};

}  // namespace platform
