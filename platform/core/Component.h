#pragma once
// Components are the behaviour of scene objects. Derive from Component, put KB_COMPONENT(T, Base)
// at the top of the class, and override the hooks you need. The runtime calls, per component:
//
//   Awake           once, when its object is first active in the hierarchy (at load, at
//                   instantiation, when added to an active object, or when later activated)
//   OnEnable        after Awake and on every change to active-and-enabled
//   Start           once, before the component's first Update (never for a component that
//                   is not active and enabled)
//   FixedUpdate     every physics step, before the simulation
//   Update          every frame
//   LateUpdate      every frame after all Updates, delayed calls and routines
//   OnDisable       on every change from active-and-enabled, and before OnDestroy
//   OnDestroy       once, when destroyed (only if Awake ran)
//   OnApplicationPause(bool) / OnApplicationQuit   application notifications, to active objects
//   OnCollision* / OnTrigger*   after each physics step (see platform/physics)
//
// The per-frame hooks of a component that does not override them are not called at all: the
// base implementation switches itself off on its first call. Do not call the base versions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Runtime;
class TypeInfo;
class Routine;
class RoutineHandle;
class Collision;
class Collider;

template <class T>
const TypeInfo& TypeOf();

/// Declares a component type: its type name (used in content), its base, its type record.
#define KB_COMPONENT(T, BaseT)                                                             \
 public:                                                                                   \
  using Super = BaseT;                                                                     \
  static constexpr const char* kTypeName = #T;                                             \
  const ::platform::TypeInfo& Type() const override { return ::platform::TypeOf<T>(); }   \
                                                                                           \
 private:

class Component : public Object {
 public:
  using Super = void;
  static constexpr const char* kTypeName = "Component";
  virtual const TypeInfo& Type() const = 0;

  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The object's name.
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isAwake() const { return awoken_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Delayed and repeating calls of methods registered by name (TypeBuilder::Method). They run in
  // the frame's call stage on scaled time, only while the object is active in the hierarchy
  // (a call that comes due while it is inactive waits until it is active again).
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;
  /// Calls a registered method at once; false (and a warning) when there is none by that name.
  bool SendMessage(std::string_view method);

  /// Starts a routine owned by this component. It runs at once until its first wait, then in the
  /// frame's call stage. It ends with the component, or when the object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Hooks (see the top of this file).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  /// Runtime bookkeeping; not for game code.
  enum HookBits : unsigned { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };
  unsigned hookBits() const { return hookBits_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  friend class SceneLoader;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool liveEnabled_ = false;  // OnEnable delivered, OnDisable not yet
  int activeIndex_ = -1;      // slot in the runtime's list of live components
  unsigned hookBits_ = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
};

}  // namespace platform

// TypeOf<T>() must be defined wherever a component type is named (KB_COMPONENT, AddComponent<T>),
// or optimised builds may leave it undefined at link time.
#include "platform/core/TypeInfo.h"
