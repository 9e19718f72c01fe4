#pragma once
// The scenery effects' own random numbers. Backdrop life must never draw from the engine's
// generator: the game's wind and shots read that one, and a cloud taking a number would move a
// pinned shot line. Each effect keeps one of these, started from the engine's seed (read, not
// drawn) mixed with a per-effect salt, so a fixed-seed run still repeats bit for bit. Tests set
// a seed of their own with Seed().
#include <cstdint>

namespace kickabout {

class SceneryRandom {
 public:
  explicit SceneryRandom(uint32_t seed = 1) { Seed(seed); }

  /// Restarts the sequence (0 is mapped to a fixed non-zero state).
  void Seed(uint32_t seed) {
    state_ = (static_cast<uint64_t>(seed) << 1) ^ 0x9e3779b97f4a7c15ull;
    if (state_ == 0) state_ = 0x2545f4914f6cdd1dull;
    Next();
  }

  /// Uniform integer in [minInclusive, maxExclusive); minInclusive for an empty range.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
  }

  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
  }

  /// Uniform float in [0, 1].
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

 private:
  // xorshift64*: small, fast and good enough for clouds and fish.
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545f4914f6cdd1dull;
  }

  uint64_t state_ = 1;
};

/// The starting seed of an effect: the engine's seed mixed with `salt` (no number is drawn).
uint32_t ScenerySeed(uint32_t salt);

}  // namespace kickabout
