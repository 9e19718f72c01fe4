#pragma once
// Inside of PhysicsWorld: the Bullet world and the records that tie components to Bullet
// objects. Only the .cpp files of platform/physics include this header.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Collider;
class Rigidbody;
class HingeJoint;
class PhysicsWorld;
}  // namespace platform

namespace platform::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct WorldCore;
struct BodyRecord;

/// Marks what a btCollisionObject's user pointer holds.
enum ObjectTag : int { kTagNone = 0, kTagBody = 1, kTagCollider = 2 };

struct ColliderRecord {
  WorldCore* core = nullptr;
  Collider* collider = nullptr;
  int64_t id = 0;
  std::unique_ptr<btTriangleMesh> mesh;        // triangle data of a static mesh shape
  std::unique_ptr<btTriangleInfoMap> edges;    // its inner edges, so balls roll over seams
  std::unique_ptr<btCollisionShape> shape;     // null: nothing to collide with (empty mesh)
  /// Own Bullet object: static solids and all triggers. Solids on a body live in its compound.
  std::unique_ptr<btCollisionObject> object;
  BodyRecord* body = nullptr;  // the body it moves with
  int childIndex = -1;         // index in the body's compound, -1 when not in it
  btTransform localPose = btTransform::getIdentity();  // relative to the body's frame
  uint64_t version = ~0ull;
  std::array<float, 8> key{};
  Vector3 scale{1, 1, 1};
  bool trigger = false;
  bool convexBuilt = false;
  bool removing = false;
  bool mobile = false;  // a static collider moved after it was made: kept out of the ray tree
  int layer = 0;
};

struct BodyRecord {
  WorldCore* core = nullptr;
  Rigidbody* body = nullptr;
  int64_t id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;    // attached solid colliders, registration order
  std::vector<ColliderRecord*> children;  // compound child index -> collider
  std::vector<ColliderRecord*> triggers;  // attached triggers
  uint64_t version = ~0ull;
  bool inWorld = false;
  bool direct = false;  // the single child's shape is the body's shape (no compound)
  // Settings as last handed to Bullet.
  float mass = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  int constraints = -1;
  int layer = 0;
  // State around one step.
  Vector3 preVelocity, preAngular;
  btVector3 prePosition;
  bool hasTarget = false;
  bool targetApplied = false;
  btTransform target;
};

struct JointRecord {
  WorldCore* core = nullptr;
  HingeJoint* joint = nullptr;
  int64_t id = 0;
  std::unique_ptr<btHingeConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;  // null: joined to the world
  bool inWorld = false;
  btVector3 axisInA{1, 0, 0};
  // What the constraint was made from; a change remakes it.
  const Rigidbody* builtConnected = nullptr;
  Vector3 builtAnchor, builtAxis;
  bool builtCollision = false;
};

struct PairKey {
  int64_t a = 0, b = 0;  // collider instance ids, a < b
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

/// Static colliders in a flat bounding-volume tree for ray casts, rebuilt when they change;
/// everything that moves is listed apart and tested box by box.
struct RayTree {
  struct Node {
    btVector3 lo, hi;
    int left = -1, right = -1;  // children, or -1 for a leaf
    const btCollisionObject* object = nullptr;
  };
  std::vector<Node> nodes;  // nodes[0] is the root
  std::vector<const btCollisionObject*> moving;
  bool dirty = true;
};

struct PairFilter final : btOverlapFilterCallback {
  WorldCore* core = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Bullet's world without its speculative contacts. Those stop a fast body short of a wall with
/// no bounce; without them Bullet's sweep only cuts the move short and keeps the velocity, so the
/// next step bounces with the full impact speed.
class SweptWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

struct WorldCore {
  explicit WorldCore(PhysicsWorld& owner);
  ~WorldCore();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<SweptWorld> world;
  PairFilter filter;

  std::map<int64_t, std::unique_ptr<BodyRecord>> bodies;
  std::map<int64_t, std::unique_ptr<ColliderRecord>> colliders;
  std::map<int64_t, std::unique_ptr<JointRecord>> joints;

  Vector3 gravity{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMatrix{};  // bit b of [a]: layers a and b collide
  int64_t steps = 0;
  bool treeDirty = false;  // static objects came or went: rebalance the broadphase tree
  RayTree rayTree;
  float lastDt = 0.02f;
  bool shutDown = false;

  // Contact state between steps.
  struct PairState {
    bool trigger = false;
    bool seen = false;
  };
  std::map<PairKey, PairState> pairs;
  struct Sample {
    PairKey key;
    bool trigger;
    Vector3 point, normalTowardsA;
    float separation;
    Vector3 velocityA, velocityB;
  };
  std::vector<Sample> samples;  // reused every step

  // ---- registration
  ColliderRecord* AddCollider(Collider& c);
  /// `silent`: from a destructor, where no hook may run any more.
  void RemoveCollider(Collider& c, bool silent = false);
  BodyRecord* AddBody(Rigidbody& body);
  /// `silent`: from a destructor; its colliders are left out of the world, not re-homed.
  void RemoveBody(Rigidbody& body, bool silent = false);
  void AddJoint(HingeJoint& j);
  void RemoveJoint(HingeJoint& j);
  void ShapeChanged(ColliderRecord& rec);

  // ---- bodies
  BodyRecord* FindOwnerBody(Collider& c) const;
  void Attach(ColliderRecord& rec, BodyRecord* body);
  void Detach(ColliderRecord& rec);
  void RebuildBody(BodyRecord& b);
  void BodyToWorld(BodyRecord& b);
  void BodyFromWorld(BodyRecord& b);
  void SyncBodySettings(BodyRecord& b);
  void TeleportBody(BodyRecord& b);
  btTransform BodyPoseFromTransform(const BodyRecord& b) const;
  void UpdateLocalPose(ColliderRecord& rec);
  void PlaceOwnObject(ColliderRecord& rec);
  void BuildShape(ColliderRecord& rec);
  void CleanPairs(btCollisionObject* obj);

  // ---- joints
  void TryBuildJoint(JointRecord& j);
  void DropJoint(JointRecord& j);
  void JointsToWorld(BodyRecord& b);
  void JointsFromWorld(BodyRecord& b);
  void SyncJoint(JointRecord& j, float dt);
  float JointAngle(JointRecord& j) const;
  float JointSpeed(const JointRecord& j) const;

  // ---- step
  void Step(float dt);
  void SyncBeforeStep(float dt);
  void SyncColliders();
  void SyncTransforms();
  void AfterStep(float dt);
  void GatherContacts();
  void DispatchEvents();
  /// One side of a pair as hooks see it; handles, so a hook that destroys things is noticed.
  struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
    Vector3 velocity;
  };
  Side SideOf(const ColliderRecord& rec) const;
  void SendRemovalExits(int64_t colliderId);
  void Deliver(int kind, bool trigger, const Side& self, const Side& other, const Sample* begin,
               const Sample* end, bool selfIsA);
  void FlushQueuedExits();
  struct QueuedExit {
    bool trigger;
    Side a, b;
  };
  std::vector<QueuedExit> queuedExits;  // exits of removals made inside hooks
  bool dispatching = false;

  // ---- lookups
  ColliderRecord* ResolveCollider(const btCollisionObject* obj, int childIndex) const;
  bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;
  bool PassesQuery(const ColliderRecord* rec, uint32_t mask, QueryTriggerInteraction q) const;
  void ApplyGravity(BodyRecord& b);
};

/// Ray-starting-inside checks and shared query helpers.
bool IsInsideConvex(const ColliderRecord& rec, const btVector3& point);

}  // namespace platform::physics_detail
