// Registration of bodies, colliders and joints, and the fixed step.
#include "platform/physics/internal/WorldCore.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <iterator>
#include <cmath>

#include "platform/core/ContentLimits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform::physics_detail {

namespace {

// Points further apart than this (m) do not count as touching.
constexpr float CONTACT_OFFSET = 0.01f;
// Bodies slower than these for two seconds fall asleep (m/s, rad/s).
constexpr float SLEEP_LINEAR = 0.05f;
constexpr float SLEEP_ANGULAR = 0.05f;
// Floor for body masses. Bullet reads a mass of zero as immovable, so a dynamic body with mass 0
// or less gets this value instead.
constexpr float MIN_MASS = 1e-4f;
// Outer margin of boxes and hulls; boxes keep their full size (Bullet shrinks the core).
constexpr float BOX_MARGIN = 0.01f;

// Bullet calls this for every new contact point between objects flagged for it. The pair's
// bounce and friction follow our materials' combine modes instead of Bullet's products.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                    const btCollisionObjectWrapper* w1, int p1, int i1) {
  // BuildShape stores the record in each shape's user pointer, so that is asked first. A shape
  // without one falls back to the object's tag, and for a body the child index is range-checked
  // before it is used. Null means the side has no collider record.
  auto recOf = [](const btCollisionObjectWrapper* w, int index) -> const ColliderRecord* {
    if (auto* r = static_cast<const ColliderRecord*>(w->getCollisionShape()->getUserPointer()))
      return r;
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() == kTagCollider) return static_cast<const ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() == kTagBody) {
      auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
      if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(index)];
    }
    return nullptr;
  };
  // Contacts on the inner edges of a static mesh get the face normal, so nothing hops at seams.
  auto isMesh = [](const btCollisionObjectWrapper* w) {
    // Looks at the object's top-level shape, not the wrapper's, because during a mesh contact the
    // wrapper may hold a single triangle.
    return w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
  };
  if (isMesh(w1)) {
    btAdjustInternalEdgeContacts(cp, w1, w0, p1, i1);
  } else if (isMesh(w0)) {
    // Bullet's fix reads the mesh as the point's second side: turn the point around for it.
    auto flip = [](btManifoldPoint& p) {
      std::swap(p.m_localPointA, p.m_localPointB);
      std::swap(p.m_positionWorldOnA, p.m_positionWorldOnB);
      p.m_normalWorldOnB = -p.m_normalWorldOnB;
    };
    // The same swap runs before and after the call, so the point ends in its original orientation
    // but keeps the corrected normal.
    flip(cp);
    btAdjustInternalEdgeContacts(cp, w0, w1, p0, i0);
    flip(cp);
  }
  const ColliderRecord* a = recOf(w0, i0);
  const ColliderRecord* b = recOf(w1, i1);
  // When a side has no record, the values Bullet already put in the point stay as they are.
  if (a && b && a->collider && b->collider) {
    const PhysicMaterial& ma = a->collider->material;
    const PhysicMaterial& mb = b->collider->material;
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    cp.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine,
                                                    mb.dynamicFriction, mb.frictionCombine);
  }
  return true;
}

// Bullet's own pairwise combination, used where no contact callback runs (the speculative
// contacts that keep fast bodies from tunnelling): our materials and combine modes again.
const PhysicMaterial* MaterialOf(const btCollisionObject* o) {
  if (!o) return nullptr;  // Bullet asks with an empty side in its sweep of fast bodies
  const ColliderRecord* r = nullptr;
  if (o->getUserIndex() == kTagCollider) r = static_cast<const ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() == kTagBody) {
    auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    // There is no child index to go by here, so a body with several colliders answers with the
    // material of its first child.
    if (!b->children.empty()) r = b->children[0];
  }
  return r && r->collider ? &r->collider->material : nullptr;
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial* ma = MaterialOf(a);
  const PhysicMaterial* mb = MaterialOf(b);
  // Without two materials the result is Bullet's plain product of the objects' own values, or zero
  // when a side is null.
  if (!ma || !mb) return a && b ? a->getRestitution() * b->getRestitution() : 0.0f;
  return PhysicMaterial::Combine(ma->bounciness, ma->bounceCombine, mb->bounciness, mb->bounceCombine);
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial* ma = MaterialOf(a);
  const PhysicMaterial* mb = MaterialOf(b);
  if (!ma || !mb) return a && b ? a->getFriction() * b->getFriction() : 0.0f;
  return PhysicMaterial::Combine(ma->dynamicFriction, ma->frictionCombine, mb->dynamicFriction, mb->frictionCombine);
}

// The offset passes through the whole transform, scale included, but the resulting pose holds only
// rotation and position. Scale is baked into the shapes by BuildShape instead.
btTransform PoseOf(const Transform& t, Vector3 localOffset) {
  Vector3 p = t.TransformPoint(localOffset);
  return btTransform(ToBt(t.rotation()), ToBt(p));
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The second line of defence behind the content checks: Bullet's broadphase corrupts its trees
// on infinite or enormous boxes, so nothing beyond the world cube (docs/limits.md) goes in.
bool InsideWorld(float v) { return std::isfinite(v) && std::fabs(v) <= limits::kWorldExtent; }
bool InsideWorld(const btVector3& v) { return InsideWorld(v.x()) && InsideWorld(v.y()) && InsideWorld(v.z()); }
bool InsideWorld(Vector3 v) { return InsideWorld(v.x) && InsideWorld(v.y) && InsideWorld(v.z); }
// The position has to lie in the world cube, while the rotation only has to be finite. NaN fails
// in either part.
bool InsideWorld(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return InsideWorld(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// Bullet keeps the collision object in the proxy's client pointer. The decision itself is made in
// ShouldPair, which needs the layer matrix and the records.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return core->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// Each Bullet part takes pointers to the ones made before it, so the order of creation matters.
// The three callbacks set at the end are globals shared by every world in the process; they hold
// no world state and find what they need through the objects' user pointers.
WorldCore::WorldCore(PhysicsWorld& o) : owner(o) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<SweptWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(ToBt(gravity));
  // Only moving objects need their boxes refreshed; static ones are refreshed when moved.
  world->setForceUpdateAllAabbs(false);
  filter.core = this;
  world->getPairCache()->setOverlapFilterCallback(&filter);
  btContactSolverInfo& info = world->getSolverInfo();
  // Impacts slower than 2 m/s do not bounce, which lets resting objects come to rest instead of
  // jittering.
  info.m_restitutionVelocityThreshold = 2.0f;
  info.m_splitImpulse = 1;
  // Resolve every penetration without adding velocity, so bounces keep their exact height.
  info.m_splitImpulsePenetrationThreshold = 0.0f;
  // All bits set: at the start each layer collides with every layer.
  layerMatrix.fill(0xffffffffu);
  gContactAddedCallback = &OnContactAdded;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
}

// Takes things out in order of dependence: joints first because constraints refer to bodies, then
// collider objects, then bodies. Components that still exist lose their record pointer, so none is
// left pointing at a destroyed record. The flag set first makes a later Step return at once.
WorldCore::~WorldCore() {
  shutDown = true;
  for (auto& [id, j] : joints) {
    if (j->inWorld) world->removeConstraint(j->constraint.get());
    if (j->joint) j->joint->SetRecord(nullptr, {});
  }
  for (auto& [id, c] : colliders) {
    if (c->object) world->removeCollisionObject(c->object.get());
    if (c->collider) c->collider->SetRecord(nullptr, {});
  }
  for (auto& [id, b] : bodies) {
    if (b->inWorld) world->removeRigidBody(b->rb.get());
    if (b->body) b->body->SetRecord(nullptr, {});
  }
  joints.clear();
  bodies.clear();
  colliders.clear();
  // Destroyed here by hand, while the dispatcher, broadphase and solver it points to still exist.
  world.reset();
}

// ---------------------------------------------------------------- lookups

ColliderRecord* WorldCore::ResolveCollider(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kTagCollider) return static_cast<ColliderRecord*>(obj->getUserPointer());
  if (obj->getUserIndex() == kTagBody) {
    auto* b = static_cast<BodyRecord*>(obj->getUserPointer());
    if (b->children.empty()) return nullptr;
    // An index outside the list falls back to the first child. This covers a body that uses its
    // one child's shape directly, where there is no compound child to number.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return b->children[0];
    return b->children[static_cast<size_t>(childIndex)];
  }
  return nullptr;
}

// Decides whether two objects may touch at all. Objects without one of our tags never pair, nor do
// two parts of the same body. Then the layer matrix is read: for layers 3 and 5 that is bit 5 of
// row 3. Bullet may hand over the two in either order and only the first one's row is read, so the
// matrix must be kept symmetric.
bool WorldCore::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
  struct Info {
    int layer = 0;
    bool trigger = false;
    const BodyRecord* body = nullptr;
  };
  auto info = [](const btCollisionObject* o, Info& out) {
    if (o->getUserIndex() == kTagBody) {
      out.body = static_cast<const BodyRecord*>(o->getUserPointer());
      out.layer = out.body->layer;
      return true;
    }
    if (o->getUserIndex() == kTagCollider) {
      auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
      out.layer = c->layer;
      out.trigger = c->trigger;
      out.body = c->body;
      return true;
    }
    return false;
  };
  Info a, b;
  if (!info(o0, a) || !info(o1, b)) return false;
  if (a.body && a.body == b.body) return false;
  if (!(layerMatrix[static_cast<size_t>(a.layer & 31)] & (1u << (b.layer & 31)))) return false;
  // A trigger needs a body on at least one side, kinematic or not; two bodiless objects give no
  // trigger pair.
  if (a.trigger || b.trigger) return a.body || b.body;
  // Solids need at least one dynamic body. Kinematic against kinematic or against static has
  // nothing that a contact could push.
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// Reads the layer from the game object rather than from the record, so a layer change counts for
// queries before the next sync. The trigger flag does come from the record and changes with the
// next SyncColliders.
bool WorldCore::PassesQuery(const ColliderRecord* rec, uint32_t mask, QueryTriggerInteraction q) const {
  if (!rec || !rec->collider) return false;
  if (!(mask & (1u << (rec->collider->gameObject().layer() & 31)))) return false;
  if (rec->trigger) {
    bool hit = q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
    if (!hit) return false;
  }
  return true;
}

// Walks from the collider's own object up to the root and returns the nearest body that has a
// record. Bodies without one are passed over, so AddBody sets the record before it looks for
// colliders and RemoveBody clears it before it hands them on.
BodyRecord* WorldCore::FindOwnerBody(Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (BodyRecord* r = rb->record()) return r;
  }
  return nullptr;
}

// Frees what the pair cache holds for the pairs of this object. Null and objects outside the world
// are ignored; SyncColliders does pass null for a solid on a body, which has no object of its own.
void WorldCore::CleanPairs(btCollisionObject* obj) {
  if (obj && obj->getBroadphaseHandle())
    world->getPairCache()->cleanProxyFromPairs(obj->getBroadphaseHandle(), dispatcher.get());
}

// ---------------------------------------------------------------- shapes

void WorldCore::BuildShape(ColliderRecord& rec) {
  Collider& c = *rec.collider;
  // Key, trigger flag and scale are the snapshot that SyncColliders compares with the component.
  // They are stored before any early return, so a refused collider is reported once per change and
  // not again at every step.
  rec.collider->ShapeKey(rec.key.data());
  rec.trigger = c.isTrigger;
  rec.scale = c.transform().lossyScale();
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btTriangleInfoMap> edges;
  if (auto* s = dynamic_cast<SphereCollider*>(&c)) {
    // Bullet spheres have one radius, so the largest axis of the scale counts: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5. The floor keeps a zero radius from making an empty shape.
    shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(s->radius) * MaxAbs(rec.scale)));
  } else if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
    // Bullet takes half extents: size (2, 1, 1) at scale (1, -3, 1) gives (1, 1.5, 0.5).
    Vector3 half = Vector3::Scale(Abs(b->size), Abs(rec.scale)) * 0.5f;
    half = Vector3::Max(half, Vector3{1e-4f, 1e-4f, 1e-4f});
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // setMargin keeps the outer size: the margin lies inside the box.
    float smallest = std::min({half.x, half.y, half.z});
    // Thin boxes get a smaller margin, so that it never eats up the core: a smallest half extent
    // of 0.02 gives 0.005 instead of 0.01.
    box->setMargin(std::min(BOX_MARGIN, smallest * 0.25f));
    shape = std::move(box);
  } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
    int axis = std::clamp(cap->direction, 0, 2);
    Vector3 s = Abs(rec.scale);
    // The radius follows the larger of the two axes across the capsule, and the height follows the
    // axis along it.
    float radialScale = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::max(1e-4f, std::fabs(cap->radius) * radialScale);
    float h = std::fabs(cap->height) * s[axis];
    // Our height includes both caps, while Bullet wants just the straight part between them.
    // Radius 0.5 and height 2 along y at scale (1, 2, 1) give r 0.5, h 4 and a straight part of 3.
    // If the height is less than two radii the straight part is 0 and a sphere remains.
    float cyl = std::max(0.0f, h - 2.0f * r);
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
    else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cyl);
    else shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
  } else if (auto* m = dynamic_cast<MeshCollider*>(&c)) {
    for (const Vector3& v : m->vertices)
      if (!InsideWorld(Vector3::Scale(v, rec.scale))) {
        Log::Error("MeshCollider: '" + c.name() + "': a vertex lies beyond the world limit of " +
                   std::to_string(limits::kWorldExtent) + " m; the collider is left out of the simulation");
        // Shape first, then the edge and triangle data it points into.
        rec.shape.reset();
        rec.edges.reset();
        rec.mesh.reset();
        return;
      }
    // A mesh stays a triangle mesh only without a body or on a kinematic one, since Bullet's
    // triangle mesh shape is not made for bodies moved by forces. The owner may be set in the
    // record by the caller or has to be searched for, as in AddCollider, where the record has no
    // body yet. The result is kept in convexBuilt so that later changes of the body's kind can
    // tell which form was built.
    bool convex = m->convex || (rec.body && !rec.body->body->isKinematic) ||
                  (FindOwnerBody(c) && !FindOwnerBody(c)->body->isKinematic);
    rec.convexBuilt = convex;
    const size_t nv = m->vertices.size();
    if (convex) {
      if (nv >= 1) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds calculation, which is then done once for all points
        // below.
        for (const Vector3& v : m->vertices) hull->addPoint(ToBt(Vector3::Scale(v, rec.scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.0f);
        shape = std::move(hull);
      }
    } else {
      auto mesh = std::make_unique<btTriangleMesh>(true, false);
      // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
      for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
        int ia = m->triangles[i], ib = m->triangles[i + 1], ic = m->triangles[i + 2];
        auto ok = [nv](int k) { return k >= 0 && static_cast<size_t>(k) < nv; };
        if (!ok(ia) || !ok(ib) || !ok(ic)) {
          // Keep triangle numbering aligned with the collider's list: a degenerate stand-in.
          mesh->addTriangle(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0), false);
          continue;
        }
        mesh->addTriangle(ToBt(Vector3::Scale(m->vertices[static_cast<size_t>(ia)], rec.scale)),
                          ToBt(Vector3::Scale(m->vertices[static_cast<size_t>(ib)], rec.scale)),
                          ToBt(Vector3::Scale(m->vertices[static_cast<size_t>(ic)], rec.scale)), false);
      }
      // With no triangles there is nothing to build a tree over, and the collider stays without a
      // shape.
      if (mesh->getNumTriangles() > 0) {
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        bvh->setMargin(0.0f);
        edges = std::make_unique<btTriangleInfoMap>();
        // Fills the edge map and ties it to the shape. OnContactAdded uses it to correct normals
        // at seams, so the map has to live as long as the shape does.
        btGenerateInternalEdgeInfo(bvh.get(), edges.get());
        shape = std::move(bvh);
        // The tree shape reads the triangles in place and does not own them, so the record keeps
        // them alive next to it.
        triangles = std::move(mesh);
      }
    }
  }
  if (shape) {
    // Measured on the finished shape about its own origin, so this limits size alone; position is
    // checked when the collider is placed.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    if (!InsideWorld(lo) || !InsideWorld(hi)) {
      Log::Error("Collider: '" + c.name() + "': its size (scale included) goes beyond the world limit of " +
                 std::to_string(limits::kWorldExtent) + " m; the collider is left out of the simulation");
      shape.reset();
      edges.reset();
    }
  }
  // OnContactAdded gets from a shape to its collider this way. The record is held by a unique_ptr
  // in the map, so its address stays the same for as long as it exists.
  if (shape) shape->setUserPointer(&rec);
  // The old shape goes first: it points into the old triangle data.
  rec.shape = std::move(shape);
  rec.edges = std::move(edges);
  rec.mesh = std::move(triangles);
}

// Places a collider's own object (static solid or trigger) where its transform says.
void WorldCore::PlaceOwnObject(ColliderRecord& rec) {
  if (!rec.object) return;
  // Attach places the object before adding it to the world, when it has no broadphase handle yet.
  // The first placement therefore does not count as a move; any later one of a bodiless object
  // does.
  if (!rec.body && rec.object->getBroadphaseHandle() && !rec.mobile) {
    rec.mobile = true;  // it moves after all: test it apart from the ray tree from now on
    rayTree.dirty = true;
  }
  btTransform pose;
  // On a body in the world the simulated pose leads, so triggers follow what Bullet computed.
  // Otherwise the collider's own transform decides.
  if (rec.body && rec.body->inWorld)
    pose = rec.body->rb->getWorldTransform() * rec.localPose;
  else
    pose = PoseOf(rec.collider->transform(), rec.collider->center);
  if (!InsideWorld(pose)) {
    Log::Error("Collider: '" + rec.collider->name() + "': moved beyond the world limit of " +
               std::to_string(limits::kWorldExtent) + " m; it stays where it was");
    return;
  }
  rec.object->setWorldTransform(pose);
  rec.object->setInterpolationWorldTransform(pose);
  // The world does not refresh the boxes of resting objects by itself, so a moved one has to be
  // updated here or the broadphase would go on finding it at its old place.
  if (rec.object->getBroadphaseHandle()) world->updateSingleAabb(rec.object.get());
}

void WorldCore::UpdateLocalPose(ColliderRecord& rec) {
  if (!rec.body) return;
  // Both poses come from the transforms and not from Bullet, so they belong to the same moment. An
  // unrotated body at (1, 0, 0) with a collider centred at (3, 0, 0) gives an offset of (2, 0, 0).
  btTransform bodyPose = BodyPoseFromTransform(*rec.body);
  rec.localPose = bodyPose.inverse() * PoseOf(rec.collider->transform(), rec.collider->center);
}

// ---------------------------------------------------------------- colliders

ColliderRecord* WorldCore::AddCollider(Collider& c) {
  auto& slot = colliders[c.instanceId()];
  // Adding the same collider again returns the existing record unchanged.
  if (slot) return slot.get();
  slot = std::make_unique<ColliderRecord>();
  ColliderRecord& rec = *slot;
  rec.core = this;
  rec.collider = &c;
  rec.id = c.instanceId();
  rec.layer = c.gameObject().layer();
  c.SetRecord(&rec, owner.aliveToken());
  BuildShape(rec);
  // Noted after the build, so the next SyncColliders does not take the present pose for a change.
  rec.version = c.transform().version();
  Attach(rec, FindOwnerBody(c));
  return &rec;
}

// Puts a collider into the world: into its body's compound (solid on a body), or as an own
// object (static solid, or trigger).
void WorldCore::Attach(ColliderRecord& rec, BodyRecord* body) {
  rec.body = body;
  rec.childIndex = -1;
  // The local pose must be known before RebuildBody puts the shape into the compound.
  if (body) UpdateLocalPose(rec);
  if (body && !rec.trigger) {
    body->solids.push_back(&rec);
    RebuildBody(*body);
    return;
  }
  // Listed even when it has no shape, so that Detach and RemoveBody can find it later.
  if (body) body->triggers.push_back(&rec);
  if (!rec.shape) return;
  // PlaceOwnObject answers a bad pose by leaving the object where it was. A new object has no
  // earlier place, so it is kept out altogether.
  if (!body && !InsideWorld(PoseOf(rec.collider->transform(), rec.collider->center))) {
    Log::Error("Collider: '" + rec.collider->name() + "': placed beyond the world limit of " +
               std::to_string(limits::kWorldExtent) + " m; it is left out of the simulation");
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(rec.shape.get());
  obj->setUserIndex(kTagCollider);
  obj->setUserPointer(&rec);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Triggers are kinematic because they may be carried along by a body or moved by their
  // transform; the other objects made here are static solids.
  if (body || rec.trigger) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags |= btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  obj->setFriction(rec.collider->material.dynamicFriction);
  obj->setRestitution(rec.collider->material.bounciness);
  // Triggers stay awake so sleeping bodies inside keep reporting; static solids sleep.
  obj->setActivationState(rec.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  rec.object = std::move(obj);
  // Placed before it is added, so the broadphase starts with the right box.
  PlaceOwnObject(rec);
  world->addCollisionObject(rec.object.get());
  treeDirty = true;
  rayTree.dirty = true;
}

// Undoes Attach for both kinds of collider. Callers run it before they replace the shape, because
// the object or the body's compound still points at the old one.
void WorldCore::Detach(ColliderRecord& rec) {
  if (rec.object) {
    world->removeCollisionObject(rec.object.get());
    rec.object.reset();
    rayTree.dirty = true;
  }
  if (BodyRecord* b = rec.body) {
    auto drop = [&](std::vector<ColliderRecord*>& v) { v.erase(std::remove(v.begin(), v.end(), &rec), v.end()); };
    drop(b->triggers);
    // Looked up before the entry is dropped. Only a solid is part of the compound, so removing a
    // trigger needs no rebuild.
    bool wasSolid = std::find(b->solids.begin(), b->solids.end(), &rec) != b->solids.end();
    drop(b->solids);
    rec.body = nullptr;
    rec.childIndex = -1;
    if (wasSolid) RebuildBody(*b);
  }
}

void WorldCore::RemoveCollider(Collider& c, bool silent) {
  auto it = colliders.find(c.instanceId());
  if (it == colliders.end()) return;
  // An exit hook may remove this same collider again; the flag turns that inner call into a no-op.
  if (it->second->removing) return;
  it->second->removing = true;
  const int64_t id = it->second->id;
  // Exit hooks first, while both sides are still whole.
  if (silent) {
    // The touching pairs are forgotten without calling any hook.
    for (auto p = pairs.begin(); p != pairs.end();)
      p = (p->first.a == id || p->first.b == id) ? pairs.erase(p) : std::next(p);
  } else {
    SendRemovalExits(id);
  }
  // The hooks may have changed the map, so the earlier iterator is not used again.
  it = colliders.find(id);
  if (it == colliders.end()) return;
  Detach(*it->second);
  c.SetRecord(nullptr, {});
  colliders.erase(it);
}

// Rebuilds the collider from scratch: out of the world, new shape, back in under whichever body is
// now nearest. It adds and removes no map entries, so SyncColliders can call it while looping.
void WorldCore::ShapeChanged(ColliderRecord& rec) {
  Detach(rec);
  BodyRecord* body = FindOwnerBody(*rec.collider);
  rec.body = body;  // a mesh on a dynamic body builds as its hull
  BuildShape(rec);
  // Set just for BuildShape. Attach sets it again together with the body's lists.
  rec.body = nullptr;
  rec.version = rec.collider->transform().version();
  rec.layer = rec.collider->gameObject().layer();
  Attach(rec, body);
}

// ---------------------------------------------------------------- bodies

btTransform WorldCore::BodyPoseFromTransform(const BodyRecord& b) const {
  const Transform& t = b.body->transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

BodyRecord* WorldCore::AddBody(Rigidbody& body) {
  auto& slot = bodies[body.instanceId()];
  if (slot) return slot.get();
  slot = std::make_unique<BodyRecord>();
  BodyRecord& b = *slot;
  b.core = this;
  b.body = &body;
  b.id = body.instanceId();
  b.layer = body.gameObject().layer();
  b.compound = std::make_unique<btCompoundShape>(false, 0);
  // Mass and inertia are placeholders until RebuildBody sets the real ones. There is no motion
  // state, as poses are copied by hand before and after the step.
  btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
  // Bullet's damping stays off because AfterStep applies drag and angular drag itself; otherwise
  // bodies would be slowed twice.
  ci.m_linearDamping = 0;
  ci.m_angularDamping = 0;
  ci.m_linearSleepingThreshold = SLEEP_LINEAR;
  ci.m_angularSleepingThreshold = SLEEP_ANGULAR;
  b.rb = std::make_unique<btRigidBody>(ci);
  b.rb->setUserIndex(kTagBody);
  b.rb->setUserPointer(&b);
  b.rb->setFlags(b.rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  btTransform pose = BodyPoseFromTransform(b);
  if (!InsideWorld(pose)) {
    Log::Error("Rigidbody: '" + body.name() + "': starts beyond the world limit of " +
               std::to_string(limits::kWorldExtent) + " m (or not finite); it starts at the origin instead");
    pose = btTransform::getIdentity();
  }
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  b.version = body.transform().version();
  // From here on FindOwnerBody can see this body, which the loop below depends on.
  body.SetRecord(&b, owner.aliveToken());
  b.kinematic = body.isKinematic;

  // Adopt the registered colliders below that now have this body as their nearest one.
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    ColliderRecord* rec = c->record();
    if (!rec || FindOwnerBody(*c) != &b) continue;
    // Takes the collider from its former body, which is rebuilt without it, or removes its static
    // object.
    Detach(*rec);
    if (auto* m = dynamic_cast<MeshCollider*>(c); m && !m->convex) {
      rec->body = &b;  // lets BuildShape see the body: a dynamic mesh becomes its hull
      BuildShape(*rec);
      rec->body = nullptr;
    }
    Attach(*rec, &b);
  }
  // RemoveBody saves the velocities in these fields, so a body that is taken out and added again
  // goes on at its former speed.
  b.rb->setLinearVelocity(ToBt(body.pendingVelocity));
  b.rb->setAngularVelocity(ToBt(body.pendingAngularVelocity));
  // Needed even without any solid: this is the call that surely puts the body into the world with
  // its mass and flags.
  RebuildBody(b);
  return &b;
}

void WorldCore::RemoveBody(Rigidbody& body, bool silent) {
  auto it = bodies.find(body.instanceId());
  if (it == bodies.end()) return;
  BodyRecord& b = *it->second;
  // Saved first, so that AddBody can restore the motion later.
  body.pendingVelocity = FromBt(b.rb->getLinearVelocity());
  body.pendingAngularVelocity = FromBt(b.rb->getAngularVelocity());
  for (auto& [id, j] : joints)
    if (j->a == &b || j->b == &b) DropJoint(*j);
  BodyFromWorld(b);
  // A copy, because the lists of the body are emptied before the colliders find their new place.
  std::vector<ColliderRecord*> attached = b.solids;
  attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
  body.SetRecord(nullptr, {});  // FindOwnerBody must no longer see it
  for (ColliderRecord* rec : attached) {
    rec->body = nullptr;
    rec->childIndex = -1;
    if (rec->object) {
      world->removeCollisionObject(rec->object.get());
      rec->object.reset();
      rayTree.dirty = true;
    }
  }
  b.solids.clear();
  b.triggers.clear();
  b.children.clear();
  if (silent) attached.clear();  // the object is being torn down: its components may be gone
  for (ColliderRecord* rec : attached) {
    // A mesh built as a hull for this body may become a triangle mesh again now that the body is
    // gone.
    if (rec->convexBuilt && dynamic_cast<MeshCollider*>(rec->collider)) BuildShape(*rec);
    // The collider goes to the next body further up, or becomes a static object if there is none.
    Attach(*rec, FindOwnerBody(*rec->collider));
  }
  bodies.erase(it);
}

void WorldCore::BodyToWorld(BodyRecord& b) {
  if (b.inWorld) return;
  world->addRigidBody(b.rb.get());
  b.inWorld = true;
  rayTree.dirty = true;
  // Comes after addRigidBody, which can write the world's gravity into the body itself.
  ApplyGravity(b);
  JointsToWorld(b);
}

void WorldCore::BodyFromWorld(BodyRecord& b) {
  if (!b.inWorld) return;
  // Constraints leave before the body they refer to, the reverse of BodyToWorld.
  JointsFromWorld(b);
  world->removeRigidBody(b.rb.get());
  b.inWorld = false;
  rayTree.dirty = true;
}

void WorldCore::ApplyGravity(BodyRecord& b) {
  bool on = b.body->useGravity && !b.kinematic;
  // Remembers the component's setting, not whether gravity is in effect. Otherwise a kinematic
  // body with useGravity set would look changed to SyncBodySettings at every step.
  b.gravity = b.body->useGravity;
  int flags = b.rb->getFlags();
  b.rb->setFlags(on ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
  b.rb->setGravity(on ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Rebuilds the compound of a body from its solids, and its mass properties and flags.
void WorldCore::RebuildBody(BodyRecord& b) {
  // The body is out of the world during the whole rebuild, so Bullet keeps no pairs made for the
  // old shape, and BodyToWorld at the end adds it with the new flags.
  BodyFromWorld(b);
  Rigidbody& body = *b.body;
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
  b.children.clear();
  for (ColliderRecord* rec : b.solids) {
    // Solids without a shape keep -1 and are left out of children, so positions in children match
    // the compound's child numbers. Solids A, B without a shape, and C get 0, -1 and 1.
    rec->childIndex = -1;
    if (!rec->shape) continue;
    rec->childIndex = static_cast<int>(b.children.size());
    compound->addChildShape(rec->localPose, rec->shape.get());
    b.children.push_back(rec);
  }
  // A single centred child is used as the body's own shape: Bullet sweeps only convex bodies
  // between steps, and that is what keeps a fast ball from passing through thin walls.
  b.direct = b.children.size() == 1 && b.children[0]->localPose.getOrigin().length2() < 1e-12f &&
             b.children[0]->localPose.getBasis() == btMatrix3x3::getIdentity();
  // Done before b.compound is replaced below, as that destroys the old compound the body may still
  // point to.
  b.rb->setCollisionShape(b.direct ? b.children[0]->shape.get() : compound.get());
  // A rolling ball must only be pushed by what it touches: contacts that are merely near (the
  // next box's corner at a seam) would kick it up. Other bodies keep them, or they never settle.
  bool ball = b.direct && b.children[0]->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  b.rb->setContactProcessingThreshold(ball ? 0.0f : BT_LARGE_FLOAT);
  b.compound = std::move(compound);

  b.kinematic = body.isKinematic;
  // SyncBodySettings compares with the same floor applied, so a component mass of 0 does not cause
  // a rebuild at every step.
  b.mass = std::max(MIN_MASS, body.mass);
  b.constraints = static_cast<int>(body.constraints);
  int cflags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    b.rb->setCollisionFlags(cflags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass means the solver cannot move the body, and disabled deactivation keeps it awake.
    b.rb->setMassProps(0, btVector3(0, 0, 0));
    b.rb->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb->setCollisionFlags(cflags);
    btVector3 inertia(0, 0, 0);
    const float m = b.mass;
    if (b.children.empty()) {
      // With no shape to compute it from, inertia still has to be above zero for the body to turn:
      // 10 kg gives 1 on each axis.
      inertia = btVector3(m, m, m) * 0.1f;
    } else if (b.direct) {
      b.children[0]->shape->calculateLocalInertia(m, inertia);
    } else {
      // Children share the mass by the volume of their boxes; parallel axes about the origin.
      std::vector<float> vol(b.children.size());
      float total = 0;
      for (size_t i = 0; i < b.children.size(); ++i) {
        btVector3 lo, hi;
        b.children[i]->shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // The floor keeps flat shapes from making the total zero. Boxes of 1 and 3 cubic metres on
        // a body of 8 kg get 2 and 6 kg.
        vol[i] = std::max(1e-9f, e.x() * e.y() * e.z());
        total += vol[i];
      }
      for (size_t i = 0; i < b.children.size(); ++i) {
        float mi = m * vol[i] / total;
        btVector3 li;
        b.children[i]->shape->calculateLocalInertia(mi, li);
        const btTransform& lp = b.children[i]->localPose;
        const btMatrix3x3& r = lp.getBasis();
        btVector3 d = lp.getOrigin();
        for (int k = 0; k < 3; ++k) {
          // Diagonal of the child's inertia turned into the body's axes. The shift from the body's
          // origin is added next: 2 kg at (3, 0, 0) adds 0 about x and 18 about y and z. The sum
          // is kept as a diagonal, the form setMassProps takes.
          float rot = r[k][0] * r[k][0] * li.x() + r[k][1] * r[k][1] * li.y() + r[k][2] * r[k][2] * li.z();
          inertia[k] += rot + mi * (d.length2() - d[k] * d[k]);
        }
      }
    }
    b.rb->setMassProps(m, inertia);
    // Forced, because the ordinary setter does not leave the DISABLE_DEACTIVATION state that a
    // kinematic body was given.
    b.rb->forceActivationState(ACTIVE_TAG);
    b.rb->activate(true);
  }
  // The bits are those of RigidbodyConstraints. A value of 80 is 16 + 64: rotation about x and z
  // is frozen and the angular factor becomes (0, 1, 0).
  int c = b.constraints;
  b.rb->setLinearFactor(btVector3((c & 2) ? 0.f : 1.f, (c & 4) ? 0.f : 1.f, (c & 8) ? 0.f : 1.f));
  b.rb->setAngularFactor(btVector3((c & 16) ? 0.f : 1.f, (c & 32) ? 0.f : 1.f, (c & 64) ? 0.f : 1.f));
  b.rb->updateInertiaTensor();
  if (!b.children.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    float smallest = std::min({e.x(), e.y(), e.z()});
    // Fast small bodies (the ball) must not pass through thin walls between two steps.
    b.rb->setCcdMotionThreshold(smallest * 0.5f);
    // A ball 1 m wide is swept once it moves more than 0.5 m in a step, using a sphere of radius
    // 0.4 that stays inside it.
    b.rb->setCcdSweptSphereRadius(smallest * 0.4f);
  }
  BodyToWorld(b);
  // The body is back in the world by now, so its triggers take their place from its simulated
  // pose.
  for (ColliderRecord* rec : b.triggers) PlaceOwnObject(*rec);
}

// Applies changed settings fields of the component to Bullet.
void WorldCore::SyncBodySettings(BodyRecord& b) {
  Rigidbody& body = *b.body;
  if (body.isKinematic != b.kinematic || static_cast<int>(body.constraints) != b.constraints ||
      std::max(MIN_MASS, body.mass) != b.mass) {
    // Read before RebuildBody overwrites the stored kind.
    bool becameDynamic = b.kinematic && !body.isKinematic;
    btVector3 keepForce = b.rb->getTotalForce(), keepTorque = b.rb->getTotalTorque();
    // A body that changes between kinematic and dynamic starts its new kind at rest.
    if (b.kinematic != body.isKinematic) {
      b.rb->setLinearVelocity(btVector3(0, 0, 0));
      b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Mesh colliders turn into hulls (or back) with the body's kind; the body leaves the world
    // first, as its shape still points at the old ones.
    BodyFromWorld(b);
    for (ColliderRecord* rec : b.solids) {
      auto* m = dynamic_cast<MeshCollider*>(rec->collider);
      // Equal values mean the mesh was built for the other kind: a hull on a body that is now
      // kinematic, or triangles on one that is now dynamic.
      if (m && !m->convex && rec->convexBuilt == body.isKinematic) BuildShape(*rec);
    }
    RebuildBody(b);
    if (becameDynamic) {
      b.rb->applyCentralForce(keepForce);
      b.rb->applyTorque(keepTorque);
    }
  }
  if (body.useGravity != b.gravity) ApplyGravity(b);
  int layer = body.gameObject().layer();
  if (layer != b.layer) {
    b.layer = layer;
    CleanPairs(b.rb.get());
  }
}

void WorldCore::TeleportBody(BodyRecord& b) {
  btTransform pose = BodyPoseFromTransform(b);
  if (!InsideWorld(pose)) {
    Log::Error("Rigidbody: '" + b.body->name() + "': transform is not finite or lies beyond the world limit of " +
               std::to_string(limits::kWorldExtent) + " m; the body stays where it was");
    return;
  }
  b.rb->setWorldTransform(pose);
  // Bullet measures a kinematic body's velocity from its interpolation pose to its new one, so
  // that pose is left behind on purpose. A dynamic body gets both and jumps without gaining speed.
  if (!b.kinematic) b.rb->setInterpolationWorldTransform(pose);
  b.rb->activate(true);
  if (b.inWorld) world->updateSingleAabb(b.rb.get());
  for (ColliderRecord* rec : b.triggers) PlaceOwnObject(*rec);
}

// ---------------------------------------------------------------- step

void WorldCore::Step(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(dt > 0.0f) || shutDown) return;
  lastDt = dt;
  SyncBeforeStep(dt);
  // With zero substeps allowed, Bullet makes exactly one step of length dt and does not split or
  // save up time.
  world->stepSimulation(dt, 0, dt);
  ++steps;
  if (treeDirty) {
    // Incremental insertion leaves the tree lopsided; a top-down rebuild keeps ray casts cheap.
    broadphase->optimize();
    treeDirty = false;
  }
  // Results are written to the transforms before contacts are gathered and events sent, so hooks
  // see the final poses of this step.
  AfterStep(dt);
  GatherContacts();
  DispatchEvents();
}

// Brings Bullet up to date with the components. Bodies go first, because trigger poses depend on
// them, then colliders, and joints last, when bodies and shapes are settled.
void WorldCore::SyncBeforeStep(float dt) {
  for (auto& [id, bp] : bodies) {
    BodyRecord& b = *bp;
    SyncBodySettings(b);
    uint64_t v = b.body->transform().version();
    b.targetApplied = false;
    // A requested target wins over a changed transform. A dynamic body ignores it, and the request
    // is dropped below either way.
    if (b.hasTarget && b.kinematic) {
      // Bullet derives the kinematic velocity from the old and the new pose.
      b.rb->setWorldTransform(b.target);
      b.targetApplied = true;
    } else if (v != b.version) {
      TeleportBody(b);
    }
    b.hasTarget = false;
    // Noted even when TeleportBody refused the pose, so one bad transform is reported once and not
    // at every step.
    b.version = v;
    b.preVelocity = FromBt(b.rb->getLinearVelocity());
    b.preAngular = FromBt(b.rb->getAngularVelocity());
    // AfterStep returns to this position along frozen axes and when a body leaves the world.
    b.prePosition = b.rb->getWorldTransform().getOrigin();
  }
  SyncColliders();
  for (auto& [id, j] : joints) {
    TryBuildJoint(*j);
    SyncJoint(*j, dt);
  }
}

// Picks up what changed on colliders since the last look: shape fields, scale, parent, pose
// (for static colliders and those moved relative to their body), layer.
void WorldCore::SyncColliders() {
  for (auto& [id, cp] : colliders) {
    ColliderRecord& rec = *cp;
    Collider& c = *rec.collider;
    std::array<float, 8> key{};
    c.ShapeKey(key.data());
    // The key is compared at every look, so a field written directly on the component, without any
    // notice, is picked up too.
    if (key != rec.key || c.isTrigger != rec.trigger) {
      ShapeChanged(rec);
      continue;
    }
    uint64_t v = c.transform().version();
    // Scale, owner and pose are examined only when the transform has changed, in that order, since
    // the first two call for a full rebuild.
    if (v != rec.version) {
      rec.version = v;
      Vector3 s = c.transform().lossyScale();
      if (!(s == rec.scale)) {
        ShapeChanged(rec);
        continue;
      }
      if (FindOwnerBody(c) != rec.body) {
        ShapeChanged(rec);  // re-parented under another body, or out from under its own
        continue;
      }
      if (rec.body) {
        // Usually the body moved and took the collider along: nothing changed relative to it.
        btTransform before = rec.localPose;
        UpdateLocalPose(rec);
        // Ignores rounding noise: 1e-10 is a squared length, so offsets up to 0.00001 m do not
        // count. The absolute value of the dot product is taken because q and -q are the same
        // rotation.
        bool moved = (rec.localPose.getOrigin() - before.getOrigin()).length2() > 1e-10f ||
                     std::fabs(std::fabs(rec.localPose.getRotation().dot(before.getRotation())) - 1.0f) > 1e-6f;
        if (moved && rec.childIndex >= 0) {
          // With a single child its offset decides whether the body may use the shape directly, so
          // that choice has to be made anew. One child among several is just moved inside the
          // compound.
          if (rec.body->direct || rec.body->children.size() == 1) RebuildBody(*rec.body);
          else rec.body->compound->updateChildTransform(rec.childIndex, rec.localPose);
        }
      }
      // A solid on a body has no object of its own, and the call returns at once.
      PlaceOwnObject(rec);
    }
    int layer = c.gameObject().layer();
    if (layer != rec.layer) {
      rec.layer = layer;
      CleanPairs(rec.object.get());
    }
  }
}

// Brings moved transforms into Bullet without a step. Settings and joints wait for SyncBeforeStep,
// and a kinematic body with a target still pending is skipped so that its move is made in the
// step.
void WorldCore::SyncTransforms() {
  for (auto& [id, bp] : bodies) {
    BodyRecord& b = *bp;
    uint64_t v = b.body->transform().version();
    if (v == b.version || (b.hasTarget && b.kinematic)) continue;
    TeleportBody(b);
    b.version = v;
  }
  SyncColliders();
}

void WorldCore::AfterStep(float dt) {
  for (auto& [id, bp] : bodies) {
    BodyRecord& b = *bp;
    if (!b.inWorld) continue;
    Rigidbody& body = *b.body;
    if (b.kinematic) {
      // Without a target the transform was the source of the pose, so there is nothing to write
      // back.
      if (!b.targetApplied) continue;
      btTransform pose = b.rb->getWorldTransform();
      body.transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    } else {
      // A sleeping body has not moved; leaving its transform alone also keeps its version
      // unchanged.
      if (b.rb->getActivationState() == ISLAND_SLEEPING) continue;
      btVector3 v = b.rb->getLinearVelocity();
      btVector3 w = b.rb->getAngularVelocity();
      // Dividing can slow a body but never turn it round, however large the drag: 10 m/s with drag
      // 5 and dt 0.02 becomes 10 / 1.1, about 9.09.
      v /= (1.0f + std::max(0.0f, body.drag) * dt);
      w /= (1.0f + std::max(0.0f, body.angularDrag) * dt);
      float wl = w.length();
      float limit = std::max(0.0f, body.maxAngularVelocity);
      // The length is above a limit of at least zero here, so the division is sound; a limit of 0
      // stops all rotation.
      if (wl > limit) w *= limit / wl;
      btTransform pose = b.rb->getWorldTransform();
      btVector3 p = pose.getOrigin();
      const int c = b.constraints;
      for (int k = 0; k < 3; ++k) {
        // Shifting gives 2, 4, 8 for position and 16, 32, 64 for rotation on x, y, z. The position
        // is put back as well as the velocity, so corrections by the solver cannot creep in along
        // a frozen axis.
        if (c & (2 << k)) {
          v[k] = 0;
          p[k] = b.prePosition[k];
        }
        if (c & (16 << k)) w[k] = 0;
      }
      if (!InsideWorld(p) || !InsideWorld(v) || !InsideWorld(w)) {
        // Flung out of the world (or the solver blew up): stop it at its last sound pose.
        Log::Error("Rigidbody: '" + body.name() + "': left the world limit of " +
                   std::to_string(limits::kWorldExtent) + " m; it is stopped where it was");
        p = b.prePosition;
        pose = btTransform(b.rb->getInterpolationWorldTransform().getRotation(), p);
        // If even the earlier pose fails the check, the body goes to the origin without rotation.
        if (!InsideWorld(pose)) pose = btTransform::getIdentity();
        p = pose.getOrigin();
        v = btVector3(0, 0, 0);
        w = btVector3(0, 0, 0);
      }
      pose.setOrigin(p);
      b.rb->setWorldTransform(pose);
      b.rb->setLinearVelocity(v);
      b.rb->setAngularVelocity(w);
      body.transform().SetPositionAndRotation(FromBt(p), FromBt(pose.getRotation()));
    }
    // Records our own write to the transform. Otherwise the next SyncBeforeStep would take it for
    // a move from outside and teleport the body.
    b.version = body.transform().version();
    // The colliders moved along with the body, so their versions are brought up to date too and
    // SyncColliders has no work with them.
    for (ColliderRecord* rec : b.solids) rec->version = rec->collider->transform().version();
    for (ColliderRecord* rec : b.triggers) {
      rec->version = rec->collider->transform().version();
      PlaceOwnObject(*rec);
    }
  }
}

}  // namespace platform::physics_detail
