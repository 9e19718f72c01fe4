/*
 * Stores a curve's keys in time order and samples it at a given time. The constructor sorts once,
 * and Evaluate relies on that order for its binary search and for holding the end values outside
 * the key range.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Key> keys, CurveInterpolation mode)
    : keys_(std::move(keys)), mode_(mode) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  // With keys at times 0, 1, 1 and 2, sampling at 1 makes the second of the equal keys `a`, so a
  // step takes its new value exactly on time.
  const Key& a = *(it - 1);
  const Key& b = *it;
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float s = (time - a.time) / span;
  switch (mode_) {
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Linear:
      // For keys (1, 10) and (3, 20), time 1.5 gives s = 0.25 and the result 12.5.
      return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Hermite: {
      float s2 = s * s;
      float s3 = s2 * s;
      float h00 = 2 * s3 - 3 * s2 + 1;
      float h10 = s3 - 2 * s2 + s;
      float h01 = -2 * s3 + 3 * s2;
      float h11 = s3 - s2;
      // Tangents are slopes per second while s runs from 0 to 1, hence the factor span.
      return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
  }
  return a.value;
}

}  // namespace platform
