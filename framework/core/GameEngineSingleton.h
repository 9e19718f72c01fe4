#pragma once
// Base of every framework service (and the game profile): a component that creates itself on
// the first request and then lives for the rest of the run, across scene changes.
//
//     class GameEngineAudio : public GameEngineSingleton<GameEngineAudio> {
//       KB_COMPONENT(GameEngineAudio, GameEngineSingleton<GameEngineAudio>)
//      public:
//       static constexpr TemplateAttribute kTemplateAttribute{};  // optional class marker
//     };
//     GameEngineAudio* audio = GameEngineAudio::Instance();      // may be nullptr: check it
//
// Instance() adopts an active instance already in the loaded scenes, else uses an object named
// after the class (or after it with "(Clone)"), else instantiates the class's template (with
// TemplateAttribute), else creates a bare object; then keeps the object across scene changes
// (unless the class carries SceneLoadShouldDestroyInstance). It returns nullptr after the
// application started quitting (for every service, including those never requested before),
// and when more than one active instance exists on the first
// request (that request logs an error and fails; the instance found first is kept, so later
// requests return it). Main thread only.
//
// Subclasses that override OnApplicationQuit must call GameEngineSingleton<T>::OnApplicationQuit
// unless they mean to replace the quitting rule (GameEngine does).
#include "framework/core/GameEngineSingletonBase.h"
#include "framework/core/InstantiationName.h"
#include "framework/core/SceneLoadShouldDestroyInstance.h"
#include "framework/core/TemplateAttribute.h"

namespace kickabout {

struct GameEngineSingletonNameTag {
  static constexpr const char* kPrefix = "GameEngineSingleton";
};

template <class T>
class GameEngineSingleton : public GameEngineSingletonBase {
 public:
  using Super = GameEngineSingletonBase;
  static constexpr const char* kTypeName = InstantiationName<GameEngineSingletonNameTag, T>::value.data();

  /// The service, created on first request; nullptr while quitting or on a failed request.
  static T* Instance();
  /// Creates the service now (discarding the result); for start-up orders.
  static void Initialize() { (void)Instance(); }
  /// Whether the service exists; neither creates anything.
  static bool IsAwake() { return instance_.get() != nullptr; }
  static bool Instantiated() { return instance_.get() != nullptr; }
  /// Whether the last Instance() request failed (duplicate instances, quitting, no runtime).
  static bool lastRequestFailed() { return lastRequestFailed_; }
  /// Whether quitting was recorded for this service type.
  static bool quitting() { return quitting_; }
  /// Forgets the instance and the quitting flag; for tests that start a fresh Runtime.
  static void ResetForTests() {
    instance_.Reset();
    quitting_ = false;
    lastRequestFailed_ = false;
  }

  /// The template this class is instantiated from, or nullptr when it has no TemplateAttribute.
  static const char* TemplateName() {
    if constexpr (requires { T::kTemplateAttribute; }) {
      const char* name = T::kTemplateAttribute.Name;
      return (name && *name) ? name : T::kTypeName;
    } else {
      return nullptr;
    }
  }
  static constexpr bool ShouldDestroyOnSceneLoad() {
    return requires { T::kSceneLoadShouldDestroyInstance; };
  }

  void OnApplicationQuit() override { quitting_ = true; }

 protected:
  GameEngineSingleton() = default;

 private:
  // One set per T. The handle turns empty when the instance is destroyed (its scene unloaded,
  // its runtime gone), so the next request looks again.
  static inline Ref<T> instance_;
  static inline bool quitting_ = false;
  static inline bool lastRequestFailed_ = false;
};

template <class T>
T* GameEngineSingleton<T>::Instance() {
  lastRequestFailed_ = false;
  if (T* existing = instance_.get()) return existing;
  // Nothing is created once the run is quitting: scenes are being torn down. A `quitting` left
  // by an earlier runtime of this process (tests make several) does not apply to this one.
  if (quitting_ && !RuntimeIsQuitting()) quitting_ = false;
  if (quitting_ || RuntimeIsQuitting()) {
    LogRequestWhileTerminating(T::kTypeName);
    lastRequestFailed_ = true;
    return nullptr;
  }
  if (!HasRuntime(T::kTypeName)) {
    lastRequestFailed_ = true;
    return nullptr;
  }
  Runtime& runtime = Runtime::Current();
  if (T* found = runtime.FindObjectOfType<T>()) {
    instance_ = found;
    const std::size_t count = runtime.FindObjectsOfType<T>().size();
    if (count > 1) {
      LogDuplicates(count, T::kTypeName);
      lastRequestFailed_ = true;
      return nullptr;
    }
  } else {
    GameObject& go = FindOrCreateObject(T::kTypeName, TemplateName());
    T* component = go.GetComponent<T>();
    if (!component) component = go.AddComponent<T>();
    if (!component) {
      lastRequestFailed_ = true;
      return nullptr;
    }
    instance_ = component;
  }
  T* instance = instance_.get();
  if (!instance) {  // destroyed by its own creation hooks
    lastRequestFailed_ = true;
    return nullptr;
  }
  if constexpr (!ShouldDestroyOnSceneLoad()) KeepAcrossScenes(*instance);
  return instance;
}

}  // namespace kickabout
