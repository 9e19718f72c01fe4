#pragma once
// A water volume: a trigger box on this object. The surface (`waterLevel`) is the top of the
// box in world space. A ball that enters is handed to the ball's water rules
// (Ball::OnEnterWater), floats every physics step while inside (Ball::FloatInWater) and is let
// go when it leaves; entering splashes (effect and sound, louder the faster the ball).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class BoxCollider;
class ParticleSystem;
}  // namespace platform

namespace kickabout {

class Water : public platform::Component {
  KB_COMPONENT(Water, platform::Component)

 public:
  /// World y of the surface (set when created).
  float waterLevel = 0.0f;
  /// Template of the splash effect (content; "" for none).
  std::string splashTemplate;
  /// The trigger box (this object's BoxCollider when not set).
  platform::Ref<platform::BoxCollider> boxCollider;
  platform::Ref<platform::ParticleSystem> particleSplash;
  /// Volume of the splash: ball speed mapped from this range (m/s) to [0.2, 1].
  static constexpr float SPLASH_SLOW = 5.0f;
  static constexpr float SPLASH_FAST = 30.0f;

  /// Hides the splash effect.
  void Clear();
  /// The splash volume for a ball entering at `speed` m/s.
  static float SplashVolume(float speed);

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Water>& t);
};

}  // namespace kickabout
