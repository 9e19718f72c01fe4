/*
 * Predicts the ball's path for a kick and draws it as a coloured line, or as a short arrow under
 * the Simple scheme. CreateTrajectory gets the points from PredictPath, copies them into the line,
 * then spreads four colour keys over the flight time and lets ApplyColors give them to the
 * renderer. Time links the parts: point i lies at i * timeStep both on the curve and in the colour
 * ramp.
 */
#include "presentation/aiming/TrajectoryProjector.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "game/course/GameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/aiming/GradientLineRenderer.h"

namespace kickabout {

using platform::Vector3;

void TrajectoryProjector::Describe(platform::TypeBuilder<TrajectoryProjector>& t) {
  t.Field("lineRenderer", &TrajectoryProjector::lineRenderer)
      .Field("arrowHead", &TrajectoryProjector::arrowHead)
      .Field("layerMask", &TrajectoryProjector::layerMask)
      .Field("simple", &TrajectoryProjector::simple)
      .Field("wysiwyg", &TrajectoryProjector::wysiwyg);
}

void TrajectoryProjector::Awake() {
  if (!lineRenderer) lineRenderer = GetComponent<platform::LineRenderer>();
  if (lineRenderer) lineRenderer->positions.reserve(kMaxTrajectories);
  if (auto* gradient = dynamic_cast<GradientLineRenderer*>(lineRenderer.get()))
    gradient->pointColors.reserve(kMaxTrajectories);
}

void TrajectoryProjector::Start() {
  if (GameProfile* profile = GameProfile::Instance()) {
    simple = profile->controlMethod == ControlMethod::Simple;
    wysiwyg = profile->controlMethod == ControlMethod::WYSIWYG;
  }
  GiveArrowHeadPicture(arrowHead.get());
}

void TrajectoryProjector::Show(bool show) {
  if (lineRenderer) lineRenderer->SetEnabled(show);
  if (arrowHead) arrowHead->gameObject().SetActive(show && simple);
}

bool TrajectoryProjector::isShown() const { return lineRenderer && lineRenderer->enabled(); }

Vector3 TrajectoryProjector::PlotTrajectoryAtTime(Vector3 start, Vector3 startVelocity,
                                                  float time) {
  return start + startVelocity * time + platform::Physics::gravity() * (0.5f * time * time);
}

int TrajectoryProjector::PredictPath(Vector3 origin, Vector3 velocity, float timeStep,
                                     std::array<Vector3, kMaxTrajectories>& out) const {
  if (simple) {
    out[0] = origin;
    out[1] = origin + velocity.Normalized() * kSimpleControlsArrowLength;
    return 2;
  }
  std::array<platform::Collider*, 1> overlap{};
  int n = 0;
  for (int i = 1; i <= kMaxTrajectories; ++i) {
    const Vector3 p = PlotTrajectoryAtTime(origin, velocity, timeStep * static_cast<float>(i - 1));
    out[static_cast<size_t>(n++)] = p;
    if (i <= 3) continue;
    const int found = platform::Physics::OverlapSphere(
        p, PROBE_RADIUS, std::span<platform::Collider*>(overlap), static_cast<uint32_t>(layerMask),
        platform::QueryTriggerInteraction::Ignore);
    // The touching point is already written, so the line ends at the obstacle: a hit at i = 7
    // returns 7 points.
    if (found > 0) break;
  }
  return n;
}

void TrajectoryProjector::CreateTrajectory(const platform::Transform& start, Vector3 velocity,
                                           float timeStep, float maxStrength) {
  if (!lineRenderer) return;
  const Vector3 origin = start.position();
  auto& line = lineRenderer->positions;
  std::array<Vector3, kMaxTrajectories> path;
  const int n = PredictPath(origin, velocity, timeStep, path);
  line.assign(path.begin(), path.begin() + n);
  if (simple) {
    if (arrowHead) PlaceArrowHead(arrowHead->transform(), path[0], path[1]);
    // The arrow keeps the renderer's colours; colorKeys and lastPathTime also stay as the last
    // curve left them.
    return;
  }
  // The path's time runs to its last point, or one step past it when the curve is not cut.
  const float t = timeStep * static_cast<float>(n == kMaxTrajectories ? n - 1 : n);
  // 20 points at 0.1 s give 1.9, the time of the last point; a curve cut to 7 points gives 0.7,
  // one step past its last point at 0.6.
  lastPathTime = t;

  float a = 1.0f, b = 1.0f;
  // The test also keeps the divisor positive. With maxStrength 26 and a speed of 16, s = 10 / 20 =
  // 0.5, so a = 0.75 and b = 0.4.
  if (wysiwyg && maxStrength > 6.0f) {
    const float s =
        platform::Mathf::Clamp((velocity.Magnitude() - 6.0f) / (maxStrength - 6.0f), 0.0f, 1.0f);
    a = 1.0f - 0.5f * s;
    b = 0.8f - 0.8f * s;
  }
  for (int k = 0; k < maxGradientKeys; ++k) {
    // Without WYSIWYG a and b are both 1 and each key has hue 1.2 / 3.6 = 1/3, green. At full
    // strength a = 0.5 and b = 0, so the hue falls from 0.167, yellow, to 0.042, near red.
    const float hue = (a + (b - a) * static_cast<float>(k) / 4.0f) * 1.2f / 3.6f;
    colorKeys[static_cast<size_t>(k)] = {ColorFromHsv(hue, 1.0f, 0.5f),
                                         t * 0.25f * static_cast<float>(k)};
  }
  ApplyColors(timeStep);
}

platform::Color TrajectoryProjector::ColorAtTime(float time) const {
  if (time <= colorKeys.front().time) return colorKeys.front().color;
  for (size_t k = 1; k < colorKeys.size(); ++k) {
    const TrajectoryColorKey& a = colorKeys[k - 1];
    const TrajectoryColorKey& b = colorKeys[k];
    // The first key at or after the time ends the segment, which relies on the keys being in
    // ascending time order.
    if (time <= b.time) {
      const float span = b.time - a.time;
      return span > 0 ? platform::Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
    }
  }
  // The last key sits at three quarters of the path time, so the rest of the line keeps its
  // colour.
  return colorKeys.back().color;
}

void TrajectoryProjector::ApplyColors(float timeStep) {
  // A plain line blends the ramp's first and last keys; the path's own line takes the whole
  // ramp, one colour per point at that point's time along the flight.
  lineRenderer->startColor = colorKeys.front().color;
  lineRenderer->endColor = colorKeys.back().color;
  auto* gradient = dynamic_cast<GradientLineRenderer*>(lineRenderer.get());
  if (!gradient) return;
  // Needs the line's points in place, because their number sets the size of pointColors; a
  // mismatch would make the gradient line fall back to two colours.
  const size_t n = lineRenderer->positions.size();
  gradient->pointColors.resize(n);
  for (size_t i = 0; i < n; ++i)
    gradient->pointColors[i] = ColorAtTime(static_cast<float>(i) * timeStep);
}

int TrajectoryProjector::SaveTrajectory(std::array<Vector3, kMaxTrajectories>& saveArray) const {
  if (!lineRenderer) return 0;
  // positions is a public list and may have grown past 20, so the copy is capped at what saveArray
  // holds.
  const int n = std::min(lineRenderer->positionCount(), kMaxTrajectories);
  std::copy_n(lineRenderer->positions.begin(), n, saveArray.begin());
  return n;
}

}  // namespace kickabout
