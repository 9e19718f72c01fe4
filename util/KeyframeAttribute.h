/*
 * Holds one curve key as six floats: time, value, and a tangent and weight for each side. Describe
 * registers them by name with any builder whose Field calls can be chained.
 */
#pragma once
// A serialisable copy of one animation curve key.
namespace kickabout {

struct KeyframeAttribute {
  float inTangent = 0.0f;
  float inWeight = 0.0f;
  float outTangent = 0.0f;
  float outWeight = 0.0f;
  float time = 0.0f;
  float value = 0.0f;

  template <class B>
  static void Describe(B& r) {
    r.Field("inTangent", &KeyframeAttribute::inTangent)
        .Field("inWeight", &KeyframeAttribute::inWeight)
        .Field("outTangent", &KeyframeAttribute::outTangent)
        .Field("outWeight", &KeyframeAttribute::outWeight)
        .Field("time", &KeyframeAttribute::time)
        .Field("value", &KeyframeAttribute::value);
  }
};

}  // namespace kickabout
