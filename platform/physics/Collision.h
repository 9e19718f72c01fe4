#pragma once
// What a contact hook (OnCollisionEnter/Stay/Exit) receives about the other side. Valid during
// the hook only: keep Ref<> handles, not the pointers, if you need them later.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

class Collision {
 public:
  Collision() = default;

  /// The other collider.
  Collider* collider() const { return collider_; }
  /// The other collider's body, or nullptr when it is static.
  Rigidbody* rigidbody() const { return rigidbody_; }
  /// The other body's object, or the other collider's object when it has no body.
  GameObject* gameObject() const;
  Transform* transform() const;
  /// Velocity of the other side minus ours, at the start of the step in which the contact was
  /// found (so for a fresh contact it is the impact velocity, not the rebound).
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  /// Empty on exit.
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }

  // Filled by the physics world.
  void Set(Collider* other, Rigidbody* otherBody, Vector3 relativeVelocity) {
    collider_ = other;
    rigidbody_ = otherBody;
    relativeVelocity_ = relativeVelocity;
    contacts_.clear();
  }
  std::vector<ContactPoint>& mutableContacts() { return contacts_; }

 private:
  Collider* collider_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  Vector3 relativeVelocity_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace platform
