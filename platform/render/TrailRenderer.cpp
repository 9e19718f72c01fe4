/*
 * Records where the object has been and turns those points into a camera-facing ribbon. Step,
 * driven by LateUpdate, expires and adds points and stores the clock in now_; AppendGeometry later
 * derives each point's age from it.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  now_ = Time::time();
}

void TrailRenderer::LateUpdate() { Step(Time::time()); }

void TrailRenderer::Step(float now) {
  now_ = now;
  // Points are stored oldest first, so the expired ones form a prefix.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].birth > time) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<long>(expired));
  // Expiry has already run, so a trail that stopped emitting still shrinks away.
  if (!emitting) return;
  Vector3 p = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

void TrailRenderer::AppendGeometry(const Camera& camera, WorldBatch& out) {
  // A non-positive time would break the division by time below.
  if (points_.empty() || time <= 0) return;
  std::vector<Vector3> pts;
  std::vector<float> ages;
  for (const Point& p : points_) {
    pts.push_back(p.position);
    ages.push_back(now_ - p.birth);
  }
  Vector3 head = transform().position();
  // Skips the head when it coincides with the last point, which would give a zero-length segment.
  if (emitting && Vector3::Distance(head, pts.back()) > 1e-5f) {
    pts.push_back(head);
    ages.push_back(0);
  }
  std::vector<float> widths(pts.size());
  std::vector<Color> colors(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // With the default widths and time 1, an age of 0.25 gives a width of 0.15.
    float t = Mathf::Clamp01(ages[i] / time);  // 0 = newest
    widths[i] = Mathf::Lerp(startWidth, endWidth, t);
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  detail::AppendRibbon(camera, out, pts, widths, colors, sortingOrder);
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace platform
