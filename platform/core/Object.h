#pragma once
// Base of everything the scene owns (objects and components) and the non-owning handle Ref<T>
// that other components keep to them. A Ref turns empty once its target is destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the run, never reused. Positive.
  int64_t instanceId() const { return instanceId_; }
  /// Expires when this object is destroyed; what Ref<T> watches.
  std::weak_ptr<void> aliveToken() const { return alive_; }
  /// True from the moment Destroy() marked it until it is gone.
  bool isDestroyPending() const { return destroyPending_; }

 protected:
  friend class Runtime;
  friend class Scene;
  bool destroyPending_ = false;

 private:
  std::shared_ptr<char> alive_;
  int64_t instanceId_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: a raw pointer converts to a handle implicitly
    if (p) alive_ = static_cast<const Object*>(p)->aliveToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

  /// The target, or nullptr once it has been destroyed (or was never set).
  T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset() {
    ptr_ = nullptr;
    alive_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace platform
