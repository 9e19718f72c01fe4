#pragma once
// The predicted ball path: a line from the ball along the ballistic curve of the kick velocity,
// cut at the first point whose 0.5-unit sphere touches a collider on `layerMask` (triggers
// ignored; the first three points are never tested, so the ball's own ground does not cut it).
// Under the Simple scheme it is a short arrow instead. Rebuilt every frame while the player
// drags, so a rebuild allocates nothing once the line has grown to its 20 points.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"
#include "presentation/aiming/TrajectoryColors.h"

namespace platform {
class Collider;
class LineRenderer;
class SpriteRenderer;
}  // namespace platform

namespace kickabout {

class TrajectoryProjector : public platform::Component {
  KB_COMPONENT(TrajectoryProjector, platform::Component)

 public:
  static constexpr int kMaxTrajectories = 20;
  static constexpr float kSimpleControlsArrowLength = 2.6f;
  static constexpr int maxGradientKeys = 4;
  /// Radius of the obstacle probe around each point, world units.
  static constexpr float PROBE_RADIUS = 0.5f;

  platform::Ref<platform::LineRenderer> lineRenderer;
  /// Tip of the Simple scheme's arrow.
  platform::Ref<platform::SpriteRenderer> arrowHead;
  /// Layers that stop the path.
  int layerMask = 1;
  /// Simple scheme: a 2.6-unit arrow instead of the curve. WYSIWYG: colour follows strength.
  /// Both are read from the game profile when the projector starts.
  bool simple = false;
  bool wysiwyg = false;

  /// Colour ramp last applied (times along the line), and the final time value T of the path.
  std::array<TrajectoryColorKey, maxGradientKeys> colorKeys{};
  float lastPathTime = 0.0f;

  void Awake() override;
  void Start() override;

  void Show(bool show);
  bool isShown() const;
  /// Rebuilds the line from `start`'s position for the kick `velocity` (world units per second);
  /// `timeStep` seconds between points; `maxStrength` is the strongest kick's speed (colour).
  void CreateTrajectory(const platform::Transform& start, platform::Vector3 velocity,
                        float timeStep, float maxStrength);
  /// The points CreateTrajectory would draw for this kick, without touching the line: the
  /// Simple scheme's arrow (2 points) or the curve cut at its first obstacle. Returns how many
  /// were written to `out`. Lets a caller see the path before it is shown.
  int PredictPath(platform::Vector3 origin, platform::Vector3 velocity, float timeStep,
                  std::array<platform::Vector3, kMaxTrajectories>& out) const;
  /// start + startVelocity * time + gravity * time^2 / 2, with the physics world's gravity.
  static platform::Vector3 PlotTrajectoryAtTime(platform::Vector3 start,
                                                platform::Vector3 startVelocity, float time);
  /// The colour ramp at `time` seconds along the path (first key before it, last key after).
  platform::Color ColorAtTime(float time) const;
  /// Copies the line's current points into `saveArray`; returns how many were written.
  int SaveTrajectory(std::array<platform::Vector3, kMaxTrajectories>& saveArray) const;

  static void Describe(platform::TypeBuilder<TrajectoryProjector>& t);

 private:
  void ApplyColors(float timeStep);
};

}  // namespace kickabout
