/*
 * Builds scene objects and keeps their component lists, leaving activation to the Runtime. A
 * change is recorded in the object first and the Runtime is told afterwards, so it acts on the
 * finished state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// The Transform is the first component. `transform_` stays valid because the list holds pointers,
// so growing it does not move the Transform.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject: layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside a scene only the flag changes.
  if (scene_ && Runtime::HasCurrent()) Runtime::Current().RefreshActivation(*this);
}

void GameObject::InsertComponent(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  components_.push_back(std::move(c));
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (type.isAbstract()) {
    Log::Error("GameObject: cannot add abstract component type '" + type.name() + "' to '" + name_ + "'");
    return nullptr;
  }
  // IsA also refuses types derived from Transform.
  if (type.IsA(TypeOf<Transform>())) {
    Log::Error("GameObject: '" + name_ + "' already has its Transform");
    return nullptr;
  }
  auto c = type.Create();
  Component* raw = c.get();
  InsertComponent(std::move(c));
  if (activeInHierarchy_ && Runtime::HasCurrent()) Runtime::Current().RefreshComponent(*raw);
  return raw;
}

// Derived types match too, and the earliest added component wins.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

}  // namespace platform
