/*
 * Keeps each pose relative to the parent and works out world values by walking up the parent chain
 * on every request. World setters convert into the parent's space and go through the local
 * setters, which call Touch. A change stamps only the transform itself; version() notices parent
 * changes by looking up the chain, so children need no update.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {
// One counter serves all transforms, so a new stamp is higher than any given before.
uint64_t NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void Transform::Touch() {
  ownVersion_ = NextVersion();
  hasChanged = true;
}

// Takes the highest stamp in the chain. With an own stamp of 5 and a parent at 9 the result is 9,
// and the next change to either gives a stamp above 9.
uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->ownVersion_);
  return v;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // Each parent goes on the left, so a point passes through the local values first and the root's
  // last.
  for (const Transform* p = parent_; p; p = p->parent_)
    m = Matrix4x4::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
  return m;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, bool relativeToSelf) {
  Quaternion r = Quaternion::Euler(e);
  if (relativeToSelf)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Within about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Transform: cannot parent '" + name() + "' to its own descendant");
      return;
    }
  Scene* scene = gameObject().scene();
  if (newParent && newParent->gameObject().scene() != scene) {
    Log::Error("Transform: cannot parent '" + name() + "' to an object of another scene");
    return;
  }
  // World values must be read before parent_ changes, since they are computed through it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  // detach
  if (parent_)
    std::erase(parent_->children_, this);
  else if (scene)
    std::erase(scene->roots_, this);
  parent_ = newParent;
  if (parent_)
    parent_->children_.push_back(this);
  else if (scene)
    scene->roots_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be divided
    // out, so the world value is stored as the local one.
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  // When the local values are kept no setter has run, so the re-parenting must be stamped here.
  Touch();
  if (Runtime::HasCurrent()) Runtime::Current().RefreshActivation(gameObject());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform: child index " + std::to_string(index) + " out of range on '" + name() + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->name() == part) {
        next = c;
        // The first child of that name wins: with two children named A, "A/B" looks only inside
        // the first.
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves this transform and gives null; "A/" still finds A.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// The walk starts here, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list && gameObject().scene()) list = &gameObject().scene()->roots_;
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list && gameObject().scene()) list = &gameObject().scene()->roots_;
  if (!list) return;
  std::erase(*list, this);
  // Clamped after the removal: of four siblings three remain, so 1 << 30 becomes 3 and inserts at
  // the end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

}  // namespace platform
