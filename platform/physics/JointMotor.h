#pragma once
namespace platform {
template <class S>
class RecordBuilder;

/// Drives a hinge towards `targetVelocity` (degrees per second) with at most `force` (N·m).
/// With `freeSpin` the motor only speeds the hinge up, never brakes it.
struct JointMotor {
  float targetVelocity = 0.0f;
  float force = 0.0f;
  bool freeSpin = false;
  static void Describe(RecordBuilder<JointMotor>& r);
};

}  // namespace platform
