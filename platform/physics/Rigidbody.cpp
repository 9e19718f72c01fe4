/*
 * Connects a component to its Bullet body through a BodyRecord that belongs to the physics world.
 * Enabling registers the component with the world and disabling removes it. Calls that change the
 * body fetch the record through Live, which passes on changed settings first, while plain reads
 * use record and skip that step. With no record, velocities are kept in the pending fields, poses
 * come from the transform, and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform {

using physics_detail::BodyRecord;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Heaviest mass content may give a body, in kg: the inertia of a body as large as the world
// still fits a float with room for the solver's products.
constexpr double kMaxMass = 1.0e9;
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass, NumberRange::Between(0.0, kMaxMass))
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .Method("Sleep", &Rigidbody::Sleep)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::~Rigidbody() {
  // Normally OnDisable has removed us; this covers teardown paths that skip it.
  if (BodyRecord* r = record()) r->core->RemoveBody(*this, true);
}

// The raw pointer would dangle once the world is gone, so the world's token is checked before it
// is handed out. Null therefore means either no world or not registered.
BodyRecord* Rigidbody::record() const { return worldAlive_.expired() ? nullptr : record_; }

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (BodyRecord* r = record()) r->core->RemoveBody(*this);
}

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bad numbers would poison the whole simulation: refuse them with a message.
bool Reject(const Rigidbody& rb, const char* what, Vector3 v) {
  // True tells the caller to drop the value, so setters test this before they touch the body or
  // the pending fields.
  if (Finite(v)) return false;
  Log::Error("Rigidbody: '" + rb.name() + "': ignoring a non-finite " + what);
  return true;
}

// Settings fields changed since the last step reach Bullet before the body is touched.
BodyRecord* Live(const Rigidbody& rb) {
  // Syncing first means the kinematic flag, mass and axis factors that callers read next match the
  // public fields, even if those were assigned just before the call.
  BodyRecord* r = rb.record();
  if (r) r->core->SyncBodySettings(*r);
  return r;
}
// Bullet multiplies component by component: (3, 2, 0) with a linear factor of (1, 0, 1) gives (3,
// 0, 0). Needed wherever a velocity is set directly, because setLinearVelocity does not apply the
// factor itself.
btVector3 Masked(const BodyRecord& r, Vector3 v) { return ToBt(v) * r.rb->getLinearFactor(); }
}  // namespace

Vector3 Rigidbody::velocity() const {
  BodyRecord* r = record();
  return r ? FromBt(r->rb->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (Reject(*this, "velocity", v)) return;
  BodyRecord* r = Live(*this);
  if (!r) {
    pendingVelocity = v;
    return;
  }
  if (r->kinematic) return;
  r->rb->setLinearVelocity(Masked(*r, v));
  // A zero velocity does not wake a sleeping body; anything else must, or the body would stay put.
  if (v.SqrMagnitude() > 0) r->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  BodyRecord* r = record();
  return r ? FromBt(r->rb->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (Reject(*this, "angular velocity", w)) return;
  float limit = std::max(0.0f, maxAngularVelocity);
  float len = w.Magnitude();
  // Scales the length and keeps the axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0). A
  // negative limit counts as 0 and stops the spin. The division is safe from zero because len
  // exceeds a limit that is at least 0.
  if (len > limit) w = w * (limit / len);
  BodyRecord* r = Live(*this);
  if (!r) {
    pendingAngularVelocity = w;
    return;
  }
  if (r->kinematic) return;
  r->rb->setAngularVelocity(ToBt(w) * r->rb->getAngularFactor());
  if (w.SqrMagnitude() > 0) r->rb->activate(true);
}

Vector3 Rigidbody::position() const {
  BodyRecord* r = record();
  return r ? FromBt(r->rb->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  BodyRecord* r = record();
  return r ? FromBt(r->rb->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
  BodyRecord* r = Live(*this);
  if (r && r->kinematic) {
    // Starting from a target already waiting lets MovePosition and MoveRotation combine before a
    // step, in either order; starting from the current pose would discard the other call's half.
    btTransform t = r->hasTarget ? r->target : r->rb->getWorldTransform();
    t.setOrigin(ToBt(p));
    r->target = t;
    r->hasTarget = true;
    return;
  }
  transform().SetPosition(p);
  if (r) {
    // TeleportBody is given no pose, so the transform has to be set before it. Storing the version
    // afterwards marks this change as already handed over.
    r->core->TeleportBody(*r);
    r->version = transform().version();
  }
}

void Rigidbody::MoveRotation(Quaternion q) {
  BodyRecord* r = Live(*this);
  if (r && r->kinematic) {
    btTransform t = r->hasTarget ? r->target : r->rb->getWorldTransform();
    t.setRotation(ToBt(q.Normalized()));
    r->target = t;
    r->hasTarget = true;
    return;
  }
  transform().SetRotation(q);
  if (r) {
    r->core->TeleportBody(*r);
    r->version = transform().version();
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  BodyRecord* r = record();
  if (!r) return pendingVelocity;
  btVector3 rel = ToBt(worldPoint) - r->rb->getWorldTransform().getOrigin();
  // Adds the spin's share, angular velocity cross offset, to the linear velocity: a body at rest
  // spinning at (0, 2, 0) gives (0, 0, -2) at offset (1, 0, 0).
  return FromBt(r->rb->getVelocityInLocalPoint(rel));
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (Reject(*this, "force", f)) return;
  BodyRecord* r = Live(*this);
  if (!r || r->kinematic) return;
  btRigidBody& b = *r->rb;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    // Multiplying by mass cancels Bullet's later division: 10 m/s² on a 2 kg body is applied as 20
    // N.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f) * r->mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + Masked(*r, f)); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
  BodyRecord* r = Live(*this);
  if (!r || r->kinematic) return;
  btRigidBody& b = *r->rb;
  btVector3 rel = ToBt(worldPoint) - b.getWorldTransform().getOrigin();
  // An off-centre push equals the same push at the centre plus this torque; a point at the body's
  // origin gives no torque.
  btVector3 torque = rel.cross(ToBt(f));
  AddForce(f, mode);
  AddTorque(FromBt(torque), mode);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (Reject(*this, "torque", t)) return;
  BodyRecord* r = Live(*this);
  if (!r || r->kinematic) return;
  btRigidBody& b = *r->rb;
  btVector3 tau = ToBt(t);
  // Inertia about world axes, for the modes that ignore it.
  auto inertiaTimes = [&](const btVector3& a) {
    btMatrix3x3 inv = b.getInvInertiaTensorWorld();
    // A body with an axis that cannot turn has a singular inverse inertia, which cannot be
    // inverted, so no torque is applied.
    if (inv.determinant() == 0) return btVector3(0, 0, 0);
    return inv.inverse() * a;
  };
  switch (mode) {
    case ForceMode::Force: b.applyTorque(tau); break;
    case ForceMode::Acceleration: b.applyTorque(inertiaTimes(tau)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(tau); break;
    case ForceMode::VelocityChange: {
      // The factor is applied by hand because setAngularVelocity does not do it. The spin limit is
      // not enforced here but during the physics step.
      btVector3 w = b.getAngularVelocity() + tau * b.getAngularFactor();
      b.setAngularVelocity(w);
      break;
    }
  }
  b.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  Vector3 centre = position();
  Vector3 origin = explosionPosition - Vector3{0, upwardsModifier, 0};
  Vector3 d = centre - origin;
  // Fall-off uses the real explosion position, while the direction uses the lowered origin, so
  // upwardsModifier tilts the push without weakening it. At distance 4 with radius 10, a force of
  // 500 becomes 300.
  float dist = Vector3::Distance(centre, explosionPosition);
  if (explosionRadius > 0.0f && dist > explosionRadius) return;
  float falloff = explosionRadius > 0.0f ? 1.0f - dist / explosionRadius : 1.0f;
  // Within a micrometre of the origin there is no usable direction, so the push goes straight up.
  Vector3 dir = d.SqrMagnitude() > 1e-12f ? d.Normalized() : Vector3::up();
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
  BodyRecord* r = Live(*this);
  if (!r || r->kinematic) return;
  // Velocities are cleared first so that the body does not resume its old motion when it wakes.
  r->rb->setLinearVelocity(btVector3(0, 0, 0));
  r->rb->setAngularVelocity(btVector3(0, 0, 0));
  r->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (BodyRecord* r = Live(*this)) r->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
  BodyRecord* r = record();
  return r && !r->kinematic && r->rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
