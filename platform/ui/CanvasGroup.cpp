/*
 * Works out alpha, interaction and raycast permission for an object by walking from it towards the
 * root on each query, with nothing cached. The three queries share one visitor and differ in how
 * they combine the groups; with no enabled group they return 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace platform {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups that count for `go`, nearest first; `fn` returns false to stop.
template <class Fn>
void ForEachCountingGroup(const GameObject& go, Fn fn) {
  // Type records instead of dynamic_cast: selectables ask this every frame.
  static const TypeInfo& kGroup = TypeOf<CanvasGroup>();
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject().components()) {
      if (!c->Type().IsA(kGroup) || !c->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (!fn(*g)) return;
      // Stops the climb only after this object's remaining components are visited, so other groups
      // on the same object still count.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

// Multiplies through the whole chain: two groups of 0.5 give 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1.0f;
  ForEachCountingGroup(go, [&](CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool ok = true;
  // The assignment is also the visitor's result, so the first group that refuses ends the walk and
  // settles the answer.
  ForEachCountingGroup(go, [&](CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  bool ok = true;
  ForEachCountingGroup(go, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace platform
