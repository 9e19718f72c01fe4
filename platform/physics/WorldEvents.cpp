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
enum Kind { kEnter = 0, kStay = 1, kExit = 2 };

bool Quitting() { return Runtime::HasCurrent() && Runtime::Current().isQuitting(); }
}  // namespace

void WorldCore::GatherContacts() {
  samples.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > CONTACT_OFFSET) continue;
      ColliderRecord* r0 = ResolveCollider(o0, pt.m_index0);
      ColliderRecord* r1 = ResolveCollider(o1, pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      bool zeroIsA = r0->id < r1->id;
      ColliderRecord* ra = zeroIsA ? r0 : r1;
      ColliderRecord* rb = zeroIsA ? r1 : r0;
      Sample s;
      s.key = {ra->id, rb->id};
      s.trigger = ra->trigger || rb->trigger;
      // Bullet's normal points from object 1 towards object 0.
      Vector3 n01 = FromBt(pt.m_normalWorldOnB);
      s.normalTowardsA = zeroIsA ? n01 : -n01;
      s.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      s.separation = pt.getDistance();
      s.velocityA = ra->body ? ra->body->preVelocity : Vector3{};
      s.velocityB = rb->body ? rb->body->preVelocity : Vector3{};
      samples.push_back(s);
    }
  }
  std::stable_sort(samples.begin(), samples.end(),
                   [](const Sample& x, const Sample& y) { return x.key < y.key; });
}

void WorldCore::DispatchEvents() {
  struct Event {
    PairKey key;
    int kind;
    bool trigger;
    size_t begin, end;
  };
  std::vector<Event> events;
  for (auto& [key, st] : pairs) st.seen = false;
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
  for (auto& [key, st] : pairs)
    if (!st.seen) events.push_back({key, kExit, st.trigger, 0, 0});
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });

  for (const Event& e : events) {
    auto it = pairs.find(e.key);
    if (e.kind == kEnter) {
      if (it != pairs.end()) continue;
      if (!colliders.count(e.key.a) || !colliders.count(e.key.b)) continue;
      pairs[e.key] = {e.trigger, true};
    } else {
      if (it == pairs.end()) continue;  // already ended by a removal
      if (e.kind == kExit) pairs.erase(it);
    }
    const Sample* b = samples.data() + e.begin;
    const Sample* en = samples.data() + e.end;
    Deliver(e.kind, e.trigger, e.key.a, e.key.b, b, en, true);
    if (e.kind != kExit && !pairs.count(e.key)) continue;
    Deliver(e.kind, e.trigger, e.key.b, e.key.a, b, en, false);
  }
}

void WorldCore::SendRemovalExits(int64_t id) {
  std::vector<std::pair<PairKey, bool>> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.a == id || it->first.b == id) {
      ended.emplace_back(it->first, it->second.trigger);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  if (Quitting()) return;
  for (const auto& [key, trigger] : ended) {
    Deliver(kExit, trigger, key.a, key.b, nullptr, nullptr, true);
    Deliver(kExit, trigger, key.b, key.a, nullptr, nullptr, false);
  }
}

void WorldCore::Deliver(int kind, bool trigger, int64_t selfId, int64_t otherId,
                        const Sample* begin, const Sample* end, bool selfIsA) {
  auto selfIt = colliders.find(selfId);
  auto otherIt = colliders.find(otherId);
  if (selfIt == colliders.end() || otherIt == colliders.end()) return;
  ColliderRecord& self = *selfIt->second;
  ColliderRecord& other = *otherIt->second;
  Collider* selfCollider = self.collider;
  Collider* otherCollider = other.collider;

  GameObject* targets[2] = {&selfCollider->gameObject(), nullptr};
  if (self.body && &self.body->body->gameObject() != targets[0]) targets[1] = &self.body->body->gameObject();

  Collision collision;
  if (!trigger) {
    Vector3 vSelf, vOther;
    if (begin != end) {
      vSelf = selfIsA ? begin->velocityA : begin->velocityB;
      vOther = selfIsA ? begin->velocityB : begin->velocityA;
    } else {
      if (self.body) vSelf = FromBt(self.body->rb->getLinearVelocity());
      if (other.body) vOther = FromBt(other.body->rb->getLinearVelocity());
    }
    collision.Set(otherCollider, other.body ? other.body->body : nullptr, vOther - vSelf);
    for (const Sample* s = begin; s != end; ++s) {
      collision.mutableContacts().push_back(
          {s->point, selfIsA ? s->normalTowardsA : -s->normalTowardsA, selfCollider, otherCollider,
           s->separation});
    }
  }

  std::vector<Ref<Component>> list;
  for (GameObject* go : targets) {
    if (!go || !go->activeInHierarchy()) continue;
    list.clear();
    for (const auto& c : go->components()) list.emplace_back(c.get());
    for (const Ref<Component>& ref : list) {
      Component* c = ref.get();
      if (!c || c->isDestroyPending() || !c->gameObject().activeInHierarchy()) continue;
      // A hook may have removed the other collider; its pointer must not reach later hooks.
      if (!colliders.count(otherId) || !colliders.count(selfId)) return;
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
