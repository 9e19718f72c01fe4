#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform {

using physics_detail::ColliderRecord;

Collider::~Collider() {
  // Normally OnDisable has removed us; this covers teardown paths that skip it. No exit hooks
  // from here: the derived part of this collider is already gone.
  if (ColliderRecord* r = record()) r->core->RemoveCollider(*this, true);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center, NumberRange::Extent()).Field("material", &Collider::material);
}

ColliderRecord* Collider::record() const { return worldAlive_.expired() ? nullptr : record_; }

bool Collider::isRegistered() const { return record() != nullptr; }

Rigidbody* Collider::attachedRigidbody() const {
  ColliderRecord* r = record();
  return r && r->body ? r->body->body : nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
  isTrigger = trigger;
  NotifyShapeChanged();
}

void Collider::NotifyShapeChanged() {
  if (ColliderRecord* r = record()) r->core->ShapeChanged(*r);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (ColliderRecord* r = record()) r->core->RemoveCollider(*this);
}

}  // namespace platform
