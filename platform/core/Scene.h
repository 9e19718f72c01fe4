#pragma once
// A loaded scene: owns its objects. Roots keep their sibling order here.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// True for the scene that holds objects kept across scene changes.
  bool isPersistent() const { return persistent_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  /// Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Object at a path of names from a root ("Level/StartPosition"); includes inactive ones.
  GameObject* FindByPath(std::string_view path) const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneLoader;
  std::string name_;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace platform
