#pragma once
// Base of the collider components. A collider takes part in the simulation while it is enabled
// and its object is active. It belongs to the nearest enabled Rigidbody on its object or a
// parent; without one it is static (it may still be moved through its transform, at a cost).
// Triggers report overlaps (OnTrigger*) instead of pushing bodies apart.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRecord;
struct WorldCore;
}  // namespace physics_detail

class Collider : public Component {
  KB_COMPONENT(Collider, Component)

 public:
  ~Collider() override;

  bool isTrigger = false;
  /// Centre of the shape in the object's local space (scaled with the object).
  Vector3 center{};
  /// Read when contacts start; changing it affects contacts that begin afterwards.
  PhysicMaterial material;

  /// Changes trigger mode at once (the field alone is picked up at the next physics step).
  void SetIsTrigger(bool trigger);
  /// The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape, computed from the current transform.
  virtual Bounds bounds() const = 0;
  /// True while the collider is part of the physics world.
  bool isRegistered() const;

  static void Describe(TypeBuilder<Collider>& t);

  // ---- for platform/physics only
  physics_detail::ColliderRecord* record() const;
  void SetRecord(physics_detail::ColliderRecord* rec, std::weak_ptr<void> worldAlive) {
    record_ = rec;
    worldAlive_ = std::move(worldAlive);
  }
  /// Shape parameters folded into numbers; a change makes the world rebuild the shape.
  virtual void ShapeKey(float out[8]) const = 0;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  /// Call after changing shape fields so the world rebuilds the shape at once.
  void NotifyShapeChanged();

 private:
  physics_detail::ColliderRecord* record_ = nullptr;
  std::weak_ptr<void> worldAlive_;
};

}  // namespace platform
