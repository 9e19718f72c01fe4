#pragma once
// The runtime's physics module. It is added to the current Runtime the first time a body,
// collider or joint becomes enabled (or a setting is changed through Physics). Each fixed step
// it picks up transforms moved from outside, steps the simulation once with the step time,
// applies drag, the spin limit and freezes, writes poses back to the transforms, then sends
// contact and trigger hooks, ordered by the colliders' instance ids.
//
// Hooks go to every component of the collider's object, and of the body's object when that is
// another one, as long as the object is active (a disabled component hears them too, so it can
// switch itself on in response). Removing a collider (disabling it, deactivating
// or destroying its object) sends the exit hooks of its current contacts at once, exactly once.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class HingeJoint;
namespace physics_detail {
struct WorldCore;
}

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The current runtime's world, or nullptr when there is none yet (or no runtime).
  static PhysicsWorld* Find();
  /// The current runtime's world, added to it when missing. Needs a current runtime.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  void Shutdown() override;

  /// Hands transforms moved since the last step to the simulation now, so queries see them.
  void SyncTransforms();
  /// Steps run so far.
  int64_t stepCount() const;

  // Settings (see Physics.h).
  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  bool queriesHitTriggers = true;
  bool queriesHitBackfaces = false;
  float bounceThreshold() const;
  void SetBounceThreshold(float speed);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries (see Physics.h).
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
               uint32_t layerMask, QueryTriggerInteraction triggers);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                  float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
  int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                    uint32_t layerMask, QueryTriggerInteraction triggers);
  int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                 std::span<Collider*> results, uint32_t layerMask, QueryTriggerInteraction triggers);

  // ---- for the components of platform/physics
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  /// Expires with the world; components check it before touching their records.
  std::weak_ptr<void> aliveToken() const { return alive_; }
  physics_detail::WorldCore& core() { return *core_; }

 private:
  std::shared_ptr<char> alive_;
  std::unique_ptr<physics_detail::WorldCore> core_;
};

}  // namespace platform
