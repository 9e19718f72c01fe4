/*
 * Draws come from one process-wide Mersenne Twister behind a function-local static, so the order
 * of calls decides which caller gets which number.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {
struct State {
  uint32_t seed =
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 engine{seed};
};
State& Generator() {
  static State s;
  return s;
}
std::mt19937& Engine() { return Generator().engine; }
}  // namespace

void Random::InitState(uint32_t seed) {
  Generator().seed = seed;
  Generator().engine.seed(seed);
}

uint32_t Random::seed() { return Generator().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Own mapping instead of std::uniform_int_distribution: same numbers with every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Range(3, 7) has a span of 4, so a draw of 10 gives 3 + 10 % 4 = 5.
  return minInclusive + static_cast<int>(Engine()() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

// The divisor is the engine's largest output, which makes 1 itself reachable.
float Random::value() { return static_cast<float>(Engine()() / 4294967295.0); }

}  // namespace platform
