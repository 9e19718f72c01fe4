#pragma once
namespace platform {
template <class S>
class RecordBuilder;

/// Pulls a hinge towards `targetPosition` (degrees): torque = -spring·(angle - target) in
/// N·m per radian, minus damper·(angular speed) in N·m·s.
struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  float targetPosition = 0.0f;
  static void Describe(RecordBuilder<JointSpring>& r);
};

}  // namespace platform
