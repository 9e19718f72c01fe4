#pragma once
// One keyframed float curve of a clip. Keys are sorted by time (seconds from the clip's start).
// Before the first key the curve holds the first value, after the last key the last value.
#include <vector>

namespace platform {

enum class CurveInterpolation {
  Linear,    // straight lines between keys; tangents ignored
  Constant,  // each key's value holds until the next key
  Hermite,   // cubic Hermite with each key's in/out slopes (value units per second)
};

class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
  };

  AnimationCurve() = default;
  /// Sorts the keys by time (stable, so equal times keep their order: a step).
  AnimationCurve(std::vector<Key> keys, CurveInterpolation mode);

  float Evaluate(float time) const;

  const std::vector<Key>& keys() const { return keys_; }
  CurveInterpolation interpolation() const { return mode_; }
  /// Time of the last key, 0 without keys.
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Key> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Linear;
};

}  // namespace platform
