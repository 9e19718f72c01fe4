#pragma once
// A turning wheel (paddles or a drum) that carries the ball along. Turns clockwise about its z
// axis at `rotationSpeed` degrees per second, every frame. With a kinematic body on this
// object the turn goes through the body, so the ball is pushed and carried by the moving
// surface; without one the transform is turned. Its looping sound starts when it is created,
// if sound is on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class AudioSource;
class Rigidbody;
}  // namespace platform

namespace kickabout {

class Wheel : public platform::Component {
  KB_COMPONENT(Wheel, platform::Component)

 public:
  float rotationSpeed = 25.0f;  // degrees per second, clockwise seen from the camera
  platform::Ref<platform::AudioSource> audioSource;

  void Awake() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<Wheel>& t);

 private:
  platform::Ref<platform::Rigidbody> body_;
};

}  // namespace kickabout
