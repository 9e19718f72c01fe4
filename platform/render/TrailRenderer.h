#pragma once
// A ribbon following the object: while `emitting`, a point is dropped whenever the object moved
// minVertexDistance since the last one; points fade out after `time` seconds (scaled time).
// The newest end uses startWidth/startColor, the oldest endWidth/endColor.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace platform {

class TrailRenderer : public Renderer {
  KB_COMPONENT(TrailRenderer, Renderer)

 public:
  float time = 1.0f;
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);
  float minVertexDistance = 0.1f;
  bool emitting = true;

  struct Point {
    Vector3 position;
    float birth = 0;  // Time::time() when dropped
  };
  /// Dropped points, oldest first (the object's current position is drawn as the head).
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  /// Records and expires points for the given clock; LateUpdate calls it with Time::time().
  void Step(float now);

  void OnEnable() override;
  void LateUpdate() override;
  void AppendGeometry(const Camera& camera, WorldBatch& out) override;
  static void Describe(TypeBuilder<TrailRenderer>& t);

 private:
  std::vector<Point> points_;
  float now_ = 0;
};

}  // namespace platform
