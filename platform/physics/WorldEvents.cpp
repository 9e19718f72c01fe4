// Contact and trigger events: found from Bullet's manifolds after each step, compared with the
// previous step's pairs, and sent to the components of both sides in instance-id order.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldCore.h"

namespace platform::physics_detail {

namespace {
constexpr float CONTACT_OFFSET = 0.01f;  // m; points further apart do not touch
// These values travel as a plain int through Event::kind and Deliver, which picks the hook by
// them.
enum Kind { kEnter = 0, kStay = 1, kExit = 2 };

// False when no Runtime is current, so exits are still sent then.
bool Quitting() { return Runtime::HasCurrent() && Runtime::Current().isQuitting(); }
}  // namespace

// Refills samples with one entry per touching point. DispatchEvents relies on the final sort,
// because it reads all points of a pair as one unbroken run.
void WorldCore::GatherContacts() {
  samples.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points in a manifold while the shapes are merely close. A gap of 0.02 is
      // skipped here, while an overlap, which has a negative distance such as -0.005, passes.
      if (pt.getDistance() > CONTACT_OFFSET) continue;
      ColliderRecord* r0 = ResolveCollider(o0, pt.m_index0);
      ColliderRecord* r1 = ResolveCollider(o1, pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      // PairKey needs the smaller id first. Ids 12 and 7 give {7, 12} whichever body Bullet lists
      // first, so the pair is found again next step.
      bool zeroIsA = r0->id < r1->id;
      ColliderRecord* ra = zeroIsA ? r0 : r1;
      ColliderRecord* rb = zeroIsA ? r1 : r0;
      Sample s;
      s.key = {ra->id, rb->id};
      s.trigger = ra->trigger || rb->trigger;
      // Bullet's normal points from object 1 towards object 0.
      Vector3 n01 = FromBt(pt.m_normalWorldOnB);
      // Flipped when object 1 became A, so the stored normal points towards A in either case.
      s.normalTowardsA = zeroIsA ? n01 : -n01;
      s.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      s.separation = pt.getDistance();
      // Once the step is done, Bullet's own velocity already includes the collision response, so
      // the value kept in the body's record is used. A collider without a body counts as resting.
      s.velocityA = ra->body ? ra->body->preVelocity : Vector3{};
      s.velocityB = rb->body ? rb->body->preVelocity : Vector3{};
      samples.push_back(s);
    }
  }
  // Stable, so points with the same key keep the order in which the manifolds gave them.
  std::stable_sort(samples.begin(), samples.end(),
                   [](const Sample& x, const Sample& y) { return x.key < y.key; });
}

// Compares samples with pairs: a key only in samples is an enter, one in both is a stay, one only
// in pairs is an exit. The events are listed before any hook runs, because hooks can remove
// colliders and so change pairs through SendRemovalExits.
void WorldCore::DispatchEvents() {
  struct Event {
    PairKey key;
    int kind;
    bool trigger;
    size_t begin, end;
  };
  std::vector<Event> events;
  for (auto& [key, st] : pairs) st.seen = false;
  // Each pass takes one run [i, j) of equal keys. Keys P, P, Q give the runs [0, 2) and [2, 3),
  // hence two events.
  for (size_t i = 0; i < samples.size();) {
    size_t j = i;
    while (j < samples.size() && samples[j].key == samples[i].key) ++j;
    auto it = pairs.find(samples[i].key);
    int kind = kEnter;
    if (it != pairs.end()) {
      it->second.seen = true;
      kind = kStay;
    }
    events.push_back({samples[i].key, kind, samples[i].trigger, i, j});
    i = j;
  }
  // Exits have no points left, so their sample range is empty.
  for (auto& [key, st] : pairs)
    if (!st.seen) events.push_back({key, kExit, st.trigger, 0, 0});
  // Each key occurs once in the list, so the order is fully determined without a stable sort.
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });

  // While this is set, SendRemovalExits only queues its exits instead of calling hooks in the
  // middle of an event.
  dispatching = true;
  for (const Event& e : events) {
    auto it = pairs.find(e.key);
    auto ra = colliders.find(e.key.a);
    auto rb = colliders.find(e.key.b);
    // An earlier hook may have removed a collider, so both are looked up afresh for each event.
    if (ra == colliders.end() || rb == colliders.end()) {
      if (it != pairs.end()) pairs.erase(it);
      continue;
    }
    if (e.kind == kEnter) {
      if (it != pairs.end()) continue;
      // Stored before the hooks run, so that a collider removed inside its own enter hook still
      // finds the pair and gets an exit.
      pairs[e.key] = {e.trigger, true};
    } else {
      if (it == pairs.end()) continue;  // already ended by a removal
      // Erased before the hooks run, so a removal inside an exit hook cannot end the same pair
      // twice.
      if (e.kind == kExit) pairs.erase(it);
    }
    const Sample* b = samples.data() + e.begin;
    const Sample* en = samples.data() + e.end;
    // Both sides hear of the event even if a hook of the first removes something; exits that
    // such removals cause follow once the event is through.
    Side sa = SideOf(*ra->second), sb = SideOf(*rb->second);
    // Enter and stay report the velocities saved with the first point; exits keep the current ones
    // from SideOf.
    if (b != en) {
      sa.velocity = b->velocityA;
      sb.velocity = b->velocityB;
    }
    Deliver(e.kind, e.trigger, sa, sb, b, en, true);
    Deliver(e.kind, e.trigger, sb, sa, b, en, false);
    FlushQueuedExits();
  }
  dispatching = false;
}

WorldCore::Side WorldCore::SideOf(const ColliderRecord& rec) const {
  Side s;
  s.collider = rec.collider;
  if (rec.body) {
    s.body = rec.body->body;
    s.velocity = FromBt(rec.body->rb->getLinearVelocity());
  }
  return s;
}

// Ends the pairs that include this collider. Both records must still be in colliders, since the
// sides are captured here; otherwise the pair is erased without an exit.
void WorldCore::SendRemovalExits(int64_t id) {
  std::vector<QueuedExit> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.a == id || it->first.b == id) {
      auto ra = colliders.find(it->first.a);
      auto rb = colliders.find(it->first.b);
      if (ra != colliders.end() && rb != colliders.end())
        ended.push_back({it->second.trigger, SideOf(*ra->second), SideOf(*rb->second)});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  // The pairs are already erased by now; only the hooks are skipped.
  if (Quitting()) return;
  queuedExits.insert(queuedExits.end(), ended.begin(), ended.end());
  if (!dispatching) FlushQueuedExits();
}

void WorldCore::FlushQueuedExits() {
  // Each entry is copied and taken out before its hooks run. Those hooks may queue more exits or
  // enter this function again, and neither may send the same exit twice.
  while (!queuedExits.empty()) {
    QueuedExit q = queuedExits.front();
    queuedExits.erase(queuedExits.begin());
    Deliver(kExit, q.trigger, q.a, q.b, nullptr, nullptr, true);
    Deliver(kExit, q.trigger, q.b, q.a, nullptr, nullptr, false);
  }
}

// Runs the hooks of one side only; callers call it twice with the sides swapped. selfIsA tells
// which way the sample normals must be turned.
void WorldCore::Deliver(int kind, bool trigger, const Side& self, const Side& other,
                        const Sample* begin, const Sample* end, bool selfIsA) {
  Collider* selfCollider = self.collider.get();
  Collider* otherCollider = other.collider.get();
  if (!selfCollider || !otherCollider) return;


  Collision collision;
  if (!trigger) {
    // Velocity of the other side as seen from this one: self moving at 5 towards a resting wall
    // gives -5.
    collision.Set(otherCollider, other.body.get(), other.velocity - self.velocity);
    for (const Sample* s = begin; s != end; ++s) {
      collision.mutableContacts().push_back(
          {s->point, selfIsA ? s->normalTowardsA : -s->normalTowardsA, selfCollider, otherCollider,
           s->separation});
    }
  }

  std::vector<Ref<Component>> list;
  for (int target = 0; target < 2; ++target) {
    // The collider's object, then the body's object when that is another one.
    if (!self.collider) return;
    GameObject* go = &selfCollider->gameObject();
    if (target == 1) {
      Rigidbody* body = self.body.get();
      if (!body || &body->gameObject() == go) return;
      go = &body->gameObject();
    }
    if (!go->activeInHierarchy()) continue;
    list.clear();
    // Hooks may add or destroy components, so the loop walks a copied list of handles and not the
    // object's own list.
    for (const auto& c : go->components()) list.emplace_back(c.get());
    for (const Ref<Component>& ref : list) {
      Component* c = ref.get();
      if (!c || c->isDestroyPending() || !c->gameObject().activeInHierarchy()) continue;
      // A hook may have destroyed either collider (or the body); their pointers must not leak on.
      if (!self.collider || !other.collider || (other.body.get() != collision.rigidbody() && !trigger))
        return;
      if (trigger) {
        if (kind == kEnter) c->OnTriggerEnter(*otherCollider);
        else if (kind == kStay) c->OnTriggerStay(*otherCollider);
        else c->OnTriggerExit(*otherCollider);
      } else {
        if (kind == kEnter) c->OnCollisionEnter(collision);
        else if (kind == kStay) c->OnCollisionStay(collision);
        else c->OnCollisionExit(collision);
      }
    }
  }
}

}  // namespace platform::physics_detail
