/*
 * Runs the physics world of a runtime on top of Bullet and answers its scene queries. Settings,
 * stepping and registration pass through to WorldCore, which owns the Bullet world and the records
 * that components point to. Rays do not use Bullet's own world test: CastRay walks a tree of
 * static colliders, then a list of the other objects, and RayWalker feeds each hit to RayCallback.
 * Sphere casts and overlaps go through Bullet with callbacks of their own. All three callbacks
 * turn a Bullet object and child index into a collider with ResolveCollider and filter it with
 * PassesQuery.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::RayTree;
using physics_detail::ToBt;
using physics_detail::WorldCore;

// Components keep a weak pointer to alive_ beside their raw record pointer. Only the token's
// lifetime matters, not the character in it.
PhysicsWorld::PhysicsWorld() : alive_(std::make_shared<char>(0)) {
  core_ = std::make_unique<WorldCore>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  alive_.reset();  // components stop touching their records from here on
  core_.reset();
}

PhysicsWorld* PhysicsWorld::Find() {
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().GetSubsystem<PhysicsWorld>();
}

// Needs a current runtime, unlike Find(). The runtime owns the world it is given, so later calls
// return the same one.
PhysicsWorld& PhysicsWorld::Get() {
  Runtime& rt = Runtime::Current();
  if (auto* w = rt.GetSubsystem<PhysicsWorld>()) return *w;
  return rt.AddSubsystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::FixedStep(float dt) { core_->Step(dt); }

// Drops only the tracked pairs; bodies, colliders and their records stay until the destructor
// runs.
void PhysicsWorld::Shutdown() { core_->pairs.clear(); }

void PhysicsWorld::SyncTransforms() { core_->SyncTransforms(); }

int64_t PhysicsWorld::stepCount() const { return core_->steps; }

Vector3 PhysicsWorld::gravity() const { return core_->gravity; }

void PhysicsWorld::SetGravity(Vector3 g) {
  core_->gravity = g;
  core_->world->setGravity(ToBt(g));
  // Bullet's setGravity passes over sleeping bodies, so the new value is applied to every body
  // here. Waking them matters as well: a body at rest would otherwise hang where it is after
  // gravity changes.
  for (auto& [id, b] : core_->bodies) {
    core_->ApplyGravity(*b);
    b->rb->activate(true);
  }
}

float PhysicsWorld::bounceThreshold() const {
  return core_->world->getSolverInfo().m_restitutionVelocityThreshold;
}

void PhysicsWorld::SetBounceThreshold(float speed) {
  // Negative speeds become 0. So does NaN, because std::max keeps its first argument when the
  // comparison is false.
  core_->world->getSolverInfo().m_restitutionVelocityThreshold = std::max(0.0f, speed);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("Physics: IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) +
               " and " + std::to_string(layerB));
    return;
  }
  auto set = [&](int a, int b) {
    // A set bit means the two layers collide. Ignoring layers 3 and 5 clears bit 5 in row 3 and,
    // through the second call, bit 3 in row 5. Both rows must change together, since
    // GetIgnoreLayerCollision reads only one of them.
    uint32_t bit = 1u << b;
    auto& row = core_->layerMatrix[static_cast<size_t>(a)];
    row = ignore ? (row & ~bit) : (row | bit);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Pairs already found were filtered with the old matrix.
  btCollisionObjectArray& objs = core_->world->getCollisionObjectArray();
  // Dropping the cached pairs makes the broadphase find them again under the new matrix; without
  // this, objects already near each other would keep their old behaviour.
  for (int i = 0; i < objs.size(); ++i) core_->CleanPairs(objs[i]);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Layers outside 0..31 have no row or bit, so they count as not ignored. The check also keeps
  // the shift below within 32 bits.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !(core_->layerMatrix[static_cast<size_t>(layerA)] & (1u << layerB));
}

void PhysicsWorld::AddBody(Rigidbody& body) { core_->AddBody(body); }
void PhysicsWorld::RemoveBody(Rigidbody& body) { core_->RemoveBody(body); }
void PhysicsWorld::AddCollider(Collider& collider) { core_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { core_->RemoveCollider(collider); }
void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
  // A collider that is not registered has no shape in the world, so there is nothing to rebuild.
  if (ColliderRecord* rec = collider.record()) core_->ShapeChanged(*rec);
}
void PhysicsWorld::AddJoint(HingeJoint& joint) { core_->AddJoint(joint); }
void PhysicsWorld::RemoveJoint(HingeJoint& joint) { core_->RemoveJoint(joint); }

// ---------------------------------------------------------------- queries

namespace {

// Receives the hits of one ray, both from Bullet and from RayWalker's own sphere and box tests.
// With `all` unset it keeps the nearest hit and lowers m_closestHitFraction, which shortens the
// rest of the search. With `all` set the fraction stays at 1, so that farther colliders are still
// reached.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  const WorldCore* core = nullptr;
  uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  btVector3 from, to;
  float length = 0;
  std::vector<RaycastHit>* all = nullptr;  // null: nearest only
  RaycastHit best;
  int forcedChild = -1;  // compound child under test, when Bullet does not say

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound the child index identifies the collider, so the child set by RayWalker wins
    // over what Bullet passes.
    int index = forcedChild >= 0 ? forcedChild : (r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    ColliderRecord* rec = core->ResolveCollider(r.m_collisionObject, index);
    if (!core->PassesQuery(rec, mask, triggers)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A ray that starts inside a solid convex shape does not hit it.
    if (!rec->mesh && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
    // Fractions run from 0 at the origin to 1 at the end point: 0.3 of a 50 m ray is 15 m.
    hit.distance = r.m_hitFraction * length;
    hit.collider = rec->collider;
    hit.triangleIndex = rec->mesh ? index : -1;
    if (all) {
      // Keeps one entry per collider, the nearest. A mesh can be struck on several triangles, and
      // they need not arrive in order of distance.
      for (RaycastHit& h : *all) {
        if (h.collider == hit.collider) {
          if (hit.distance < h.distance) h = hit;
          return m_closestHitFraction;
        }
      }
      all->push_back(hit);
      return m_closestHitFraction;
    }
    // On a tie the earlier hit stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() tests this pointer, so Raycast would report a miss if it were left null.
    m_collisionObject = r.m_collisionObject;
    best = hit;
    return r.m_hitFraction;
  }
};

// Walks the broadphase along the ray. Spheres and boxes are hit analytically (Bullet's general
// convex cast is several times slower); other shapes go to Bullet's single-object test. Layers
// and triggers are filtered before any shape is tested.
struct RayWalker final : btBroadphaseRayCallback {
  RayCallback& cb;
  btTransform fromT, toT;

  // Reads the end points once, so cb.from and cb.to must be set before the walker is built. They
  // must also differ, or normalising the direction divides by zero; SetUpRay sees to both.
  // Bullet's single-object test takes the ray as two transforms, hence fromT and toT without
  // rotation.
  explicit RayWalker(RayCallback& c) : cb(c) {
    fromT.setIdentity();
    fromT.setOrigin(cb.from);
    toT.setIdentity();
    toT.setOrigin(cb.to);
    btVector3 dir = (cb.to - cb.from).normalized();
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
      m_signs[static_cast<size_t>(k)] = m_rayDirectionInverse[k] < 0.0f;
    }
    m_lambda_max = dir.dot(cb.to - cb.from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // A nearest hit at fraction 0 cannot be beaten, so no further object needs testing.
    if (!proxy || cb.m_closestHitFraction == 0.0f) return false;
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // This is Bullet's own group filter; layers and triggers are checked per collider in Test().
    if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& pose = obj->getWorldTransform();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      // Each child can belong to a different collider, so it is tested in its own world pose and
      // its index is passed along. An object with a single shape passes -1.
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(obj, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    } else {
      Test(obj, shape, pose, -1);
    }
    return true;
  }

  // Packs a hit found here into Bullet's result type, so that it passes through the same filter
  // and bookkeeping as Bullet's own hits. The child index travels in m_triangleIndex, and the
  // normal must already be in world space.
  void Report(const btCollisionObject* obj, int child, float fraction, const btVector3& normal) {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(obj, &info, normal, fraction);
    cb.addSingleResult(r, true);
  }

  void Test(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose, int child) {
    if (!cb.core->PassesQuery(cb.core->ResolveCollider(obj, child), cb.mask, cb.triggers)) return;
    const btVector3 d = cb.to - cb.from;
    // When collecting every collider, a near hit must not hide the ones behind it, so the whole
    // ray counts.
    const float limit = cb.all ? 1.0f : cb.m_closestHitFraction;
    switch (shape->getShapeType()) {
      case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape*>(shape)->getRadius();
        btVector3 m = cb.from - pose.getOrigin();
        float c = m.length2() - r * r;
        if (c <= 0.0f) return;  // starts inside
        // Solves |m + d*t| = r for t, with b as half the usual linear term. A ray from z = -5 to z
        // = 5 at a unit sphere in the origin has a = 100, b = -50, c = 24 and disc = 100, so t =
        // (50 - 10) / 100 = 0.4, which is z = -1.
        float a = d.length2(), b = m.dot(d);
        float disc = b * b - a * c;
        // The start is outside by now, so b >= 0 means the ray leads away from the centre; a
        // negative disc means it passes by.
        if (b >= 0.0f || disc < 0.0f) return;
        float t = (-b - std::sqrt(disc)) / a;
        if (t < 0.0f || t > limit) return;
        // The hit point lies exactly r from the centre, so dividing by r gives a unit normal.
        Report(obj, child, t, (m + d * t) / r);
        return;
      }
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // Moves the ray into the box's own space, where the faces line up with the axes. The
        // transpose undoes the rotation, and because lengths are kept, the fractions found here
        // hold for the world ray too.
        btVector3 o = pose.invXform(cb.from);
        btVector3 ld = pose.getBasis().transpose() * d;
        float tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
        int axis = -1;
        float sign = 0;
        for (int k = 0; k < 3; ++k) {
          // Parallel to this pair of faces: the ray misses if it starts outside them; otherwise
          // they set no limit, and the division is avoided.
          if (std::fabs(ld[k]) < 1e-12f) {
            if (o[k] < -h[k] || o[k] > h[k]) return;
            continue;
          }
          float inv = 1.0f / ld[k];
          // Fractions at which the ray crosses the two faces. With h = 1, o = -5 and ld = 10 they
          // are 0.4 and 0.6, entering through the negative face. With o = 5 and ld = -10 they come
          // out as 0.6 and 0.4, so they are swapped and the normal's sign turns positive.
          float t1 = (-h[k] - o[k]) * inv, t2 = (h[k] - o[k]) * inv;
          float s = -1.0f;
          if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
          }
          // The ray is inside the box only once it has entered all three slabs, so the last entry
          // gives both the hit fraction and the face.
          if (t1 > tmin) {
            tmin = t1;
            axis = k;
            sign = s;
          }
          tmax = std::min(tmax, t2);
          if (tmin > tmax) return;
        }
        if (axis < 0 || tmin < 0.0f || tmin > limit) return;  // tmin < 0: starts inside or behind
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        Report(obj, child, tmin, pose.getBasis() * n);
        return;
      }
      default:
        // Bullet sees only the child's shape and cannot tell which child it is, so the index is
        // left in the callback for addSingleResult. It has to be reset afterwards, or hits on the
        // next object would resolve to the wrong collider.
        cb.forcedChild = child;
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj), shape, pose, cb);
        cb.forcedChild = -1;
        return;
    }
  }
};

// Slab test of the ray against boxes, with the ray's end cut back to the nearest hit so far.
struct RaySlab {
  // Held by reference so that limit() sees each new nearest hit; a copy would never shorten the
  // ray.
  const RayCallback& cb;
  btVector3 from, d, inv;
  bool negative[3] = {false, false, false};
  bool flat[3] = {false, false, false};  // the ray does not move along this axis

  explicit RaySlab(const RayCallback& c) : cb(c), from(c.from), d(c.to - c.from) {
    for (int k = 0; k < 3; ++k) {
      flat[k] = d[k] == 0.0f;
      // The 0 is a placeholder that avoids dividing by zero; Entry() handles flat axes without
      // using it.
      inv[k] = flat[k] ? 0.0f : 1.0f / d[k];
      negative[k] = d[k] < 0.0f;
    }
  }
  float limit() const { return cb.all ? 1.0f : cb.m_closestHitFraction; }
  /// Entry fraction of the ray into the box, or false when it misses (or enters too late).
  bool Entry(const btVector3& lo, const btVector3& hi, float& t) const {
    // Starting at 0 gives a ray that begins inside the box an entry of 0. For a box from 2 to 4 on
    // x and a ray from 0 moving 10, entry is 0.2 and exit 0.4; with a nearest hit at 0.1 the end
    // is cut to 0.1 and the box is rejected.
    float t0 = 0.0f, t1 = limit();
    for (int k = 0; k < 3; ++k) {
      if (flat[k]) {
        if (from[k] < lo[k] || from[k] > hi[k]) return false;
        continue;
      }
      // The direction's sign decides which face is near, so the two fractions need no swap.
      float tn = ((negative[k] ? hi[k] : lo[k]) - from[k]) * inv[k];
      float tf = ((negative[k] ? lo[k] : hi[k]) - from[k]) * inv[k];
      t0 = tn > t0 ? tn : t0;
      t1 = tf < t1 ? tf : t1;
    }
    t = t0;
    return t0 <= t1;
  }
};

// Sorts the world's objects into a bounding box tree for static colliders and a plain list for the
// rest. The tree copies the boxes, so a change to a static collider's box must set the dirty flag,
// while boxes in the list are read afresh for each ray. Both hold raw object pointers, so adding
// or removing an object must set the flag as well.
void BuildRayTree(WorldCore& core) {
  RayTree& tree = core.rayTree;
  tree.nodes.clear();
  tree.moving.clear();
  struct Item {
    const btCollisionObject* obj;
    btVector3 lo, hi, centre;
  };
  std::vector<Item> items;
  const btCollisionObjectArray& objs = core.world->getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) {
    const btCollisionObject* o = objs[i];
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) continue;
    auto* rec = o->getUserIndex() == physics_detail::kTagCollider ? static_cast<const ColliderRecord*>(o->getUserPointer()) : nullptr;
    // Only a collider with no body that is not marked mobile goes into the tree; objects with
    // another tag end up in the list.
    if (rec && !rec->body && !rec->mobile)
      items.push_back({o, p->m_aabbMin, p->m_aabbMax, (p->m_aabbMin + p->m_aabbMax) * 0.5f});
    else
      tree.moving.push_back(o);
  }
  // Cleared before the early return, so a world without static colliders does not rebuild for
  // every ray.
  tree.dirty = false;
  if (items.empty()) return;
  // A binary tree with n leaves has 2n - 1 nodes, so this is enough for the whole build.
  tree.nodes.reserve(items.size() * 2);
  // Median split along the longest side of the centres' box.
  auto build = [&](auto& self, size_t begin, size_t end) -> int {
    // The node is added before its children, which puts the root at 0, where WalkRayTree starts.
    // It is addressed by index throughout, because the recursive calls append to the same vector.
    int index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    btVector3 lo = items[begin].lo, hi = items[begin].hi, clo = items[begin].centre, chi = clo;
    for (size_t i = begin + 1; i < end; ++i) {
      lo.setMin(items[i].lo);
      hi.setMax(items[i].hi);
      clo.setMin(items[i].centre);
      chi.setMax(items[i].centre);
    }
    tree.nodes[static_cast<size_t>(index)].lo = lo;
    tree.nodes[static_cast<size_t>(index)].hi = hi;
    if (end - begin == 1) {
      tree.nodes[static_cast<size_t>(index)].object = items[begin].obj;
      return index;
    }
    int axis = (chi - clo).maxAxis();
    // Splitting by count leaves neither half empty, even when all centres coincide, so the
    // recursion ends: 5 items become 2 and 3. nth_element only has to put the lower half first,
    // which is cheaper than a full sort.
    size_t mid = (begin + end) / 2;
    std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(begin), items.begin() + static_cast<std::ptrdiff_t>(mid),
                     items.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; });
    int left = self(self, begin, mid);
    int right = self(self, mid, end);
    tree.nodes[static_cast<size_t>(index)].left = left;
    tree.nodes[static_cast<size_t>(index)].right = right;
    return index;
  };
  build(build, 0, items.size());
}

// Nearest box first, skipping boxes that begin beyond the nearest hit so far.
void WalkRayTree(const RayTree& tree, const RaySlab& slab, RayWalker& walker) {
  if (tree.nodes.empty()) return;
  int stack[64];  // a median-split tree is at most log2(n) + 1 deep
  int top = 0;
  float t = 0;
  if (!slab.Entry(tree.nodes[0].lo, tree.nodes[0].hi, t)) return;
  stack[top++] = 0;
  while (top > 0) {
    const RayTree::Node& n = tree.nodes[static_cast<size_t>(stack[--top])];
    // Only leaves carry an object. The box was checked when the node was pushed and is not checked
    // again; if a nearer hit has turned up since, the hit tests reject the farther one.
    if (n.object) {
      walker.process(n.object->getBroadphaseHandle());
      continue;
    }
    const RayTree::Node& a = tree.nodes[static_cast<size_t>(n.left)];
    const RayTree::Node& b = tree.nodes[static_cast<size_t>(n.right)];
    float ta = 0, tb = 0;
    bool ha = slab.Entry(a.lo, a.hi, ta), hb = slab.Entry(b.lo, b.hi, tb);
    // Push the farther child first so the nearer one is taken next.
    if (ha && hb) {
      bool aFirst = ta <= tb;
      stack[top++] = aFirst ? n.right : n.left;
      stack[top++] = aFirst ? n.left : n.right;
    } else if (ha) {
      stack[top++] = n.left;
    } else if (hb) {
      stack[top++] = n.right;
    }
  }
}

void CastRay(WorldCore& core, RayCallback& cb) {
  // The rebuild waits until a ray needs it, so many changes between two rays cost one build.
  if (core.rayTree.dirty) BuildRayTree(core);
  RayWalker walker(cb);
  RaySlab slab(cb);
  // The tree goes first, so a hit on static geometry already shortens the ray when the list is
  // checked one by one.
  WalkRayTree(core.rayTree, slab, walker);
  for (const btCollisionObject* o : core.rayTree.moving) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    float t = 0;
    if (p && slab.Entry(p->m_aabbMin, p->m_aabbMax, t)) walker.process(p);
  }
}

// Keeps the first collider touched by a swept shape. Here `found`, not hasHit(), tells whether
// there was one.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const WorldCore* core = nullptr;
  uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  float length = 0;
  bool found = false;
  RaycastHit best;

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = core->ResolveCollider(r.m_hitCollisionObject, index);
    if (!core->PassesQuery(rec, mask, triggers)) return m_closestHitFraction;
    // The fraction starts at 1, so without `found` a first hit at the very end of the sweep would
    // be thrown away.
    if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    // Bullet gives this point in world space despite the member's name, so it is not transformed.
    best.point = FromBt(r.m_hitPointLocal);
    best.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
    // The fraction applies to the path of the centre, so this is the centre's travel and not the
    // distance to the hit point.
    best.distance = r.m_hitFraction * length;
    best.collider = rec->collider;
    best.triangleIndex = rec->mesh ? index : -1;
    return r.m_hitFraction;
  }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const WorldCore* core = nullptr;
  const btCollisionObject* probe = nullptr;
  uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  std::vector<Collider*> found;

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points where the shapes are close but still apart; a positive distance
    // is such a gap.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe can arrive on either side of the pair, and the child index has to come from the
    // same side as the object.
    bool zeroIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* obj = zeroIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = zeroIsProbe ? i1 : i0;
    ColliderRecord* rec = core->ResolveCollider(obj, index);
    if (!core->PassesQuery(rec, mask, triggers)) return 0;
    // A pair can yield several contact points, but each collider is listed once.
    if (std::find(found.begin(), found.end(), rec->collider) == found.end()) found.push_back(rec->collider);
    return 0;
  }
};

int OverlapWith(WorldCore& core, btCollisionShape& shape, const btTransform& pose,
                std::span<Collider*> results, uint32_t mask, QueryTriggerInteraction triggers) {
  // A temporary object that is never added to the world; the probe, its shape and the callback are
  // needed only until contactTest returns.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb;
  cb.core = &core;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  core.world->contactTest(&probe, cb);
  // Sorting before the cut makes the choice independent of the order in which Bullet reports: ids
  // 9, 4 and 7 with room for two give 4 and 7, and the result is 2.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  size_t n = std::min(cb.found.size(), results.size());
  std::copy_n(cb.found.begin(), n, results.begin());
  return static_cast<int>(n);
}

bool ValidRay(Vector3 direction, float& maxDistance) {
  // The comparison is negated so that a direction containing NaN fails it too. Directions shorter
  // than about 1e-6 are refused, as they cannot be normalised reliably.
  if (!(direction.SqrMagnitude() > 1e-12f) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
  // Changes the caller's value, so the end point and the hit distances use the same length.
  // Physics::kInfinity, 1e30, becomes 1e7 here.
  maxDistance = std::min(maxDistance, 1e7f);  // Bullet needs a finite end point
  return true;
}

}  // namespace

namespace {
// Fills the callback for a ray; false for a ray that cannot hit anything.
bool SetUpRay(RayCallback& cb, WorldCore& core, bool hitBackfaces, Vector3 origin, Vector3 direction,
              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  if (!ValidRay(direction, maxDistance)) return false;
  cb.core = &core;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.from = ToBt(origin);
  // A unit direction makes the ray exactly maxDistance long, which is what lets fraction * length
  // come out as a distance.
  cb.to = ToBt(origin + direction.Normalized() * maxDistance);
  cb.length = maxDistance;
  // Affects triangle tests only; spheres, boxes and other convex shapes are hit the same way with
  // or without it.
  if (!hitBackfaces) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  return true;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  RayCallback cb;
  if (!SetUpRay(cb, *core_, queriesHitBackfaces, origin, direction, maxDistance, layerMask, triggers))
    return false;
  CastRay(*core_, cb);
  if (!cb.hasHit()) return false;
  // Written only on a hit; on a miss the caller's struct keeps what it held.
  if (hit) *hit = cb.best;
  return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  // Cleared before the ray is checked, so an unusable ray also gives an empty list.
  out.clear();
  RayCallback cb;
  if (!SetUpRay(cb, *core_, queriesHitBackfaces, origin, direction, maxDistance, layerMask, triggers))
    return;
  // Must be set before the cast, as it switches the callback and both limits from nearest-only to
  // collecting.
  cb.all = &out;
  CastRay(*core_, cb);
  // Hits arrive in tree order and then list order; the stable sort keeps that order for equal
  // distances.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  // ValidRay may shorten maxDistance, so it has to run before the end point is computed. Zero,
  // negative and NaN radii fail the second test.
  if (!ValidRay(direction, maxDistance) || !(radius > 0.0f)) return false;
  Vector3 dir = direction.Normalized();
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
  SweepCallback cb;
  cb.core = core_.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.length = maxDistance;
  core_->world->convexSweepTest(&sphere, from, to, cb, 0.0f);
  if (!cb.found) return false;
  if (hit) *hit = cb.best;
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Also refuses a NaN radius, and skips the search when there is no room for a result.
  if (!(radius > 0.0f) || results.empty()) return 0;
  btSphereShape sphere(radius);
  return OverlapWith(*core_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results,
                     layerMask, triggers);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             std::span<Collider*> results, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  if (results.empty()) return 0;
  // Negative half extents are taken by size; a zero or NaN one fails the next test.
  Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  if (!(h.x > 0.0f && h.y > 0.0f && h.z > 0.0f)) return 0;
  btBoxShape box(ToBt(h));
  // Keeps the margin well inside thin boxes: a smallest half extent of 0.02 gives 0.005, while
  // from 0.04 upwards the cap of 0.01 applies.
  box.setMargin(std::min(0.01f, std::min({h.x, h.y, h.z}) * 0.25f));
  // Bullet expects a unit quaternion for a rotation, so the caller's orientation is normalised
  // first.
  return OverlapWith(*core_, box, btTransform(ToBt(orientation.Normalized()), ToBt(center)), results,
                     layerMask, triggers);
}

}  // namespace platform
