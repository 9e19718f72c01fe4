#pragma once
// The engine instance: scenes, the frame loop, time, delayed calls, routines and subsystems.
// One Runtime is current at a time (the one created last and not yet destroyed); the static
// services (Time, Screen, Application, Preferences, ...) and the free functions below act on it.
// Everything runs on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Subsystem.h"

namespace platform {

struct RuntimeOptions {
  std::string dataDir;        // "" = the default data folder
  std::string contentDir;     // "" = found automatically
  float fixedFrameTime = 0;   // > 0: every frame lasts exactly this long (deterministic runs)
  bool headless = true;       // no window: the loop does not pace itself to the frame rate
  std::vector<std::string> args;
};

/// A background scene load. Progress stops at 0.9 until allowSceneActivation is set; the scene
/// then replaces the active one at the end of a frame and isDone becomes true.
class SceneLoadOperation : public AsyncOperation {
 public:
  float progress() const override { return progress_; }
  bool isDone() const override { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class Runtime;
  std::string name_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::shared_ptr<nlohmann::json> parsed_;
  std::shared_ptr<void> worker_;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();
  const RuntimeOptions& options() const { return options_; }

  // ---- the loop
  /// Runs one frame (see Subsystem.h for the order).
  void RunFrame();
  /// Runs frames until quit, or until `maxFrames` frames ran (0 = no limit); then shuts down
  /// (OnApplicationQuit, teardown). Returns the number of frames run.
  int Run(int maxFrames = 0);
  /// Quit notifications and teardown, once; the destructor calls it too.
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool isQuitting() const { return quitting_; }
  /// Sends OnApplicationPause(paused) to every active component.
  void NotifyPause(bool paused);
  bool isPaused() const { return paused_; }
  /// Quit on SIGINT and SIGTERM (the loop checks between frames; scene and template loads
  /// check before every object and stop at once).
  static void InstallSignalHandlers();
  /// True once SIGINT or SIGTERM arrived (after InstallSignalHandlers). Long work outside the
  /// frame loop (scripted runs, tools) polls this to end within a frame.
  static bool QuitSignalReceived();
  bool inFrame() const { return inFrame_; }

  // ---- subsystems
  template <class T>
  T& AddSubsystem(std::unique_ptr<T> s) {
    T& ref = *s;
    subsystemIndex_.push_back({&typeid(T), s.get()});
    subsystems_.push_back(std::move(s));
    return ref;
  }
  /// The subsystem added as T, or nullptr. A short linear search: called on hot paths.
  template <class T>
  T* GetSubsystem() const {
    for (const auto& [type, ptr] : subsystemIndex_)
      if (*type == typeid(T)) return static_cast<T*>(ptr);
    return nullptr;
  }

  // ---- scenes
  /// The scene new objects go into.
  Scene& activeScene() { return *activeScene_; }
  const std::string& activeSceneName() const { return activeScene_->name(); }
  /// Replaces the active scene by an empty one of that name (for tests and tools).
  Scene& CreateEmptyScene(const std::string& name);
  /// True when "scenes/<name>.json" exists in content.
  bool SceneExists(const std::string& name) const;
  /// Loads "scenes/<name>.json" in place of the active scene. Called outside a frame it happens
  /// at once; inside a frame it happens at the end of that frame. False when the scene file is
  /// missing or unreadable (the current scene stays).
  bool LoadScene(const std::string& name);
  /// Reads and parses the scene in the background; see SceneLoadOperation.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  /// Moves a root object (and its children) into the scene that survives scene changes.
  void DontDestroyOnLoad(GameObject& go);
  /// The "settings" object of the active scene's document (empty object when none); systems
  /// read their scene-wide values from it ("fixedDeltaTime" is applied by the runtime).
  const nlohmann::json& sceneSettings() const;
  Event<Scene&> sceneLoaded;
  Event<const std::string&> activeSceneChanged;

  // ---- objects
  GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
  /// Instantiates "templates/<name>.json". The root is named after the template's root with
  /// "(Clone)" appended. nullptr (and an error) when the template is missing or broken.
  GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  bool TemplateExists(const std::string& templateName) const;
  /// Clones a live object with its children and serialised fields; references inside the
  /// clone point into the clone. Named after the original with "(Clone)" appended.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Marks for destruction at the end of the frame (after `delay` seconds of scaled time).
  void Destroy(GameObject* go, float delay = 0.0f);
  void Destroy(Component* c, float delay = 0.0f);
  /// Destroys at once: OnDisable, OnDestroy, removal. Avoid inside hooks of the same object.
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  Object* FindByInstanceId(int64_t id) const;

  // ---- look-ups over all loaded scenes (the active one and the persistent one)
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// First object of that name ("A/B/C" is a path from a root).
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag,
                                                  bool includeInactive = false) const;
  /// Visits objects in hierarchy order, active scene first; stop by returning false.
  void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) const;

  // ---- content loading (used by scene loads, templates and tools such as the content checker)
  /// Loads a scene document into the active scene. Returns the errors found; the rest loads.
  std::vector<std::string> LoadSceneDocument(const nlohmann::json& doc, const std::string& file);
  /// Builds one object tree from a document {name, components, children, ...} without
  /// activating it. `errors` receives problems found.
  GameObject* BuildObject(const nlohmann::json& doc, const std::string& file, Transform* parent,
                          std::vector<std::string>* errors = nullptr);
  /// Serialises an object tree to the content format.
  nlohmann::json SerializeObject(const GameObject& go) const;

  // ---- time (see Time.h)
  struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    float maximumDeltaTime = 0.3333333f;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    double accumulator = 0;
    int frameCount = 0, targetFrameRate = -1;
    bool inFixed = false;
  };
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // ---- delayed calls and routines (used through Component)
  void AddInvoke(Component& c, std::string_view method, float delay, float interval);
  void CancelInvokes(const Component& c, std::string_view method);  // "" = all
  bool HasInvoke(const Component& c, std::string_view method) const;
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutines(const Component& owner);

  /// Called by GameObject when it is (de)activated and by components when (dis)abled.
  void RefreshActivation(GameObject& go);
  void RefreshComponent(Component& c);

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;
  struct Impl;
  /// The parsed template document, cached after the first use; nullptr (with `error`) when missing.
  std::shared_ptr<nlohmann::json> TemplateDocument(const std::string& templateName, std::string* error);
  GameObject* InstantiateTemplate(const std::string& templateName, Transform* parent,
                                  const Vector3* position, const Quaternion* rotation);
  void ActivateTree(GameObject& go, bool parentActive);
  void CallAwakeEnable(Component& c);
  void CallDisable(Component& c);
  void RunStarts();
  void RunHook(unsigned bit);
  void RunInvokes();
  void RunRoutines();
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void PerformSceneLoad(const std::string& name, std::shared_ptr<nlohmann::json> parsed);
  void UnloadScene(Scene& s);
  void Register(Object& o);
  void Unregister(Object& o);

  RuntimeOptions options_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<std::pair<const std::type_info*, Subsystem*>> subsystemIndex_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::vector<Component*> live_;  // active-and-enabled components, in enable order
  bool liveDirty_ = false;
  TimeState time_;
  Runtime* previous_ = nullptr;
  bool inFrame_ = false;
  // Nesting of activation (Awake/OnEnable calls) outside a frame: a Destroy from such a hook
  // waits until the outermost activation has returned, since the caller still walks the object.
  int activationDepth_ = 0;
  void EndActivation();
  bool quitRequested_ = false;
  bool quitting_ = false;
  bool shutDown_ = false;
  bool paused_ = false;
};

// Free functions on the current runtime, for game code.
inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
  return Runtime::Current().Instantiate(templateName, parent);
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Runtime::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject* go, float delay = 0.0f) { Runtime::Current().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { Runtime::Current().Destroy(c, delay); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace platform
