#pragma once
// One ripple on the water: after an optional delay it appears at the splash (shifted a little
// when delayed), then grows and fades until it is gone. Driven every frame; started by
// WaterRings.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class SpriteRenderer;
}

namespace kickabout {

class WaterRing : public platform::Component {
  KB_COMPONENT(WaterRing, platform::Component)

 public:
  enum class RingState { Idle = 0, Delay = 1, Enlarge = 2 };

  /// Largest random shift (metres, in x and in z) of a ring that appears after a delay.
  static constexpr float DELAYED_OFFSET = 0.75f;

  RingState state = RingState::Idle;
  /// Seconds left before the ring appears (in Delay).
  float timeBeforeAppear = 0.0f;
  platform::Vector3 scale{1, 1, 1};
  platform::Color color{1, 1, 1, 1};
  platform::Vector3 splashPosition{};
  /// The drawn ring (this object's SpriteRenderer when not set).
  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  /// Growth of the scale per second (drawn when the ring appears).
  float growSpeed = 0.5f;
  /// Alpha lost per second.
  float alphaSpeed = 0.225f;

  /// Starts the ring at `position`, visible at once when `delay` is 0.
  void StartRing(platform::Vector3 position, float delay);
  /// Hides the ring and makes it idle.
  void Hide();

  void Awake() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<WaterRing>& t);

 private:
  void Appear(platform::Vector3 position);
  void Apply();
};

}  // namespace kickabout
