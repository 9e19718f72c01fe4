/*
 * Turns the object by a time-scaled step each frame, through the kinematic body that Awake found
 * or else through the transform, and starts or stops the sound once in Awake.
 */
#include "game/obstacles/Wheel.h"

#include "game/obstacles/ObstacleSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void Wheel::Describe(platform::TypeBuilder<Wheel>& t) {
  t.Field("rotationSpeed", &Wheel::rotationSpeed).Field("audioSource", &Wheel::audioSource);
}

void Wheel::Awake() {
  platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
  if (body && body->isKinematic) body_ = body;
  if (platform::AudioSource* s = audioSource.get()) {
    if (ObstacleAudioEnabled()) {
      s->loop = true;
      s->Play();
    } else {
      s->Stop();
    }
  }
}

void Wheel::Update() {
  // Negative z is clockwise: 25 degrees per second over 0.02 s gives -0.5 degrees.
  const float degrees = -rotationSpeed * platform::Time::deltaTime();
  const platform::Quaternion turn = platform::Quaternion::Euler({0, 0, degrees});
  // Checked again each frame, because the body may be gone or no longer kinematic since Awake.
  if (platform::Rigidbody* body = body_.get(); body && body->isKinematic) {
    body->MoveRotation(body->rotation() * turn);
  } else {
    transform().Rotate({0, 0, degrees}, true);
  }
}

}  // namespace kickabout
