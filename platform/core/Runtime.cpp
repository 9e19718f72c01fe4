/*
 * Builds object trees from JSON, drives their components frame by frame and tears them down again.
 * SceneLoader creates the objects and collects references, which are resolved once the tree
 * exists; activation is a separate later step, so Awake sees finished data. RunFrame fixes the
 * order of starts, fixed steps, updates, delayed calls, routines, late updates, rendering,
 * destruction and scene changes. Hooks may ask for more work while a frame runs, so Impl keeps
 * queues that are drained at set points. Background scene loads do their parsing on another
 * thread.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <future>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/core/ContentLimits.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
namespace {
// The newest runtime. Its predecessor is kept in previous_ and restored by the destructor if this
// one is still current, so nested runtimes should end in reverse order of creation.
Runtime* gCurrent = nullptr;
// Never goes back to false, so after a signal a runtime created later in the same process asks to
// quit at the end of its first frame.
std::atomic<bool> gSignalQuit{false};
// A signal handler may do very little, so this one just sets the flag. Logging and the quit
// request follow on the main path, in RunFrame or in SceneLoader::Admit.
void OnSignal(int) { gSignalQuit = true; }
using Clock = std::chrono::steady_clock;

// Also runs on the worker of LoadSceneAsync, so it touches no Runtime state. `error` may be null.
// The shared pointer lets the template cache and a running build hold the same document.
std::shared_ptr<Json> ParseFile(const std::string& resource, std::string* error) {
  std::string path = Resources::PathOf(resource);
  if (path.empty()) {
    if (error) *error = "refused resource name '" + resource + "'";
    return nullptr;
  }
  std::string why;
  auto doc = JsonFile::Read(path, &why, JsonLimits::Content());
  if (!doc) {
    if (error) *error = why;
    return nullptr;
  }
  return std::make_shared<Json>(std::move(*doc));
}
}  // namespace

struct Runtime::Impl {
  // `due` is scaled game time, and an `interval` above zero repeats the call. `order` is unique,
  // so it breaks ties and also finds the entry again after the vector has changed.
  struct InvokeEntry {
    Ref<Component> target;
    std::string method;
    double due;
    float interval;
    uint64_t order;
  };
  struct RoutineEntry {
    Ref<Component> owner;
    std::shared_ptr<RoutineState> state;
    // The frame in which the routine was started or last resumed. A wait for the next frame ends
    // once frameCount is greater than this.
    int startFrame;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    // Tells which type `target` was made from, so that ProcessDestroys casts back to the right one
    // and picks the matching Destroy overload.
    bool isObject;
    double due;
  };
  std::vector<InvokeEntry> invokes;
  uint64_t invokeOrder = 0;
  std::vector<RoutineEntry> routines;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<DelayedDestroy> delayedDestroys;
  // An empty name means that no load is waiting. The name and pendingSceneDoc are set together and
  // used up together at the end of the frame.
  std::string pendingSceneLoad;
  std::shared_ptr<Json> pendingSceneDoc;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads;
  // Documents stay here once parsed, so later instances of a template do not read its file again,
  // even if the file has changed on disk.
  std::map<std::string, std::shared_ptr<Json>, std::less<>> templateCache;
  Json sceneSettings = Json::object();
  Clock::time_point start = Clock::now();
  Clock::time_point lastFrame = Clock::now();
  bool firstFrame = true;
};

// ---------------------------------------------------------------------------------------------
// Building objects from content

class SceneLoader {
 public:
  /// What one load may still build; shared by a load and the templates it pulls in.
  struct Budget {
    int objects = 0;
    bool depthReported = false;
    bool stopped = false;  // too many objects, or a quit request: nothing more is built
  };

  SceneLoader(Runtime& rt, const std::string& file, Scene& scene)
      : rt_(rt), ctx_(file), scene_(scene), budget_(&ownBudget_) {}

  /// `level` is the object's depth below the load's first parent (0 for the roots built).
  GameObject* Build(const Json& j, const std::string& path, Transform* parent, int level = 0) {
    // Admission comes before the type check, so malformed entries count against the object limit
    // too.
    if (!Admit(path, level)) return nullptr;
    if (!j.is_object()) {
      ctx_.Error(path, "expected object, got " + detail::JsonTypeName(j));
      return nullptr;
    }
    if (j.contains("template")) return BuildInstance(j, path, parent, level);
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string())
        name = it->get<std::string>();
      else
        ctx_.Error(path + "/name", "expected string, got " + detail::JsonTypeName(*it));
    }
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->scene_ = &scene_;
    // The scene owns the object through objects_. The links in children_ and roots_ are plain
    // pointers, so whatever removes an object must update both the owner list and the hierarchy.
    scene_.objects_.push_back(std::move(owned));
    Transform& t = go->transform();
    t.parent_ = parent;
    if (parent)
      parent->children_.push_back(&t);
    else
      scene_.roots_.push_back(&t);
    created_.push_back(go);
    ApplyObjectFields(*go, j, path);
    BuildContents(*go, j, path, level);
    return go;
  }

  /// Counts the object against the load's limits; false when it must not be built. Each limit
  /// is reported once per load, so a hostile file cannot flood the log either.
  bool Admit(const std::string& path, int level) {
    if (budget_->stopped) return false;
    if (gSignalQuit.load(std::memory_order_relaxed)) {
      // The process is asked to end: stop here rather than finish a long load first.
      Log::Warning("SceneManager: quit requested while loading '" + ctx_.file() +
                   "'; loading stopped");
      // Set here as well as at the end of RunFrame, so the request holds when the load was started
      // outside a frame.
      rt_.quitRequested_ = true;
      budget_->stopped = true;
      return false;
    }
    // Levels count from 0, so a limit of 3 would build levels 0, 1 and 2. Refusing here skips one
    // branch while its siblings go on, unlike the object limit below, which ends the whole load.
    if (level >= limits::kMaxObjectDepth) {
      if (!budget_->depthReported)
        ctx_.Refuse(path, "objects nested deeper than " + std::to_string(limits::kMaxObjectDepth) +
                              " levels; this object and everything below it are left out");
      budget_->depthReported = true;
      return false;
    }
    // Tested before the count goes up, so exactly kMaxObjectsPerLoad objects are admitted and the
    // next one is refused.
    if (budget_->objects >= limits::kMaxObjectsPerLoad) {
      ctx_.Refuse(path, "more than " + std::to_string(limits::kMaxObjectsPerLoad) +
                            " objects in one load; the rest is left out");
      budget_->stopped = true;
      return false;
    }
    ++budget_->objects;
    return true;
  }

  /// An object written as {"template": "Hud", ...}: the template's tree, with the fields given
  /// beside "template" (name, id, tag, layer, active, pose) applied to its root, and any
  /// "components" and "children" added to it. References inside the template resolve within it.
  GameObject* BuildInstance(const Json& j, const std::string& path, Transform* parent, int level) {
    const Json& tj = j["template"];
    if (!tj.is_string() || tj.get<std::string>().empty()) {
      ctx_.Error(path + "/template", "expected a template name, got " + detail::JsonTypeName(tj));
      return nullptr;
    }
    std::string name = tj.get<std::string>();
    // A template that contains itself ends here, because each nested loader starts one deeper than
    // the loader that made it.
    if (depth_ >= limits::kMaxTemplateDepth) {
      ctx_.Error(path + "/template", "templates nested more than " +
                                         std::to_string(limits::kMaxTemplateDepth) +
                                         " deep (does '" + name + "' contain itself?)");
      return nullptr;
    }
    std::string error;
    std::shared_ptr<Json> doc = rt_.TemplateDocument(name, &error);
    if (!doc) {
      ctx_.Error(path + "/template", "cannot use template '" + name + "': " + error);
      return nullptr;
    }
    // A loader of its own gives the template its own id table, so two instances of one template
    // can both use the same id. The object budget and the error count stay shared with the outer
    // load.
    SceneLoader inner(rt_, "templates/" + name + ".json", scene_);
    inner.depth_ = depth_ + 1;
    inner.budget_ = budget_;
    inner.ctx_.ShareErrorCountWith(ctx_);
    // The template's root is the object built here, at this level: it is counted once, there.
    --budget_->objects;
    // If Admit raised the count from 7 to 8 for this instance, the decrement puts it back to 7 and
    // the inner Build's own Admit makes it 8 again.
    GameObject* root = inner.Build(*doc, "", parent, level);
    // Done while the inner id table still exists. "@" references inside the template therefore
    // never see ids of the surrounding document.
    inner.Resolve();
    for (const auto& e : inner.ctx().errors()) extraErrors_.push_back(e);
    for (const auto& e : inner.extraErrors_) extraErrors_.push_back(e);
    for (GameObject* g : inner.created()) created_.push_back(g);
    if (!root) return nullptr;
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string())
        root->name_ = it->get<std::string>();
      else
        ctx_.Error(path + "/name", "expected string, got " + detail::JsonTypeName(*it));
    }
    // Applied after the template's own fields, so values given beside "template" win. An "id" here
    // goes into the outer loader's table, which is how the surrounding document can refer to the
    // instance's root.
    ApplyObjectFields(*root, j, path);
    // Components and children listed beside "template" come after those the template itself has
    // built.
    BuildContents(*root, j, path, level);
    return root;
  }

  void ApplyObjectFields(GameObject& obj, const Json& j, const std::string& path) {
    GameObject* go = &obj;
    Transform& t = obj.transform();
    // A value that cannot be read is reported and leaves the earlier one in place: the default, or
    // what the template set. Members are written directly, so no hook runs while the tree is still
    // incomplete.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      std::string p = path + "/" + key;
      if (key == "name" || key == "components" || key == "children" || key == "template") continue;
      if (key == "id") {
        // The first object with an id keeps it. A second one is reported, and references still go
        // to the first.
        if (!v.is_string()) {
          ctx_.Error(p, "expected string, got " + detail::JsonTypeName(v));
        } else if (!ids_.emplace(v.get<std::string>(), go).second) {
          ctx_.Error(p, "id '" + v.get<std::string>() + "' is used twice");
        }
      } else if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::Read(tag, v, ctx_, p)) go->tag_ = tag;
      } else if (key == "layer") {
        int layer = 0;
        std::string why;
        // A number must lie in 0 to Layers::kCount - 1. Text is looked up as a layer name, where a
        // negative result means there is no such layer.
        if (v.is_number_integer() && NumberField::ToInt(v, layer, why, 0, Layers::kCount - 1)) {
          go->layer_ = layer;
        } else if (v.is_string() && Layers::NameToLayer(v.get<std::string>()) >= 0) {
          go->layer_ = Layers::NameToLayer(v.get<std::string>());
        } else {
          ctx_.Error(p, "expected a layer number 0..31 or a layer name, got " + v.dump());
        }
      } else if (key == "active") {
        bool a = true;
        if (FieldCodec<bool>::Read(a, v, ctx_, p)) go->activeSelf_ = a;
      } else if (key == "position") {
        Vector3 pos;
        if (FieldCodec<Vector3>::Read(pos, v, ctx_, p, NumberRange::Extent()))
          t.localPosition_ = pos;
      } else if (key == "rotation") {
        Quaternion q;
        if (FieldCodec<Quaternion>::Read(q, v, ctx_, p)) t.localRotation_ = q;
      } else if (key == "scale") {
        Vector3 s;
        if (FieldCodec<Vector3>::Read(s, v, ctx_, p, NumberRange::Scale())) t.localScale_ = s;
      } else {
        ctx_.Error(p, "unknown field '" + key + "' of an object");
      }
    }
  }

  void BuildContents(GameObject& obj, const Json& j, const std::string& path, int level) {
    GameObject* go = &obj;
    Transform& t = obj.transform();
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        ctx_.Error(path + "/components", "expected list, got " + detail::JsonTypeName(*it));
      } else {
        // Checking `stopped` here ends a long list at once when the budget runs out, instead of
        // walking and refusing its remaining entries.
        for (size_t i = 0; i < it->size() && !budget_->stopped; ++i)
          BuildComponent(*go, (*it)[i], path + "/components/" + std::to_string(i));
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        ctx_.Error(path + "/children", "expected list, got " + detail::JsonTypeName(*it));
      } else {
        for (size_t i = 0; i < it->size() && !budget_->stopped; ++i)
          Build((*it)[i], path + "/children/" + std::to_string(i), &t, level + 1);
      }
    }
  }

  void BuildComponent(GameObject& go, const Json& j, const std::string& path) {
    if (!j.is_object()) {
      ctx_.Error(path, "expected component object, got " + detail::JsonTypeName(j));
      return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
      ctx_.Error(path + "/type", "a component needs a \"type\" text");
      return;
    }
    std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
      ctx_.Error(path + "/type", "unknown component type '" + typeName + "'");
      return;
    }
    if (type->isAbstract()) {
      ctx_.Error(path + "/type", "component type '" + typeName + "' is abstract");
      return;
    }
    // A GameObject has its Transform from construction, and the pose fields of the object fill it,
    // so a second one is refused.
    if (type == &TypeOf<Transform>()) {
      ctx_.Error(path + "/type",
                 "the Transform is set through the object's position, rotation and scale");
      return;
    }
    auto c = type->Create();
    Component* raw = c.get();
    // Ownership moves to the object before the fields are read. `raw` stays valid because only the
    // owning pointer moves, not the component.
    go.InsertComponent(std::move(c));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      std::string p = path + "/" + key;
      if (key == "type") continue;
      if (key == "enabled") {
        bool e = true;
        // Written straight to the member: OnEnable must wait for activation, where CallAwakeEnable
        // looks at this flag.
        if (FieldCodec<bool>::Read(e, it.value(), ctx_, p)) raw->enabled_ = e;
        continue;
      }
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        ctx_.Error(p, "unknown field '" + key + "' of " + typeName);
        continue;
      }
      f->read(static_cast<void*>(raw), it.value(), ctx_, p);
    }
  }

  /// Resolves references: "@id" in this document, "/A/B" from the scene's roots, "#n" live objects.
  void Resolve() {
    // Must run after the whole document is built, since a reference may name an object that
    // appears later in it. A reference that fails is reported and skipped, and the rest are still
    // resolved.
    for (auto& r : ctx_.refs()) {
      GameObject* target = nullptr;
      if (!r.target.empty() && r.target[0] == '@') {
        // The "@" is cut off before the look-up, so "@c3" searches for id "c3" in this loader's
        // own table.
        auto it = ids_.find(r.target.substr(1));
        if (it != ids_.end()) target = it->second;
      } else if (!r.target.empty() && r.target[0] == '/') {
        // The scene being built is searched first, then the persistent scene, so a new scene can
        // refer to objects that were kept across loads.
        target = scene_.FindByPath(r.target);
        if (!target && rt_.persistentScene_) target = rt_.persistentScene_->FindByPath(r.target);
      } else if (!r.target.empty() && r.target[0] == '#') {
        int64_t id = 0;
        const char* first = r.target.c_str() + 1;
        const char* last = r.target.c_str() + r.target.size();
        // The number must fill the rest of the text: "#12" gives 12, while "#12x" ends up as a
        // dangling reference. The cast does the same for an id that belongs to a component.
        if (auto [end, ec] = std::from_chars(first, last, id); ec == std::errc() && end == last)
          target = dynamic_cast<GameObject*>(rt_.FindByInstanceId(id));
      } else {
        ctx_.Error(r.path, "reference '" + r.target + "' must start with '@' (id) or '/' (path)");
        continue;
      }
      if (!target) {
        ctx_.Error(r.path, "dangling reference '" + r.target + "'");
        continue;
      }
      // The target exists but cannot supply what the field wants, which `want` names in the
      // message.
      if (!r.assign(*target)) ctx_.Error(r.path, "reference '" + r.target + "' has no " + r.want);
    }
    // Emptied so that another Resolve on this loader does not assign or report the same references
    // twice.
    ctx_.refs().clear();
  }

  const std::vector<GameObject*>& created() const { return created_; }
  LoadContext& ctx() { return ctx_; }
  /// Errors of the files this load pulled in (templates used inside it), already logged.
  const std::vector<std::string>& extraErrors() const { return extraErrors_; }

 private:
  Runtime& rt_;
  int depth_ = 0;
  std::vector<std::string> extraErrors_;
  LoadContext ctx_;
  Scene& scene_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<GameObject*> created_;
  Budget ownBudget_;
  // Points to ownBudget_ in the outermost loader and to the outer budget in nested ones, so the
  // limits cover a load together with its templates.
  Budget* budget_;
};

// ---------------------------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  previous_ = gCurrent;
  gCurrent = this;
  // Comes before the look-up of layers.json below, which would otherwise be searched for in the
  // default content folder.
  if (!options_.contentDir.empty()) Resources::SetContentRoot(options_.contentDir);
  if (options_.fixedFrameTime > 0) Random::InitState(12345);  // repeatable runs
  RegisterCoreTypes();
  // Both scenes exist from here on, which lets later code dereference them without a check. Scene
  // loads replace the active one and leave the persistent one alone.
  activeScene_ = std::make_unique<Scene>("Untitled");
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
  persistentScene_->persistent_ = true;
  if (Resources::Exists("assets/layers.json"))
    if (auto text = Resources::LoadText("assets/layers.json"))
      Layers::LoadNames(*text, "assets/layers.json");
}

Runtime::~Runtime() {
  // Does nothing when Run has already shut the runtime down.
  Shutdown();
  // Subsystems go last-added first, after every component that may use them is gone.
  while (!subsystems_.empty()) subsystems_.pop_back();
  subsystemIndex_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

Runtime& Runtime::Current() {
  if (!gCurrent) {
    Log::Error("Runtime: no runtime exists; create a platform::Runtime first");
    std::abort();
  }
  return *gCurrent;
}
bool Runtime::HasCurrent() { return gCurrent != nullptr; }

void Runtime::InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool Runtime::QuitSignalReceived() { return gSignalQuit.load(std::memory_order_relaxed); }

const Json& Runtime::sceneSettings() const { return impl_->sceneSettings; }

// ---- lifecycle --------------------------------------------------------------------------------

void Runtime::CallAwakeEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (!go.activeInHierarchy_ || c.destroyPending_) return;
  if (!c.awoken_) {
    // Set before the call, so an activation triggered from inside Awake cannot run Awake a second
    // time.
    c.awoken_ = true;
    c.Awake();
    if (!go.activeInHierarchy_) return;  // Awake may deactivate its own object
  }
  // Read after Awake on purpose: a component that disables itself there gets no OnEnable.
  // liveEnabled_ remembers that OnEnable was given, so that it is not repeated and CallDisable
  // knows to answer it.
  if (c.enabled_ && !c.liveEnabled_) {
    c.liveEnabled_ = true;
    // The size before the push is the new slot: with 5 entries in live_, this component gets index
    // 5.
    c.activeIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    // Start is queued rather than called, so it runs in the next RunStarts. startQueued_ keeps a
    // component that is switched off and on again from being queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      impl_->pendingStarts.emplace_back(&c);
    }
    c.OnEnable();
  }
}

void Runtime::CallDisable(Component& c) {
  // Without an earlier OnEnable there is nothing to undo, so OnDisable is not called for it.
  if (!c.liveEnabled_) return;
  c.liveEnabled_ = false;
  // The slot is set to null instead of being erased, because RunHook may be walking live_ by
  // index. RunFrame closes the gaps later, prompted by liveDirty_.
  if (c.activeIndex_ >= 0 && c.activeIndex_ < static_cast<int>(live_.size()) &&
      live_[static_cast<size_t>(c.activeIndex_)] == &c)
    live_[static_cast<size_t>(c.activeIndex_)] = nullptr;
  c.activeIndex_ = -1;
  liveDirty_ = true;
  c.OnDisable();
}

void Runtime::RefreshComponent(Component& c) {
  // While the depth is above zero, Destroy calls made by hooks stay queued, so the component is
  // not freed under the code that is still working on it.
  ++activationDepth_;
  if (c.gameObject_->activeInHierarchy_ && c.enabled_)
    CallAwakeEnable(c);
  else
    CallDisable(c);
  EndActivation();
}

void Runtime::EndActivation() {
  // Runs the queued destroys when the outermost activation ends. Inside a frame they are left to
  // RunFrame, which handles them after rendering.
  if (--activationDepth_ == 0 && !inFrame_) ProcessDestroys();
}

void Runtime::ActivateTree(GameObject& go, bool parentActive) {
  bool should = parentActive && go.activeSelf_ && go.scene_ != nullptr && !go.destroyPending_;
  // Hooks run only where the state changes, but the walk goes on to the children either way, since
  // one of them may have to change although this object did not.
  if (should != go.activeInHierarchy_) {
    go.activeInHierarchy_ = should;
    if (should) {
      // Goes by index and reads the size anew each time, because Awake or OnEnable may add
      // components and make the vector reallocate.
      for (size_t i = 0; i < go.components_.size(); ++i) {
        CallAwakeEnable(*go.components_[i]);
        if (!go.activeInHierarchy_) return;  // a hook deactivated it again; that call did the rest
      }
    } else {
      for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        CallDisable(c);
        // Deactivation ends routines for good. Delayed calls are kept instead, and RunInvokes
        // holds them until the object is active again.
        StopRoutines(c);
      }
    }
  }
  // A copy, because hooks further down may change children_ and would invalidate iterators into
  // it.
  std::vector<Transform*> kids = go.transform_->children_;
  for (Transform* k : kids) ActivateTree(k->gameObject(), go.activeInHierarchy_);
}

void Runtime::RefreshActivation(GameObject& go) {
  ++activationDepth_;
  Transform* p = go.transform_->parent_;
  // A root has no parent to hold it back, so it counts as having an active one.
  ActivateTree(go, p ? p->gameObject().activeInHierarchy_ : true);
  EndActivation();
}

void Runtime::RunStarts() {
  while (!impl_->pendingStarts.empty()) {
    // The queue is taken out before the calls, since Start may create components that queue
    // themselves. The outer loop picks those up, so they are started in this same call.
    auto batch = std::move(impl_->pendingStarts);
    impl_->pendingStarts.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared before the test below, so a component that is disabled now can be queued again
      // when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->liveEnabled_) continue;  // re-queued when enabled again
      c->started_ = true;
      c->Start();
    }
  }
}

void Runtime::RunHook(unsigned bit) {
  // The length is fixed up front, so components enabled during the pass wait for the next one.
  // With 4 entries, one added by the second entry's Update lands at index 4 and is not visited.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // A null slot was disabled during this frame. The started_ test guarantees that no Update
    // comes before Start.
    if (!c || !c->started_ || !(c->hookBits_ & bit)) continue;
    switch (bit) {
      case Component::kHookFixedUpdate:
        c->FixedUpdate();
        break;
      case Component::kHookUpdate:
        c->Update();
        break;
      default:
        c->LateUpdate();
        break;
    }
  }
}

// ---- frame loop -------------------------------------------------------------------------------

void Runtime::RunFrame() {
  auto& t = time_;
  auto now = Clock::now();
  float raw;
  // With a fixed frame time the clock does not count at all: each frame advances by the same
  // amount, however long it took.
  if (options_.fixedFrameTime > 0) {
    raw = options_.fixedFrameTime;
    t.realtime += raw;
  } else {
    // The first frame has a delta of zero, so time spent on setup before it does not appear as one
    // long step.
    raw = impl_->firstFrame ? 0.0f : std::chrono::duration<float>(now - impl_->lastFrame).count();
    t.realtime = std::chrono::duration<double>(now - impl_->start).count();
  }
  impl_->firstFrame = false;
  impl_->lastFrame = now;
  t.unscaledDeltaTime = raw;
  t.unscaledTime += raw;
  // The cap applies before the scale. With a raw time of 0.5, a maximum of 0.1 and a scale of 2,
  // deltaTime is 0.2, while unscaledDeltaTime stays 0.5.
  t.deltaTime = std::min(raw, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;
  // From here to the end of the frame, Destroy and LoadScene queue their work instead of doing it
  // on the spot.
  inFrame_ = true;

  for (auto& s : subsystems_) s->BeginFrame();
  RunStarts();

  t.accumulator += t.deltaTime;
  // With a step of 0.02, an accumulator of 0.05 gives two steps and leaves 0.01 for the next
  // frame. The small tolerance keeps rounding from delaying a step that is due; the slightly
  // negative rest it can leave is reset after the loop.
  while (t.accumulator >= t.fixedDeltaTime - 1e-7) {
    t.accumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixed = true;
    RunHook(Component::kHookFixedUpdate);
    for (auto& s : subsystems_) s->FixedStep(t.fixedDeltaTime);
    t.inFixed = false;
  }
  if (t.accumulator < 0) t.accumulator = 0;

  // Catches components created during the fixed steps, so they are started in time for this
  // frame's Update.
  RunStarts();
  RunHook(Component::kHookUpdate);
  RunInvokes();
  RunRoutines();
  RunHook(Component::kHookLateUpdate);
  for (auto& s : subsystems_) s->Render();
  // After rendering, so an object destroyed during this frame's updates is still there when
  // subsystems draw.
  ProcessDestroys();

  // Background loads: parsing happens on a worker; activation waits for permission.
  for (auto& op : impl_->asyncLoads) {
    if (op->done_) continue;
    auto* fut = static_cast<std::future<std::shared_ptr<Json>>*>(op->worker_.get());
    // A wait of zero only polls, so an unfinished parse never blocks the frame. Once the result is
    // fetched the worker is dropped, and this branch is not entered again.
    if (!op->parsed_ && fut &&
        fut->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      op->parsed_ = fut->get();
      op->worker_.reset();
      if (!op->parsed_) {
        Log::Error("SceneManager: background load of '" + op->name_ + "' failed");
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1.0f;
        continue;
      }
      // Progress rests at 0.9 while the document is ready but allowSceneActivation still holds the
      // switch back.
      op->progress_ = 0.9f;
    }
    // One scene change per frame: if another is already pending, this operation keeps its parsed
    // document and tries again in the next frame.
    if (op->parsed_ && op->allowSceneActivation && impl_->pendingSceneLoad.empty()) {
      impl_->pendingSceneLoad = op->name_;
      impl_->pendingSceneDoc = op->parsed_;
      op->parsed_.reset();
      op->progress_ = 1.0f;
      op->done_ = true;
    }
  }
  std::erase_if(impl_->asyncLoads, [](const auto& op) { return op->done_; });

  if (!impl_->pendingSceneLoad.empty()) {
    // Name and document are taken out before loading. A hook of the new scene that calls LoadScene
    // then fills the slot afresh, and that load happens at the end of the next frame.
    std::string name = std::move(impl_->pendingSceneLoad);
    impl_->pendingSceneLoad.clear();
    PerformSceneLoad(name, std::move(impl_->pendingSceneDoc));
  }
  // No RunHook is active here, so slots can move. [A, null, C] becomes [A, C], and C's
  // activeIndex_ goes from 2 to 1, which CallDisable relies on.
  if (liveDirty_) {
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->activeIndex_ = static_cast<int>(i);
    liveDirty_ = false;
  }
  for (auto& s : subsystems_) s->EndFrame();
  inFrame_ = false;
  if (gSignalQuit) {
    Log::Info("Runtime: quit signal received");
    quitRequested_ = true;
  }
}

int Runtime::Run(int maxFrames) {
  int frames = 0;
  // A maxFrames of zero or less means no limit. A quit request is looked at between frames, so the
  // current frame always runs to its end.
  while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
    auto begin = Clock::now();
    RunFrame();
    ++frames;
    // Pacing is for interactive runs; headless and fixed-time runs go as fast as they can. At a
    // target of 50 a frame has 20 ms, so one that took 5 ms sleeps for 15.
    if (!options_.headless && options_.fixedFrameTime <= 0 && time_.targetFrameRate > 0) {
      auto budget = std::chrono::duration<double>(1.0 / time_.targetFrameRate);
      auto spent = Clock::now() - begin;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  // Scenes are unloaded before Run returns, so callers must not use pointers to their objects
  // afterwards.
  Shutdown();
  return frames;
}

void Runtime::NotifyPause(bool paused) {
  paused_ = paused;
  ForEachObject(false, [&](GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i)
      go.components_[i]->OnApplicationPause(paused);
    return true;
  });
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  // Set before any hook runs, so a nested call from a quit hook, or the later one from the
  // destructor, returns at once.
  shutDown_ = true;
  quitting_ = true;
  ForEachObject(false, [&](GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->OnApplicationQuit();
    return true;
  });
  // Subsystems are told first but stay allocated until the destructor, because components still
  // get OnDisable and OnDestroy while the scenes unload below.
  for (auto& s : subsystems_) s->Shutdown();
  // Placed after the quit hooks, so preferences they set are written. Values set in OnDisable or
  // OnDestroy come too late for this save.
  Preferences::Save();
  UnloadScene(*activeScene_);
  UnloadScene(*persistentScene_);
  impl_->routines.clear();
  impl_->invokes.clear();
}

// ---- delayed calls ----------------------------------------------------------------------------

void Runtime::AddInvoke(Component& c, std::string_view method, float delay, float interval) {
  // Checked when the call is requested, so a misspelled name is reported at once and not when the
  // delay is over.
  if (!c.Type().FindMethod(method)) {
    Log::Warning(c.Type().name() + ": no method '" + std::string(method) + "' to invoke");
    return;
  }
  // A negative delay counts as zero. Even then the method is not called here but in the next
  // RunInvokes that sees the entry.
  impl_->invokes.push_back({Ref<Component>(&c), std::string(method),
                            time_.time + std::max(0.0f, delay), interval, impl_->invokeOrder++});
}

void Runtime::CancelInvokes(const Component& c, std::string_view method) {
  // Clears the target and leaves the entry in place, since a method called by RunInvokes may
  // cancel calls itself. RunInvokes removes such entries at its end. An empty method name matches
  // every call of the component.
  for (auto& e : impl_->invokes)
    if (e.target.get() == &c && (method.empty() || e.method == method)) e.target.Reset();
}

bool Runtime::HasInvoke(const Component& c, std::string_view method) const {
  // A one-off call has its target cleared before it runs, so from inside that method it no longer
  // counts as pending.
  for (auto& e : impl_->invokes)
    if (e.target.get() == &c && (method.empty() || e.method == method)) return true;
  return false;
}

void Runtime::RunInvokes() {
  auto& list = impl_->invokes;
  // Calls come due in time order; ties keep the order they were asked for.
  std::vector<size_t> due;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].target && list[i].due <= time_.time + 1e-9) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return list[a].due != list[b].due ? list[a].due < list[b].due : list[a].order < list[b].order;
  });
  // The called methods may add entries and move the list, so the pass remembers order numbers
  // instead of positions. Calls added meanwhile wait for the next pass.
  std::vector<uint64_t> orders;
  for (size_t i : due) orders.push_back(list[i].order);
  for (uint64_t order : orders) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.order == order; });
    // An earlier call in this pass may have cancelled this one or destroyed its target.
    if (it == list.end() || !it->target) continue;
    Component* c = it->target.get();
    if (!c->gameObject_->activeInHierarchy_) continue;  // held until active again
    // Copied because the call below may grow the list and leave `it` invalid.
    std::string method = it->method;
    if (it->interval > 0) {
      // With an interval of 1 and a due time of 10, running at 10.2 makes the next one due at 11.
      // Running at 13.5 would leave 11 in the past, so it becomes 14.5.
      it->due += it->interval;
      if (it->due <= time_.time) it->due = time_.time + it->interval;  // no burst after a pause
    } else {
      it->target.Reset();
    }
    if (const MethodInfo* m = c->Type().FindMethod(method)) m->call(*c, MethodArg{});
  }
  std::erase_if(list, [](const auto& e) { return !e.target; });
}

// ---- routines ---------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  // The state owns the coroutine from here on. If the owner is inactive, the early return drops
  // the state and with it the coroutine, which has not run a single line.
  auto state = routine.Release();
  if (!state) return {};
  if (!owner.gameObject_->activeInHierarchy_) {
    Log::Warning(owner.Type().name() + ": cannot start a routine on inactive object '" +
                 owner.name() + "'");
    return {};
  }
  // Listed before the first resume, so that StopRoutines finds it if the routine deactivates its
  // own object. The resume then runs it up to its first co_await, within this call.
  impl_->routines.push_back({Ref<Component>(&owner), state, time_.frameCount});
  state->handle.resume();
  // It ended without waiting, so its frame is freed right away. Emptying the handle stops
  // ~RoutineState from destroying it twice, and `done` still answers for the returned handle.
  if (state->done) {
    state->handle.destroy();
    state->handle = {};
  }
  return RoutineHandle(state);
}

void Runtime::StopRoutine(const RoutineHandle& h) {
  // Only marks it, because a routine may stop itself and its frame cannot be destroyed while it
  // runs. RunRoutines drops the entry later.
  if (h.state()) h.state()->stopped = true;
}

void Runtime::StopRoutines(const Component& owner) {
  for (auto& r : impl_->routines)
    if (r.owner.get() == &owner) r.state->stopped = true;
}

void Runtime::RunRoutines() {
  auto& list = impl_->routines;
  // Routines started by a resumed one are added behind this point and wait until the next frame.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // An own reference keeps the state alive during the resume, even if the list reallocates.
    std::shared_ptr<RoutineState> s = list[i].state;
    if (s->done || s->stopped || !list[i].owner) continue;
    const RoutineWait& w = s->wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::kNone:
      case RoutineWait::kFrame:
        // A routine started in this frame's Update has startFrame equal to frameCount, so
        // NextFrame does not end in the same frame.
        ready = list[i].startFrame < time_.frameCount;
        break;
      case RoutineWait::kScaledTime:
        ready = time_.time + 1e-9 >= w.until;
        break;
      case RoutineWait::kRealTime:
        ready = time_.realtime + 1e-9 >= w.until;
        break;
      case RoutineWait::kCondition:
        ready = !w.condition || w.condition();
        break;
      case RoutineWait::kOperation:
        ready = !w.operation || w.operation->isDone();
        break;
      case RoutineWait::kChild:
        // A stopped child counts as finished; otherwise its parent would wait forever.
        ready = !w.child || w.child->done || w.child->stopped;
        break;
    }
    if (!ready) continue;
    // Must be reset before the resume: the routine's next co_await stores its new wait here, and
    // clearing it afterwards would lose that.
    s->wait = {};
    list[i].startFrame = time_.frameCount;
    s->handle.resume();
  }
  std::erase_if(list, [](const auto& r) { return r.state->done || r.state->stopped || !r.owner; });
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& Runtime::CreateGameObject(const std::string& name, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene_ : *activeScene_;
  auto owned = std::make_unique<GameObject>(name);
  GameObject* go = owned.get();
  go->scene_ = &scene;
  scene.objects_.push_back(std::move(owned));
  go->transform_->parent_ = parent;
  if (parent)
    parent->children_.push_back(go->transform_);
  else
    scene.roots_.push_back(go->transform_);
  // Below an inactive parent the object stays inactive until the parent's state changes.
  RefreshActivation(*go);
  return *go;
}

bool Runtime::TemplateExists(const std::string& name) const {
  return Resources::Exists("templates/" + name + ".json");
}

GameObject* Runtime::Instantiate(const std::string& templateName, Transform* parent) {
  return InstantiateTemplate(templateName, parent, nullptr, nullptr);
}

GameObject* Runtime::Instantiate(const std::string& templateName, Vector3 position,
                                 Quaternion rotation, Transform* parent) {
  return InstantiateTemplate(templateName, parent, &position, &rotation);
}

std::shared_ptr<Json> Runtime::TemplateDocument(const std::string& templateName,
                                                std::string* error) {
  if (auto it = impl_->templateCache.find(templateName); it != impl_->templateCache.end())
    return it->second;
  std::shared_ptr<Json> doc = ParseFile("templates/" + templateName + ".json", error);
  // Failures are not stored, so a template file that was missing or broken is tried again on the
  // next call.
  if (doc) impl_->templateCache.emplace(templateName, doc);
  return doc;
}

GameObject* Runtime::InstantiateTemplate(const std::string& templateName, Transform* parent,
                                         const Vector3* position, const Quaternion* rotation) {
  std::string error;
  std::shared_ptr<Json> doc = TemplateDocument(templateName, &error);
  if (!doc) {
    Log::Error("Runtime: cannot instantiate template '" + templateName + "': " + error);
    return nullptr;
  }
  Scene& scene = parent ? *parent->gameObject().scene_ : *activeScene_;
  SceneLoader loader(*this, "templates/" + templateName + ".json", scene);
  GameObject* go = loader.Build(*doc, "", parent);
  loader.ctx().ReportSuppressed();
  if (!go) return nullptr;
  // References are set before activation, so Awake can already follow them.
  loader.Resolve();
  loader.ctx().ReportSuppressed();
  go->name_ += "(Clone)";
  // Placed before activation, so Awake already sees the final pose.
  if (position) go->transform_->SetPosition(*position);
  if (rotation) go->transform_->SetRotation(*rotation);
  RefreshActivation(*go);
  return go;
}

Json Runtime::SerializeObject(const GameObject& root) const {
  std::unordered_map<const GameObject*, std::string> ids;
  int next = 0;
  std::function<void(const GameObject&)> assign = [&](const GameObject& g) {
    // Numbers run parent first: the root is c0, its first child c1, that child's first child c2.
    // The whole tree is numbered before writing starts, so a reference to an object further down
    // already has an id.
    ids[&g] = "c" + std::to_string(next++);
    for (Transform* c : g.transform_->children_) assign(c->gameObject());
  };
  assign(root);
  SaveContext ctx;
  ctx.idOf = [&](const GameObject& g) {
    // A target inside the tree becomes "@c1", which leads the clone to its own copy. One outside
    // becomes "#" and the instance id, so the clone shares the live object.
    auto it = ids.find(&g);
    std::string ref(1, it != ids.end() ? '@' : '#');
    ref += it != ids.end() ? it->second : std::to_string(g.instanceId());
    return ref;
  };
  std::function<Json(const GameObject&)> write = [&](const GameObject& g) {
    Json j;
    j["name"] = g.name_;
    j["id"] = ids[&g];
    j["tag"] = g.tag_;
    j["layer"] = g.layer_;
    j["active"] = g.activeSelf_;
    FieldCodec<Vector3>::Write(g.transform_->localPosition_, j["position"], ctx);
    FieldCodec<Quaternion>::Write(g.transform_->localRotation_, j["rotation"], ctx);
    FieldCodec<Vector3>::Write(g.transform_->localScale_, j["scale"], ctx);
    Json comps = Json::array();
    for (auto& c : g.components_) {
      // The pose is already written on the object itself, and BuildComponent refuses a Transform
      // in this list.
      if (c.get() == g.transform_) continue;
      Json cj;
      cj["type"] = c->Type().name();
      if (!c->enabled_) cj["enabled"] = false;
      for (const FieldInfo* f : c->Type().AllFields())
        f->write(static_cast<const void*>(c.get()), cj[f->name], ctx);
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* k : g.transform_->children_) kids.push_back(write(k->gameObject()));
    j["children"] = std::move(kids);
    return j;
  };
  return write(root);
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent) {
  // Cloning goes through JSON, so a component's copy holds its registered fields and enabled flag,
  // while other members start as the type creates them.
  Json doc = SerializeObject(original);
  if (!parent) {
    // A root clone keeps the original's world pose.
    SaveContext ctx;
    // Replaces the local pose from SerializeObject. A child at local (1, 0, 0) under an unrotated,
    // unscaled parent at (5, 0, 0) is cloned to (6, 0, 0). With a parent given, the local pose is
    // kept.
    FieldCodec<Vector3>::Write(original.transform_->position(), doc["position"], ctx);
    FieldCodec<Quaternion>::Write(original.transform_->rotation(), doc["rotation"], ctx);
    FieldCodec<Vector3>::Write(original.transform_->lossyScale(), doc["scale"], ctx);
  }
  Scene& scene = parent ? *parent->gameObject().scene_ : *activeScene_;
  SceneLoader loader(*this, "clone of '" + original.name_ + "'", scene);
  GameObject* go = loader.Build(doc, "", parent);
  loader.ctx().ReportSuppressed();
  if (!go) return nullptr;
  loader.Resolve();
  loader.ctx().ReportSuppressed();
  go->name_ = original.name_ + "(Clone)";
  RefreshActivation(*go);
  return go;
}

GameObject* Runtime::BuildObject(const Json& doc, const std::string& file, Transform* parent,
                                 std::vector<std::string>* errors) {
  Scene& scene = parent ? *parent->gameObject().scene_ : *activeScene_;
  SceneLoader loader(*this, file, scene);
  GameObject* go = loader.Build(doc, "", parent);
  loader.Resolve();
  loader.ctx().ReportSuppressed();
  if (errors) *errors = loader.ctx().errors();
  // Built inactive in the lifecycle sense: activeInHierarchy stays false until refreshed.
  return go;
}

void Runtime::Destroy(GameObject* go, float delay) {
  if (!go) return;
  if (delay > 0) {
    // The delay is in scaled game time. The entry does not keep the object alive; if it is
    // destroyed earlier, the entry is simply dropped.
    impl_->delayedDestroys.push_back({Ref<Object>(go), true, time_.time + delay});
    return;
  }
  // Marked at once, so look-ups through ForEachObject skip the object although it exists until the
  // queue is processed.
  go->destroyPending_ = true;
  impl_->destroyObjects.emplace_back(go);
  if (!inFrame_ && activationDepth_ == 0) ProcessDestroys();
}

void Runtime::Destroy(Component* c, float delay) {
  if (!c) return;
  // The object relies on its Transform for its place in the hierarchy, so it can go only together
  // with the object.
  if (c == c->gameObject_->transform_) {
    Log::Error("Runtime: a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0) {
    impl_->delayedDestroys.push_back({Ref<Object>(c), false, time_.time + delay});
    return;
  }
  c->destroyPending_ = true;
  impl_->destroyComponents.emplace_back(c);
  if (!inFrame_ && activationDepth_ == 0) ProcessDestroys();
}

void Runtime::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(*go);
}
void Runtime::DestroyImmediate(Component* c) {
  if (!c) return;
  if (c == c->gameObject_->transform_) {
    Log::Error("Runtime: a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  DestroyComponentNow(*c);
}

void Runtime::ProcessDestroys() {
  for (auto& d : impl_->delayedDestroys) {
    if (!d.target || d.due > time_.time + 1e-9) continue;
    Object* o = d.target.get();
    d.target.Reset();
    if (d.isObject)
      Destroy(static_cast<GameObject*>(o));
    else
      Destroy(static_cast<Component*>(o));
  }
  std::erase_if(impl_->delayedDestroys, [](const auto& d) { return !d.target; });
  // OnDestroy hooks may queue further destroys, so this repeats until both queues are empty. An
  // entry whose target has already gone with its parent reads as null and is skipped.
  while (!impl_->destroyComponents.empty() || !impl_->destroyObjects.empty()) {
    auto comps = std::move(impl_->destroyComponents);
    impl_->destroyComponents.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(*c);
    auto objs = std::move(impl_->destroyObjects);
    impl_->destroyObjects.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyNow(*g);
  }
}

void Runtime::DestroyComponentNow(Component& c) {
  CallDisable(c);
  StopRoutines(c);
  CancelInvokes(c, "");
  // A component that never became active had no Awake, so it gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
  GameObject& go = *c.gameObject_;
  // Looked up after the hooks, since they may have changed the component list.
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void Runtime::DestroyNow(GameObject& root) {
  // Collect the subtree, then run the hooks while everything still exists.
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    tree.push_back(&g);
    for (Transform* k : g.transform_->children_) collect(k->gameObject());
  };
  collect(root);
  // The whole subtree is disabled before the first OnDestroy. With activeInHierarchy_ false,
  // CallAwakeEnable ignores these components, so a hook cannot bring one back to life halfway.
  for (GameObject* g : tree) {
    g->destroyPending_ = true;
    g->activeInHierarchy_ = false;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      CallDisable(c);
      StopRoutines(c);
      CancelInvokes(c, "");
    }
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i]->awoken_ && !g->components_[i]->destroyPending_) {
        g->components_[i]->destroyPending_ = true;
        g->components_[i]->OnDestroy();
      }
  Scene* scene = root.scene_;
  Transform& t = *root.transform_;
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else if (scene)
    std::erase(scene->roots_, &t);
  t.parent_ = nullptr;
  if (scene) {
    std::set<GameObject*> doomed(tree.begin(), tree.end());
    // Move out first so destructors run after the scene's list is consistent again.
    std::vector<std::unique_ptr<GameObject>> dying;
    // Moving leaves null entries behind, which the erase below removes. The objects themselves are
    // freed by dying.clear().
    for (auto& p : scene->objects_)
      if (doomed.count(p.get())) dying.push_back(std::move(p));
    std::erase(scene->objects_, nullptr);
    dying.clear();
  }
}

Object* Runtime::FindByInstanceId(int64_t id) const {
  Object* found = nullptr;
  // Walks both scenes, inactive objects included, and compares components as well, so the cost
  // grows with the number of objects. Objects waiting for destruction are not found.
  ForEachObject(true, [&](GameObject& g) {
    if (g.instanceId() == id) found = &g;
    for (auto& c : g.components_)
      if (c->instanceId() == id) found = c.get();
    return found == nullptr;
  });
  return found;
}

// ---- look-ups ---------------------------------------------------------------------------------

void Runtime::ForEachObject(bool includeInactive,
                            const std::function<bool(GameObject&)>& fn) const {
  // Visits parents before children. False ends the whole walk, while true goes on; a skipped
  // object returns true so that its siblings are still visited.
  std::function<bool(Transform*)> visit = [&](Transform* t) {
    GameObject& g = t->gameObject();
    if (g.destroyPending_) return true;
    // The subtree can be skipped as a whole, because nothing below an inactive object is active.
    if (!includeInactive && !g.activeInHierarchy_) return true;
    if (!fn(g)) return false;
    for (size_t i = 0; i < t->children_.size(); ++i)
      if (!visit(t->children_[i])) return false;
    return true;
  };
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    if (!s) continue;
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!visit(s->roots_[i])) return;
  }
}

GameObject* Runtime::Find(std::string_view name, bool includeInactive) const {
  // A slash makes the name a path. If the active scene's match is inactive and that is not wanted,
  // the persistent scene is still tried.
  if (name.find('/') != std::string_view::npos) {
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
      GameObject* g = s->FindByPath(name);
      if (g && (includeInactive || g->activeInHierarchy_)) return g;
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject(includeInactive, [&](GameObject& g) {
    if (g.name_ == name) found = &g;
    return found == nullptr;
  });
  return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag, bool includeInactive) const {
  GameObject* found = nullptr;
  ForEachObject(includeInactive, [&](GameObject& g) {
    if (g.tag_ == tag) found = &g;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag,
                                                         bool includeInactive) const {
  std::vector<GameObject*> out;
  ForEachObject(includeInactive, [&](GameObject& g) {
    if (g.tag_ == tag) out.push_back(&g);
    return true;
  });
  return out;
}

// ---- scenes -----------------------------------------------------------------------------------

Scene& Runtime::CreateEmptyScene(const std::string& name) {
  // The old scene is unloaded while it is still the active one, so its OnDisable and OnDestroy
  // hooks can use look-ups as usual.
  UnloadScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>(name);
  impl_->sceneSettings = Json::object();
  activeSceneChanged.Invoke(name);
  return *activeScene_;
}

bool Runtime::SceneExists(const std::string& name) const {
  return Resources::Exists("scenes/" + name + ".json");
}

bool Runtime::LoadScene(const std::string& name) {
  std::string error;
  auto doc = ParseFile("scenes/" + name + ".json", &error);
  if (!doc) {
    Log::Error("SceneManager: cannot load scene '" + name + "': " + error);
    return false;
  }
  // The file has been parsed by now, so a bad one is reported to the caller directly. Inside a
  // frame, true means accepted: the switch comes at the end of the frame, and a second call before
  // then replaces the first.
  if (inFrame_) {
    impl_->pendingSceneLoad = name;
    impl_->pendingSceneDoc = std::move(doc);
  } else {
    PerformSceneLoad(name, std::move(doc));
  }
  return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  // The caller gets an operation even for a missing scene, already done and failed, so there is no
  // null to check for.
  if (!SceneExists(name)) {
    Log::Error("SceneManager: no scene '" + name + "' to load");
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1.0f;
    return op;
  }
  std::string resource = "scenes/" + name + ".json";
  auto fut = std::make_shared<std::future<std::shared_ptr<Json>>>(
      std::async(std::launch::async, [resource] { return ParseFile(resource, nullptr); }));
  // Stored without its type. RunFrame casts it back to exactly this future type, so the two places
  // must change together.
  op->worker_ = fut;
  impl_->asyncLoads.push_back(op);
  return op;
}

void Runtime::UnloadScene(Scene& s) {
  // A copy, because DestroyNow takes each root out of s.roots_.
  std::vector<Transform*> roots = s.roots_;
  for (Transform* r : roots) {
    GameObject& g = r->gameObject();
    if (g.destroyPending_ && !g.scene_) continue;
    DestroyNow(g);
  }
  s.objects_.clear();
  s.roots_.clear();
}

void Runtime::PerformSceneLoad(const std::string& name, std::shared_ptr<Json> doc) {
  if (!doc) {
    Log::Error("SceneManager: scene '" + name + "' has no document");
    return;
  }
  // The old scene is gone before the new one is created, so objects of the two never meet. What
  // must survive has to be in the persistent scene by then.
  UnloadScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>(name);
  impl_->sceneSettings = Json::object();
  std::string file = "scenes/" + name + ".json";
  LoadSceneDocument(*doc, file);
  Log::Info("SceneManager: loaded scene '" + name + "'");
  // Sent after activation, so Awake and OnEnable of the new objects have run, while their queued
  // Start calls wait for the next RunStarts.
  sceneLoaded.Invoke(*activeScene_);
  activeSceneChanged.Invoke(name);
}

std::vector<std::string> Runtime::LoadSceneDocument(const Json& doc, const std::string& file) {
  SceneLoader loader(*this, file, *activeScene_);
  if (!doc.is_object()) {
    loader.ctx().Error("", "a scene document must be an object with \"objects\"");
    return loader.ctx().errors();
  }
  // Unknown fields are reported but do not stop the load; the known parts are still built.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "name" && it.key() != "objects" && it.key() != "settings")
      loader.ctx().Error("/" + it.key(), "unknown field '" + it.key() + "' of a scene");
  if (auto s = doc.find("settings"); s != doc.end()) {
    if (s->is_object()) {
      impl_->sceneSettings = *s;
      if (auto f = s->find("fixedDeltaTime"); f != s->end()) {
        // A step of zero or an enormous one would stall or skip the physics for good.
        float step = 0;
        std::string why;
        // Values from 0.0001 to 1.0 are taken. A rejected or absent one leaves the step that was
        // in force before this scene.
        if (NumberField::ToFloat(*f, step, why, NumberRange::Between(0.0001, 1.0)))
          Time::SetFixedDeltaTime(step);
        else
          loader.ctx().Error(
              "/settings/fixedDeltaTime",
              why + "; the fixed step stays " + std::to_string(Time::fixedDeltaTime()));
      }
    } else {
      loader.ctx().Error("/settings", "expected object");
    }
  }
  if (auto objs = doc.find("objects"); objs != doc.end()) {
    if (!objs->is_array()) {
      loader.ctx().Error("/objects", "expected list, got " + detail::JsonTypeName(*objs));
    } else {
      // One loader builds all the roots, so ids are shared across them and the object limit counts
      // the scene as a whole.
      for (size_t i = 0; i < objs->size(); ++i)
        loader.Build((*objs)[i], "/objects/" + std::to_string(i), nullptr);
    }
  }
  loader.Resolve();
  loader.ctx().ReportSuppressed();
  // Activation after everything exists and references are set, in hierarchy order.
  std::vector<Transform*> roots = activeScene_->roots_;
  // Goes through a copy, since Awake may create roots or move its object out with
  // DontDestroyOnLoad, and both change roots_.
  for (Transform* r : roots) RefreshActivation(r->gameObject());
  std::vector<std::string> errors = loader.extraErrors();
  errors.insert(errors.end(), loader.ctx().errors().begin(), loader.ctx().errors().end());
  return errors;
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
  Transform& t = *go.transform_;
  if (t.parent_) {
    Log::Warning("Runtime: DontDestroyOnLoad works on root objects only; '" + go.name_ +
                 "' has a parent");
    return;
  }
  Scene* from = go.scene_;
  // Calling this again for an object that was already moved changes nothing.
  if (!from || from == persistentScene_.get()) return;
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    tree.push_back(&g);
    for (Transform* k : g.transform_->children_) collect(k->gameObject());
  };
  collect(go);
  std::erase(from->roots_, &t);
  persistentScene_->roots_.push_back(&t);
  std::set<GameObject*> moving(tree.begin(), tree.end());
  // Ownership has to move together with the root link. Left in the old scene's objects_, the tree
  // would be freed at the next scene load. No hooks run, as the active state does not change.
  for (auto& p : from->objects_)
    if (moving.count(p.get())) {
      p->scene_ = persistentScene_.get();
      persistentScene_->objects_.push_back(std::move(p));
    }
  std::erase(from->objects_, nullptr);
}

}  // namespace platform
