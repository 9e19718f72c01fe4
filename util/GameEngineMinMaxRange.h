#pragma once
// A float range set in content, with a random pick inside it.
#include "platform/core/Random.h"

namespace kickabout {

struct GameEngineMinMaxRange {
  float rangeStart = 0.0f;
  float rangeEnd = 0.0f;
  float GetRandomValue() const { return platform::Random::Range(rangeStart, rangeEnd); }

  template <class B>
  static void Describe(B& r) {
    r.Field("rangeStart", &GameEngineMinMaxRange::rangeStart).Field("rangeEnd", &GameEngineMinMaxRange::rangeEnd);
  }
};

/// Editor limits of a range; no effect at run time.
struct GameEngineMinMaxRangeAttribute {
  float minLimit = 0.0f;
  float maxLimit = 1.0f;
};

}  // namespace kickabout
