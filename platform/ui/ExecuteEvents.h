#pragma once
// Delivers UI events to handler interfaces (EventHandlers.h) on objects. Handlers are gathered
// before any is called, and each is skipped if its component died in the meantime, so a
// handler may destroy objects or add components.
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/InterfaceCast.h"

namespace platform {

class ExecuteEvents {
 public:
  /// Whether an active, enabled component of the object implements H.
  template <class H>
  static bool CanHandle(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (auto& c : go.components())
      if (c->enabled() && InterfaceCast<H>(c.get())) return true;
    return false;
  }

  /// Calls `fn(handler)` on every such component of `go`; true when there was one.
  template <class H, class Fn>
  static bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<std::pair<Ref<Component>, H*>> found;
    for (auto& c : go->components())
      if (auto* h = InterfaceCast<H>(c.get()); h && c->enabled()) found.emplace_back(c.get(), h);
    for (auto& [ref, h] : found)
      if (ref && ref->isActiveAndEnabled()) fn(*h);
    return !found.empty();
  }

  /// The object itself or its nearest parent that can handle H; nullptr when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

  /// Executes on the first object from `go` upwards that handles H; returns that object.
  template <class H, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, std::forward<Fn>(fn));
    return target;
  }
};

}  // namespace platform
