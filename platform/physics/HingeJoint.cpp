/*
 * Ties the hinge component to the physics world and lists its settings for the type system.
 * Enabling hands the joint to the world, creating the world if there is none yet; disabling or
 * destroying the component takes it out again. The reads in between go through record(), which
 * gives null once the world is gone, so they answer 0 or false.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform {

using physics_detail::JointRecord;

void JointMotor::Describe(RecordBuilder<JointMotor>& r) {
  r.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force).Field("freeSpin", &JointMotor::freeSpin);
}
void JointLimits::Describe(RecordBuilder<JointLimits>& r) {
  r.Field("min", &JointLimits::min).Field("max", &JointLimits::max);
}
void JointSpring::Describe(RecordBuilder<JointSpring>& r) {
  r.Field("spring", &JointSpring::spring).Field("damper", &JointSpring::damper).Field("targetPosition", &JointSpring::targetPosition);
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
  t.Field("connectedBody", &HingeJoint::connectedBody)
      .Field("anchor", &HingeJoint::anchor)
      .Field("axis", &HingeJoint::axis)
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("limits", &HingeJoint::limits)
      .Field("useMotor", &HingeJoint::useMotor)
      .Field("motor", &HingeJoint::motor)
      .Field("useSpring", &HingeJoint::useSpring)
      .Field("spring", &HingeJoint::spring)
      .Field("enableCollision", &HingeJoint::enableCollision);
}

HingeJoint::~HingeJoint() {
  if (JointRecord* r = record()) r->core->RemoveJoint(*this);
}

// The weak token expires when the world is destroyed, but record_ keeps its old value, so go
// through this method and do not read the pointer directly.
JointRecord* HingeJoint::record() const { return worldAlive_.expired() ? nullptr : record_; }

void HingeJoint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void HingeJoint::OnDisable() {
  if (JointRecord* r = record()) r->core->RemoveJoint(*this);
}

float HingeJoint::angle() const {
  JointRecord* r = record();
  return r ? r->core->JointAngle(*r) : 0.0f;
}

float HingeJoint::velocity() const {
  JointRecord* r = record();
  return r ? r->core->JointSpeed(*r) : 0.0f;
}

bool HingeJoint::isConnected() const {
  JointRecord* r = record();
  // A record can exist before the joint is made, so having one is not enough.
  return r && r->inWorld;
}

}  // namespace platform
