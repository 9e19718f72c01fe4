/*
 * Forwards global physics calls to the world of the current runtime and copes with there being
 * none. Reads and queries look the world up without creating it and fall back to a default, a miss
 * or an empty result. Setters go through WorldForSettings, which creates the world on demand, so
 * that the value has somewhere to live. The accessors of Collision and RaycastHit sit here as
 * well, since they need the full component types.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
// Settings made before any runtime exists have nowhere to go; reads then give the defaults.
PhysicsWorld* WorldForSettings() {
  if (!Runtime::HasCurrent()) return nullptr;
  // Get() needs a current runtime and adds the world on first use, so a setting made before the
  // first body or collider is kept.
  return &PhysicsWorld::Get();
}
}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Stands in for a world that does not exist yet, so keep it equal to the value a new world
  // starts with; the same goes for the fallbacks in the other getters.
  return w ? w->gravity() : Vector3{0, -9.81f, 0};
}
void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* w = WorldForSettings()) w->SetGravity(g);
}
bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->queriesHitTriggers : true;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = WorldForSettings()) w->queriesHitTriggers = hit;
}
bool Physics::queriesHitBackfaces() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->queriesHitBackfaces : false;
}
void Physics::SetQueriesHitBackfaces(bool hit) {
  if (PhysicsWorld* w = WorldForSettings()) w->queriesHitBackfaces = hit;
}
float Physics::bounceThreshold() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->bounceThreshold() : 2.0f;
}
void Physics::SetBounceThreshold(float speed) {
  if (PhysicsWorld* w = WorldForSettings()) w->SetBounceThreshold(speed);
}
void Physics::SyncTransforms() {
  // Uses Find(), as without a world there is nothing to bring up to date.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = WorldForSettings()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->GetIgnoreLayerCollision(layerA, layerB) : false;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the lookup, so a miss or an absent world leaves nothing behind from an earlier
  // call.
  hit = RaycastHit{};
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Passing null for the hit asks only whether something was struck.
  return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}
int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}
int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                        Quaternion orientation, uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  // The world takes the orientation before the results, the reverse of this signature.
  return w ? w->OverlapBox(center, halfExtents, orientation, results, layerMask, triggers) : 0;
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out(64);
  int n = OverlapSphere(center, radius, std::span<Collider*>(out), layerMask, triggers);
  // Cuts off the null entries behind the colliders that were written; with 3 found, 61 of the 64
  // slots go.
  out.resize(static_cast<size_t>(n));
  return out;
}
bool Physics::CheckSphere(Vector3 center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
  // One slot is enough, because the count returned is that of colliders written, so any overlap
  // gives 1.
  Collider* one[1] = {nullptr};
  return OverlapSphere(center, radius, std::span<Collider*>(one), layerMask, triggers) > 0;
}

// ---- small result types

GameObject* Collision::gameObject() const {
  // The body comes first: a collider on a child object reports the object that carries the
  // Rigidbody, not the child.
  if (rigidbody_) return &rigidbody_->gameObject();
  return collider_ ? &collider_->gameObject() : nullptr;
}
Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? &go->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const {
  // Same preference as Collision::gameObject(): the moving body's transform, and the collider's
  // own only when it is static.
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

}  // namespace platform
