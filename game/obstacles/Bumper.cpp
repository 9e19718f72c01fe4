/*
 * Plays a sound for anything that enters the trigger, then pushes the body behind the collider
 * away from this object's position.
 */
#include "game/obstacles/Bumper.h"

#include "game/sound/AudioBox.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void Bumper::Describe(platform::TypeBuilder<Bumper>& t) {
  t.Field("strength", &Bumper::strength).Field("maxBallSpeed", &Bumper::maxBallSpeed);
}

void Bumper::OnTriggerEnter(platform::Collider& other) {
  AudioBox::Play(Sounds::Bumper, 1.0f, 1.0f);
  // A collider without a body gets the sound but no push.
  if (platform::Rigidbody* body = other.attachedRigidbody())
    body->AddExplosionForce(strength, transform().position(), BUMPER_RADIUS);
}

}  // namespace kickabout
