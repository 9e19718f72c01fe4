/*
 * Runs the physics body whose swing a PadLock copies. Start() records the rest pose and the
 * hinge's motor, and FixedUpdate() pins the body to that pose until Nudge() sets nuged. From then
 * on each physics step either brakes and damps the swing or, once it is slow enough, leaves the
 * body alone. nuged isn't cleared again here, so the pinning doesn't return.
 */
#include "menu/presentation/PadlockRotator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void PadlockRotator::Describe(platform::TypeBuilder<PadlockRotator>& t) {
  t.Method("Nudge", &PadlockRotator::Nudge);
}

void PadlockRotator::Awake() {
  body_ = GetComponent<platform::Rigidbody>();
  hinge_ = GetComponent<platform::HingeJoint>();
  if (!body_)
    platform::Log::Warning("PadlockRotator on '" + gameObject().name() +
                           "': no Rigidbody, it cannot swing");
}

void PadlockRotator::Start() {
  if (hinge_) hingeMotor = hinge_->motor;
  // Until this runs the rest pose is only the default, and pinning the body to it would move the
  // padlock away from its place.
  restPosition_ = transform().position();
  restRotation_ = transform().rotation();
}

void PadlockRotator::Nudge() {
  if (!body_) return;
  // The body hangs below its hinge, so a positive spin about z carries it towards +x; pushing the
  // same way adds to the swing. A body at rest is pushed towards +x.
  const float direction = body_->angularVelocity().z < 0.0f ? -1.0f : 1.0f;
  body_->WakeUp();
  body_->AddForce(platform::Vector3{direction * kNudgePower, 0, 0});
  nuged = true;
}

platform::Quaternion PadlockRotator::rotation() const {
  return body_ ? body_->rotation() : transform().rotation();
}

float PadlockRotator::angularSpeedZ() const { return body_ ? body_->angularVelocity().z : 0.0f; }

void PadlockRotator::FixedUpdate() {
  if (!body_) return;
  if (!nuged) {
    // Held where it was placed until the first push (gravity would otherwise settle it into
    // the joint's sag and the padlock would drift before anyone touched it).
    body_->MovePosition(restPosition_);
    body_->MoveRotation(restRotation_);
    body_->SetVelocity({});
    body_->SetAngularVelocity({});
    return;
  }
  const float spin = body_->angularVelocity().z;
  const bool swinging = std::fabs(spin) > kSettleSpeed;
  if (hinge_) {
    // The motor is off for a slow body, so it doesn't keep driving the hinge once the swing has
    // died down.
    hinge_->useMotor = swinging;
    if (swinging) {
      // Starts from the current motor so that only the three recorded values are replaced.
      platform::JointMotor motor = hinge_->motor;
      motor.targetVelocity = hingeMotor.targetVelocity;
      motor.freeSpin = hingeMotor.freeSpin;
      motor.force = hingeMotor.force;
      hinge_->motor = motor;
    }
  }
  // A spin of 2 rad/s gives -3.5 N along x, and a spin of -2 gives +3.5 N, so the force opposes
  // the swing either way.
  if (swinging) body_->AddForce(platform::Vector3{-kDampingPerAngularSpeed * spin, 0, 0});
}

}  // namespace kickabout
