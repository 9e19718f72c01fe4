/*
 * Checks the value an animation curve gives at a chosen time, and the slope it has at its keys. A
 * table drives the first test: each row builds its own curve and takes one sample from it. The
 * second test measures slopes numerically and compares them with the keys' tangents. Curves share
 * no state, so rows can be added in any order.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"

namespace {

using platform::AnimationCurve;
using platform::CurveInterpolation;
using Key = AnimationCurve::Key;

struct CurveCase {
  const char* label;
  CurveInterpolation mode;
  // A key is time, value, incoming slope, outgoing slope; slopes left out are zero.
  std::vector<Key> keys;
  float time;
  float expected;
};

// Hermite between (0, 0) with slope 4 and (1, 1) with slope 0 at s = 0.5:
// h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 0 + 0.125 * 4 + 0.5 * 1 + 0 = 1.0.
// At s = 0.25: h10 = 0.140625, h01 = 0.15625 -> 0.5625 + 0.15625 = 0.71875.
const CurveCase kCases[] = {
    {"linear middle", CurveInterpolation::Linear, {{0, 0}, {2, 4}}, 0.5f, 1.0f},
    {"linear second segment", CurveInterpolation::Linear, {{0, 0}, {1, 10}, {2, 0}}, 1.5f, 5.0f},
    {"before first key holds it", CurveInterpolation::Linear, {{1, 3}, {2, 5}}, 0.0f, 3.0f},
    {"after last key holds it", CurveInterpolation::Linear, {{0, 3}, {1, 5}}, 7.0f, 5.0f},
    {"keys sorted by time", CurveInterpolation::Linear, {{2, 4}, {0, 0}}, 1.0f, 2.0f},
    {"constant holds until next key", CurveInterpolation::Constant, {{0, 1}, {1, 2}}, 0.99f, 1.0f},
    {"constant at the key", CurveInterpolation::Constant, {{0, 1}, {1, 2}}, 1.0f, 2.0f},
    {"hermite with out slope", CurveInterpolation::Hermite, {{0, 0, 0, 4}, {1, 1, 0, 0}}, 0.5f, 1.0f},
    {"hermite quarter", CurveInterpolation::Hermite, {{0, 0, 0, 4}, {1, 1, 0, 0}}, 0.25f, 0.71875f},
    {"hermite flat tangents ease in", CurveInterpolation::Hermite, {{0, 0}, {2, 2}}, 0.5f, 0.3125f},
    {"hermite slopes scale with span", CurveInterpolation::Hermite, {{0, 0, 0, 2}, {2, 0, -2, 0}}, 1.0f, 1.0f},
    {"two keys at one time are a step", CurveInterpolation::Linear, {{0, 0}, {1, 1}, {1, 5}, {2, 5}}, 1.0f, 5.0f},
    {"single key", CurveInterpolation::Hermite, {{0.5f, 7}}, 0.1f, 7.0f},
};

TEST(AnimationCurve, EvaluatesEachInterpolation) {
  for (const auto& c : kCases) {
    AnimationCurve curve(c.keys, c.mode);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.label;
  }
  // A curve without keys gives zero.
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, HermiteMatchesTangentsAtKeys) {
  // Numerical slope at both ends equals the key tangents.
  AnimationCurve curve({{0, 1, 0, -3}, {0.5f, 2, 5, 0}}, CurveInterpolation::Hermite);
  // The differences are taken inside the span because the curve is flat outside its keys. Bending
  // alone shifts the first slope by about 0.014, so a larger step would break the 0.02 tolerance.
  const float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, -3.0f, 0.02f);
  EXPECT_NEAR((curve.Evaluate(0.5f) - curve.Evaluate(0.5f - h)) / h, 5.0f, 0.02f);
}

}  // namespace
