// Hinge joints on Bullet's btHingeConstraint; springs are our own torque.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform::physics_detail {

// The lookup creates an empty slot for a new id, so a filled slot means the joint is already
// registered and nothing more is done.
void WorldCore::AddJoint(HingeJoint& h) {
  auto& slot = joints[h.instanceId()];
  if (slot) return;
  slot = std::make_unique<JointRecord>();
  slot->core = this;
  slot->joint = &h;
  slot->id = h.instanceId();
  h.SetRecord(slot.get(), owner.aliveToken());
  if (!h.gameObject().GetComponent<Rigidbody>())
    Log::Warning("HingeJoint: '" + h.name() + "' has no Rigidbody on its object; it joins nothing until one is added");
  // Made at the next step, so fields set right after AddComponent are seen.
}

// The constraint goes first, then the component's pointer to the record, and only then the record
// itself, so nothing is left pointing at freed memory.
void WorldCore::RemoveJoint(HingeJoint& h) {
  auto it = joints.find(h.instanceId());
  if (it == joints.end()) return;
  DropJoint(*it->second);
  h.SetRecord(nullptr, {});
  joints.erase(it);
}

// Makes the constraint once both bodies are in the world. The pose at that moment is angle 0.
void WorldCore::TryBuildJoint(JointRecord& j) {
  HingeJoint& h = *j.joint;
  // An unchanged joint keeps its constraint. A changed one is remade below, and the pose at that
  // moment becomes its new angle 0.
  if (j.constraint) {
    if (j.builtConnected == h.connectedBody.get() && j.builtAnchor == h.anchor && j.builtAxis == h.axis &&
        j.builtCollision == h.enableCollision)
      return;
    DropJoint(j);
  }
  Rigidbody* own = h.gameObject().GetComponent<Rigidbody>();
  BodyRecord* a = own ? own->record() : nullptr;
  // Leaves the joint without a constraint; a later call tries again.
  if (!a || !a->inWorld) return;
  BodyRecord* b = nullptr;
  if (Rigidbody* other = h.connectedBody.get()) {
    b = other->record();
    // A connected body that is not ready, or is the joint's own body, builds nothing. Falling
    // through with b null would pin the joint to the world instead.
    if (!b || !b->inWorld || b == a) return;
  }
  Vector3 axis = h.axis.Normalized();
  // A normalized axis has squared length 1, so a value under 0.5 means there was no usable
  // direction.
  if (axis.SqrMagnitude() < 0.5f) axis = Vector3::right();
  // The body's transform carries no scale, so it is applied to the anchor here: anchor x 0.5 at
  // scale 2 becomes 1.0.
  btVector3 pivotA = ToBt(Vector3::Scale(h.anchor, h.transform().lossyScale()));
  btVector3 axisA = ToBt(axis);
  if (b) {
    const btTransform& poseA = a->rb->getWorldTransform();
    const btTransform& poseB = b->rb->getWorldTransform();
    // A's pivot and axis go through world space into B's frame, so both halves coincide at build
    // time and the joint starts without a pull.
    btVector3 pivotB = poseB.inverse() * (poseA * pivotA);
    btVector3 axisB = poseB.getBasis().transpose() * (poseA.getBasis() * axisA);
    j.constraint = std::make_unique<btHingeConstraint>(*a->rb, *b->rb, pivotA, pivotB, axisA, axisB, false);
  } else {
    j.constraint = std::make_unique<btHingeConstraint>(*a->rb, pivotA, axisA, false);
  }
  j.a = a;
  j.b = b;
  j.axisInA = axisA;
  j.builtConnected = h.connectedBody.get();
  j.builtAnchor = h.anchor;
  j.builtAxis = h.axis;
  j.builtCollision = h.enableCollision;
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  world->addConstraint(j.constraint.get(), !h.enableCollision);
  j.inWorld = true;
  SyncJoint(j, lastDt);
}

// Bullet holds only a raw pointer to the constraint, so it must leave the world before it is
// freed. Harmless on a joint that was never built.
void WorldCore::DropJoint(JointRecord& j) {
  if (j.inWorld) world->removeConstraint(j.constraint.get());
  j.inWorld = false;
  j.constraint.reset();
  j.a = j.b = nullptr;
}

// Puts back constraints that JointsFromWorld took out, once both bodies are in the world. The
// constraint object is the same one, so its angle 0 is kept.
void WorldCore::JointsToWorld(BodyRecord& body) {
  for (auto& [id, j] : joints) {
    if (!j->constraint || j->inWorld || (j->a != &body && j->b != &body)) continue;
    if (!j->a->inWorld || (j->b && !j->b->inWorld)) continue;
    world->addConstraint(j->constraint.get(), !j->joint->enableCollision);
    j->inWorld = true;
  }
}

void WorldCore::JointsFromWorld(BodyRecord& body) {
  for (auto& [id, j] : joints) {
    if (!j->inWorld || (j->a != &body && j->b != &body)) continue;
    world->removeConstraint(j->constraint.get());
    j->inWorld = false;
  }
}

float WorldCore::JointAngle(JointRecord& j) const {
  if (!j.constraint) return 0.0f;
  return j.constraint->getHingeAngle() * Mathf::Rad2Deg;
}

// Degrees per second about the hinge axis, relative to b if there is one. With a turning at 3
// rad/s and b at 1 rad/s about it, the result is 2 rad/s, about 114.6.
float WorldCore::JointSpeed(const JointRecord& j) const {
  if (!j.constraint) return 0.0f;
  btVector3 axisWorld = j.a->rb->getWorldTransform().getBasis() * j.axisInA;
  btVector3 w = j.a->rb->getAngularVelocity();
  if (j.b) w -= j.b->rb->getAngularVelocity();
  return w.dot(axisWorld) * Mathf::Rad2Deg;
}

void WorldCore::SyncJoint(JointRecord& j, float dt) {
  if (!j.constraint || !j.inWorld) return;
  HingeJoint& h = *j.joint;
  btHingeConstraint& c = *j.constraint;
  if (h.useLimits) {
    // Limits entered the wrong way round still work: 30 and -30 give the range -30 to 30.
    float lo = std::min(h.limits.min, h.limits.max) * Mathf::Deg2Rad;
    float hi = std::max(h.limits.min, h.limits.max) * Mathf::Deg2Rad;
    c.setLimit(lo, hi, 1.0f, 0.3f, 1.0f);
  } else {
    c.setLimit(1.0f, -1.0f);  // lower above upper: free
  }
  bool motorOn = h.useMotor && h.motor.force > 0.0f;
  float target = h.motor.targetVelocity;
  if (motorOn && h.motor.freeSpin) {
    // With a target of 90, a hinge at 120 switches the motor off, while one at -120 turns the
    // other way and keeps it on.
    float now = JointSpeed(j);
    // Free spin: the motor never brakes a hinge already turning faster in its direction.
    if (now * target > 0.0f && std::fabs(now) >= std::fabs(target)) motorOn = false;
  }
  // Bullet wants the largest impulse per step, not a torque: 10 over a step of 0.02 gives 0.2.
  c.enableAngularMotor(motorOn, target * Mathf::Deg2Rad, h.motor.force * dt);
  if (motorOn) {
    // A sleeping body would not respond to the motor.
    j.a->rb->activate(true);
    if (j.b) j.b->rb->activate(true);
  }
  if (h.useSpring && (h.spring.spring != 0.0f || h.spring.damper != 0.0f)) {
    float angle = JointAngle(j) * Mathf::Deg2Rad;
    float speed = JointSpeed(j) * Mathf::Deg2Rad;
    // Computed in radians: spring 10, damper 0, target 0 and an angle of 90 degrees give -10 *
    // 1.571, about -15.7. Bullet clears applied torques after stepping, so this has to be added
    // anew for each step.
    float torque = -h.spring.spring * (angle - h.spring.targetPosition * Mathf::Deg2Rad) -
                   h.spring.damper * speed;
    btVector3 axisWorld = j.a->rb->getWorldTransform().getBasis() * j.axisInA;
    j.a->rb->applyTorque(axisWorld * torque);
    j.a->rb->activate(true);
    if (j.b) {
      // The equal and opposite torque keeps the spring from adding net spin to the two bodies.
      j.b->rb->applyTorque(-axisWorld * torque);
      j.b->rb->activate(true);
    }
  }
}

}  // namespace platform::physics_detail
