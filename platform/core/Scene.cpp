/*
 * Looks up objects by slash-separated path, matching the first name against the roots and leaving
 * the rest to Transform::Find.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace platform {

Scene::~Scene() = default;

GameObject* Scene::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return &r->gameObject();
    // A miss moves on, as a later root may share the name.
    if (Transform* t = r->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace platform
