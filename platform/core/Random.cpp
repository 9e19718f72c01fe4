#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {
std::mt19937& Engine() {
  static std::mt19937 e(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return e;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Own mapping instead of std::uniform_int_distribution: same numbers with every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(Engine()() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() { return static_cast<float>(Engine()() / 4294967295.0); }

}  // namespace platform
