#pragma once
// Position, rotation and scale of an object, relative to its parent, and the object hierarchy.
// World values are computed from the parent chain on request.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Transform : public Component {
  KB_COMPONENT(Transform, Component)

 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); Touch(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// World scale, ignoring shear.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  /// Rotation and scale.
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  /// Moves in world space (or local axes when `relativeToSelf`).
  void Translate(Vector3 delta, bool relativeToSelf = false);
  /// Rotates by Euler degrees about local axes (or world axes when !relativeToSelf).
  void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  /// Re-parents; nullptr makes it a root of its scene. With `worldPositionStays` the world pose
  /// is kept, else the local values are kept. Refuses (with an error) to parent to a descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  /// Child by name, or by a path of names separated by '/'. Includes inactive children.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  /// Set by every change to this transform (not by a parent's change); clear it yourself.
  bool hasChanged = true;
  /// Grows with every change to this transform or to any parent (or a re-parenting), so a
  /// system that remembers it can spot outside moves cheaply.
  uint64_t version() const;

 private:
  friend class Scene;
  friend class Runtime;
  friend class SceneLoader;
  void Touch();
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 0;
};

}  // namespace platform
