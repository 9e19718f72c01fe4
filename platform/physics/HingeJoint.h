#pragma once
// Keeps the body on this object turning about one axis through `anchor`, relative to
// `connectedBody` or, when that is empty, to the world. The joint is made at the first physics
// step at which both bodies are in the world, and made again when connectedBody, anchor, axis or
// enableCollision change; the angle counts from the pose at that moment. When the connected
// body is destroyed the joint holds on to the world where it is. Positive angles and speeds turn
// right-handedly about `axis`.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/JointLimits.h"
#include "platform/physics/JointMotor.h"
#include "platform/physics/JointSpring.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct JointRecord;
}

class HingeJoint : public Component {
  KB_COMPONENT(HingeJoint, Component)

 public:
  ~HingeJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{};     // local space of this object
  Vector3 axis{1, 0, 0};  // local space of this object
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;
  bool useSpring = false;
  JointSpring spring;
  /// Whether the two joined bodies collide with each other.
  bool enableCollision = false;

  /// Degrees from the pose the joint was made in; 0 while the joint is not in the world.
  float angle() const;
  /// Degrees per second about the axis.
  float velocity() const;
  bool isConnected() const;

  static void Describe(TypeBuilder<HingeJoint>& t);

  // ---- for platform/physics only
  physics_detail::JointRecord* record() const;
  void SetRecord(physics_detail::JointRecord* rec, std::weak_ptr<void> worldAlive) {
    record_ = rec;
    worldAlive_ = std::move(worldAlive);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  physics_detail::JointRecord* record_ = nullptr;
  std::weak_ptr<void> worldAlive_;
};

}  // namespace platform
