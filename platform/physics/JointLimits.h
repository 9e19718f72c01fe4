#pragma once
namespace platform {
template <class S>
class RecordBuilder;

/// Allowed hinge angles in degrees, relative to the pose at which the joint was made.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
  static void Describe(RecordBuilder<JointLimits>& r);
};

}  // namespace platform
