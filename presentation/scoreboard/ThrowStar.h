#pragma once
// One small star sprayed by a StarThrower: it leaves with a random speed (canvas units per
// second), falls under 500 units/s² and spins, and removes itself once far below the screen or
// once its image has been switched off (StarThrower::Reset).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace kickabout {

class ThrowStar : public platform::Component {
  KB_COMPONENT(ThrowStar, platform::Component)

 public:
  static constexpr float GRAVITY = 500.0f;  // canvas units per second²

  /// Canvas units per second.
  platform::Vector2 speed{};
  platform::Ref<platform::RectTransform> rcTransform;
  /// Degrees per second about the screen axis.
  float rotateSpeed = 0.0f;
  platform::Ref<platform::Image> image;
  /// Start offset from the throw position (drawn when the star is created).
  platform::Vector2 startOffset{};

  void Awake() override;
  void Update() override;
  /// Switches the image off; the star then removes itself.
  void Hide();

  static void Describe(platform::TypeBuilder<ThrowStar>& t);
};

}  // namespace kickabout
