#include "scenery/effects/SceneryRandom.h"

#include "platform/core/Random.h"

namespace kickabout {

uint32_t ScenerySeed(uint32_t salt) {
  // Reading the engine's seed draws nothing from its sequence.
  uint32_t h = platform::Random::seed() ^ (salt * 0x9e3779b9u);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}

}  // namespace kickabout
