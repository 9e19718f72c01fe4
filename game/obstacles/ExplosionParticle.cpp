/*
 * Lets one debris body be thrown again and again. Explode shows it, places it and clears its old
 * motion before applying the new force, while Hide stops it and switches it off.
 */
#include "game/obstacles/ExplosionParticle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void ExplosionParticle::Describe(platform::TypeBuilder<ExplosionParticle>& t) {
  t.Field("rigidbody", &ExplosionParticle::rigidbody);
}

void ExplosionParticle::Awake() {
  if (!rigidbody) rigidbody = GetComponent<platform::Rigidbody>();
}

void ExplosionParticle::Explode(platform::Vector3 position, platform::Vector3 force) {
  if (!rigidbody) rigidbody = GetComponent<platform::Rigidbody>();
  gameObject().SetActive(true);
  transform().SetPosition(position);
  // The pool may hand over a piece still flying from an earlier blast, so both velocities are
  // zeroed before the force is added; otherwise the old motion would add to the throw.
  if (platform::Rigidbody* body = rigidbody.get()) {
    body->isKinematic = false;
    body->MovePosition(position);
    body->SetVelocity(platform::Vector3::zero());
    body->SetAngularVelocity(platform::Vector3::zero());
    body->AddForce(force);
  }
}

void ExplosionParticle::Hide() {
  if (platform::Rigidbody* body = rigidbody.get()) {
    body->SetVelocity(platform::Vector3::zero());
    body->SetAngularVelocity(platform::Vector3::zero());
  }
  gameObject().SetActive(false);
}

}  // namespace kickabout
