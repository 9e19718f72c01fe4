#pragma once
// The ghost of the last failed shot: a faint copy of the path that was shown when the previous
// kick was made. The controller stores the path into `positions` at the kick and redraws the
// ghost every frame while the failed shot is being repeated.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "presentation/aiming/TrajectoryColors.h"
#include "presentation/aiming/TrajectoryProjector.h"

namespace platform {
class LineRenderer;
class SpriteRenderer;
}  // namespace platform

namespace kickabout {

class TrajectoryProjectorSimple : public platform::Component {
  KB_COMPONENT(TrajectoryProjectorSimple, platform::Component)

 public:
  static constexpr int maxGradientKeys = 2;

  platform::Ref<platform::LineRenderer> lineRenderer;
  platform::Ref<platform::SpriteRenderer> arrowHead;
  platform::Color colorStart{1, 1, 1, 1};
  platform::Color colorEnd{1, 1, 1, 1};
  /// The stored path (world positions) and how many of them are valid; 0 = no ghost.
  std::array<platform::Vector3, TrajectoryProjector::kMaxTrajectories> positions{};
  int positionsCount = 0;
  /// Simple scheme: only the first two points, drawn as an arrow. Read from the game profile.
  bool simple = false;
  std::array<TrajectoryColorKey, maxGradientKeys> colorKeys{};

  void Awake() override;
  void Start() override;

  void Show(bool show);
  bool isShown() const;
  void Reset() { positionsCount = 0; }
  /// Draws the stored positions; nothing when none are stored.
  void CreateTrajectory();

  static void Describe(platform::TypeBuilder<TrajectoryProjectorSimple>& t);
};

}  // namespace kickabout
