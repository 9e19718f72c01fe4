#pragma once
// The hidden body that makes a locked course's padlock swing: a rigid body hanging on a hinge
// (about z, its anchor above the body), pushed sideways by Nudge() whenever the player changes
// course or tries to start a locked one. Before its first nudge it is held where it was placed;
// afterwards, while it still swings faster than kSettleSpeed, the hinge's motor as found at
// start brakes it and a small counter-force damps it, so it comes back to rest hanging down.
// PadLock copies this body's rotation onto the visible padlock on each physics step.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/JointMotor.h"

namespace platform {
class HingeJoint;
class Rigidbody;
}  // namespace platform

namespace kickabout {

class PadlockRotator : public platform::Component {
  KB_COMPONENT(PadlockRotator, platform::Component)

 public:
  /// Newtons along x of one nudge (with the current swing when it swings towards -x).
  static constexpr float kNudgePower = 425.0f;
  /// Newtons along x per rad/s of swing about z, against the swing.
  static constexpr float kDampingPerAngularSpeed = 1.75f;
  /// rad/s about z below which the swing is left to gravity and drag alone.
  static constexpr float kSettleSpeed = 0.25f;

  /// The hinge's motor as it was at start (the braking it applies while swinging).
  platform::JointMotor hingeMotor;
  /// It has been pushed at least once.
  bool nuged = false;

  void Nudge();
  /// The body's rotation (identity without a body).
  platform::Quaternion rotation() const;
  /// rad/s about world z (0 without a body).
  float angularSpeedZ() const;
  platform::Rigidbody* body() const { return body_.get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  static void Describe(platform::TypeBuilder<PadlockRotator>& t);

 private:
  platform::Ref<platform::Rigidbody> body_;
  platform::Ref<platform::HingeJoint> hinge_;
  platform::Vector3 restPosition_{};
  platform::Quaternion restRotation_ = platform::Quaternion::identity();
};

}  // namespace kickabout
