#pragma once
// A simulated body. Its colliders are the enabled colliders on its object and on children that
// have no closer body. The body's frame is its transform (position = centre of rotation).
//
// The plain fields below are settings; change them whenever you like, they take effect at the
// next physics step or at the next call on the body, whichever comes first. Velocities and
// forces go through the methods, which act on the live body. Drag works as
//     v <- v / (1 + drag * dt)   per step (angularDrag likewise for the spin),
// and the spin never exceeds maxAngularVelocity (rad/s).
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace platform {

namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
  Force = 0,           // N, spread over the next step
  Impulse = 1,         // N·s, at once
  VelocityChange = 2,  // m/s, at once, ignoring mass
  Acceleration = 5,    // m/s², over the next step, ignoring mass
};

class Rigidbody : public Component {
  KB_COMPONENT(Rigidbody, Component)

 public:
  static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7.0f;  // rad/s

  Rigidbody() = default;
  ~Rigidbody() override;

  float mass = 1.0f;         // kg, at least 1e-4
  float drag = 0.0f;         // 1/s
  float angularDrag = 0.05f; // 1/s
  bool useGravity = true;
  /// Moved only through its transform (or MovePosition/MoveRotation); pushes dynamic bodies.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = DEFAULT_MAX_ANGULAR_VELOCITY;

  Vector3 velocity() const;
  /// Replaces the velocity; set inside a contact hook it replaces the solver's response.
  void SetVelocity(Vector3 v);
  /// rad/s about world axes.
  Vector3 angularVelocity() const;
  /// Clamped to maxAngularVelocity.
  void SetAngularVelocity(Vector3 w);
  float speed() const { return velocity().Magnitude(); }

  Vector3 position() const;
  Quaternion rotation() const;
  /// Kinematic bodies move there during the next step (pushing what is in the way); dynamic
  /// bodies are placed there at once.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);
  Vector3 worldCenterOfMass() const { return position(); }
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A push away from `explosionPosition` of `explosionForce` times (1 - distance / radius),
  /// the distance measured to the body's position,
  /// nothing beyond the radius (radius 0: no fall-off). With ForceMode::Force it acts for one
  /// step. `upwardsModifier` lowers the apparent centre of the explosion to lift the body.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  static void Describe(TypeBuilder<Rigidbody>& t);

  // ---- for platform/physics only
  physics_detail::BodyRecord* record() const;
  void SetRecord(physics_detail::BodyRecord* rec, std::weak_ptr<void> worldAlive) {
    record_ = rec;
    worldAlive_ = std::move(worldAlive);
  }
  /// Values set while the body is not in the world, handed over when it joins.
  Vector3 pendingVelocity{}, pendingAngularVelocity{};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  physics_detail::BodyRecord* record_ = nullptr;
  std::weak_ptr<void> worldAlive_;
};

}  // namespace platform
