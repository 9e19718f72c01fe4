#pragma once
// A bumper: a trigger volume that kicks whatever enters it away from its centre. The push is a
// radial explosion force of `strength` (newtons at the centre, falling off linearly to nothing
// at BUMPER_RADIUS metres) acting for one physics step, so the speed it adds is
// strength × step time / mass. Put it on the object that carries the trigger collider.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Bumper : public platform::Component {
  KB_COMPONENT(Bumper, platform::Component)

 public:
  /// Reach of the push, metres from the bumper's position.
  static constexpr float BUMPER_RADIUS = 20.0f;

  float strength = 2.0f;
  /// Content value kept for the level files; the push does not cap speed.
  float maxBallSpeed = 50.0f;

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Bumper>& t);
};

}  // namespace kickabout
