/*
 * Plays a state machine of clips: it keeps one current state and its time in seconds, writes that
 * clip's curve values into transforms and component fields, and changes state by transition or
 * Play. EnsureBound loads or swaps the controller on demand; Bind then builds the behaviours and
 * ResetRuntime sets the defaults. Advance works in a fixed order: enter if needed, pose, events,
 * OnStateUpdate, then at most one transition. Callbacks may call back into the animator, so
 * serial_ moves on a state change or reset to stop the loops already running, and callbackDepth_
 * holds back controller swaps.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatedFields.h"
#include "platform/anim/AnimatorBehaviours.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// These names are the text form of the enum, so renaming one breaks content that already uses it.
template <>
inline std::span<const EnumEntry<AnimatorUpdateMode>> EnumNamesOf<AnimatorUpdateMode>() {
  static const EnumEntry<AnimatorUpdateMode> v[] = {
      {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
  return v;
}

// The resolved targets of one state's clip, built by ResolveTracks on first use and kept so that a
// frame needs no path or type lookups. Curves are stored as indices into the clip's bindings.
struct Animator::StateTracks {
  struct TransformTrack {
    Ref<Transform> target;
    int position[3] = {-1, -1, -1};  // curve index per axis, -1 = not animated
    int rotation[3] = {-1, -1, -1};
    int scale[3] = {-1, -1, -1};
    // The Euler angles this track wrote last, and the rotation they made. Reading the angles
    // back from the rotation would fold a pitch beyond 90 degrees into (180 - x) with y and z
    // turned half round, so the next frame's single-axis write would twist the limb.
    bool hasLastEuler = false;
    Vector3 lastEuler;
    Quaternion lastRotation;
  };
  struct FieldTrack {
    Ref<Component> target;
    std::string field;
    AnimatedFields::Accessor accessor;
    // Curve index per channel of the accessor, -1 where the clip leaves the channel alone.
    int curve[4] = {-1, -1, -1, -1};
  };
  // Set even when some bindings failed to resolve, so those are not searched for again each frame.
  bool resolved = false;
  std::vector<TransformTrack> transforms;
  std::vector<FieldTrack> fields;
};

namespace {

// A state without a clip counts as one second long, which keeps normalised time and exit times
// meaningful and avoids dividing by zero.
double StateLength(const AnimatorController::State& s) {
  return s.clip ? static_cast<double>(s.clip->length()) : 1.0;
}

// Seconds into the clip for the time spent in the state.
float ClipTime(const AnimatorController::State& s, double seconds) {
  const double len = StateLength(s);
  // State time keeps growing past the end, so a state that does not loop is clamped here and holds
  // its last pose.
  if (!s.loop) return static_cast<float>(std::clamp(seconds, 0.0, len));
  // Subtracts whole passes: 2.5 seconds of a 1 second clip gives 0.5. Using floor also wraps
  // negative time forwards, so -0.25 gives 0.75.
  return static_cast<float>(seconds - std::floor(seconds / len) * len);
}

// Writes the animated channels of one 3-vector; true when any channel is animated.
bool Channels(const int (&curves)[3], const AnimationClip& clip, float t, Vector3& v) {
  bool any = false;
  for (int axis = 0; axis < 3; ++axis) {
    // Axes without a curve keep what the caller put into `v`, so the caller must fill it with the
    // current value first.
    if (curves[axis] < 0) continue;
    v[axis] = clip.bindings()[curves[axis]].curve.Evaluate(t);
    any = true;
  }
  return any;
}
bool Animated(const int (&curves)[3]) { return curves[0] >= 0 || curves[1] >= 0 || curves[2] >= 0; }

}  // namespace

// The constructor and destructor are defined here, below StateTracks, because handling tracks_
// needs the complete type.
Animator::Animator() = default;
Animator::~Animator() = default;

// The names given here are what content and clip events use. An event reaches all components of
// the animator's object, this one included, so a clip can call SetTrigger or Rebind on its own
// animator.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Rebind", &Animator::Rebind);
}

// 32-bit FNV-1a over the bytes of the name. It is case-sensitive and relies on unsigned
// wrap-around.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast stops bytes above 127 from being sign-extended on platforms where char is signed,
    // which would change the hash there.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// ---- binding ------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // The public name is updated together with the pending object, because EnsureBound uses the
  // pending object only while the two names agree. A null controller clears the name and so
  // unbinds.
  controller = c ? c->name() : std::string();
  pending_ = std::move(c);
  // Forces a new binding even if the name equals the one already bound, as with a rebuilt
  // controller under the same name.
  rebindPending_ = true;
  // Takes effect at once from outside; inside a callback this call leaves everything pending.
  EnsureBound();
}

// Brings the bound controller in line with the `controller` name and tells whether there is one.
// Inside a callback it answers for the old controller, so callers there go on working with the old
// states and parameters.
bool Animator::EnsureBound() {
  // A controller never changes under a running behaviour or event: that would delete the
  // behaviour mid-call. The change waits for the next call from outside.
  if (callbackDepth_ == 0 && (rebindPending_ || controller != boundName_)) {
    std::shared_ptr<const AnimatorController> next;
    // If the name was changed after SetController, the pending object no longer matches: it is
    // dropped and the new name is loaded instead.
    if (pending_ && pending_->name() == controller) next = pending_;
    else if (!controller.empty()) next = AnimatorController::Load(controller);
    pending_.reset();
    rebindPending_ = false;
    boundName_ = controller;  // a failed load is not retried until the name changes
    Bind(std::move(next));
  }
  return ctrl_ != nullptr;
}

// Replaces all per-controller data. State indices, behaviours_ and tracks_ run parallel to the
// controller's state list, so they are cleared and resized together. A null controller leaves
// everything empty and current_ at -1.
void Animator::Bind(std::shared_ptr<const AnimatorController> c) {
  ctrl_ = std::move(c);
  behaviours_.clear();
  tracks_.clear();
  params_.clear();
  current_ = -1;
  if (!ctrl_) return;
  const auto& states = ctrl_->states();
  behaviours_.resize(states.size());
  tracks_.resize(states.size());
  for (size_t s = 0; s < states.size(); ++s) {
    for (const auto& spec : states[s].behaviours) {
      auto b = AnimatorBehaviours::Create(spec.type);
      if (!b) {
        Log::Error("Animator: " + name() + ": controller \"" + ctrl_->name() + "\", state \"" +
                   states[s].name + "\": no state behaviour type \"" + spec.type +
                   "\" is registered");
        // The state stays playable without the unknown behaviour.
        continue;
      }
      // Settings are applied before the behaviour is stored, thus before any state callback can
      // reach it.
      b->Configure(spec.settings);
      behaviours_[s].push_back(std::move(b));
    }
  }
  ResetRuntime();
}

// Puts parameters and state back to the controller's defaults; ctrl_ must be set. It calls no
// behaviour itself: with entered_ cleared, the next Advance sends OnStateEnter for the default
// state.
void Animator::ResetRuntime() {
  params_.assign(ctrl_->parameters().size(), ParamValue{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const auto& p = ctrl_->parameters()[i];
    params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  current_ = ctrl_->defaultState();
  seconds_ = 0.0;
  entered_ = false;
  firstStep_ = true;
  // Makes ApplyPose look up its targets again, which is how children or components added since the
  // last lookup are found.
  tracksStale_ = true;
  // Tells an Advance or callback loop further up the stack that its state is gone.
  ++serial_;
}

// Restarts the current controller. From inside a callback a waiting controller change stays
// waiting, and the old controller is the one that is reset.
void Animator::Rebind() {
  if (!EnsureBound()) return;
  ResetRuntime();
}

void Animator::Awake() { EnsureBound(); }
void Animator::OnEnable() { EnsureBound(); }

// ---- parameters ---------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& message) {
  // The full text is the key, so a repeated problem logs once while the same problem with another
  // name still gets its own line.
  if (warned_.insert(message).second) Log::Warning(message);
}

// Shared lookup behind the setters and getters: null means no controller, an unknown name or the
// wrong type, each warned about once. The pointer goes into params_, which a reset or new binding
// refills, so use it at once and do not keep it.
Animator::ParamValue* Animator::Param(std::string_view paramName, AnimatorParameterType want,
                                      const char* op, bool triggerReads) {
  if (!EnsureBound()) {
    WarnOnce("Animator: " + name() + ": " + op + "(\"" + std::string(paramName) +
             "\") without a controller");
    return nullptr;
  }
  int index = ctrl_->FindParameter(paramName);
  if (index < 0) {
    WarnOnce("Animator: " + name() + ": parameter \"" + std::string(paramName) +
             "\" does not exist in controller \"" + ctrl_->name() + "\"");
    return nullptr;
  }
  const auto type = ctrl_->parameters()[index].type;
  // Types are not converted: SetFloat on an Int parameter warns and changes nothing. The one
  // exception is a read that asks to accept triggers.
  const bool fits = type == want || (triggerReads && type == AnimatorParameterType::Trigger);
  if (!fits) {
    WarnOnce("Animator: " + name() + ": " + op + " on parameter \"" + std::string(paramName) +
             "\" of another type");
    return nullptr;
  }
  return &params_[index];
}

// Raises the trigger. It stays raised, over many frames if need be, until a transition that tests
// it is taken, ResetTrigger is called or the animator is reset.
void Animator::SetTrigger(const std::string& n) {
  if (auto* p = Param(n, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (auto* p = Param(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (auto* p = Param(n, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(std::string_view n) {
  // The last argument lets GetBool also tell whether a trigger is still waiting; SetBool does not
  // pass it and so refuses triggers.
  auto* p = Param(n, AnimatorParameterType::Bool, "GetBool", true);
  return p ? p->b : false;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (auto* p = Param(n, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(std::string_view n) {
  auto* p = Param(n, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (auto* p = Param(n, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(std::string_view n) {
  auto* p = Param(n, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
// Tests for a name without logging, unlike the getters, so it suits optional parameters.
bool Animator::HasParameter(std::string_view n) {
  return EnsureBound() && ctrl_->FindParameter(n) >= 0;
}

// ---- states -------------------------------------------------------------------------------

bool Animator::HasState(std::string_view stateName) {
  return EnsureBound() && ctrl_->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::InfoFor(int state, double seconds) const {
  AnimatorStateInfo info;
  // Without a controller or state the caller gets a default-constructed info.
  if (!ctrl_ || state < 0) return info;
  const auto& s = ctrl_->states()[state];
  info.name = s.name;
  info.nameHash = s.nameHash;
  // Not wrapped or clamped: 2.5 means two full passes and half of the third, and a state that does
  // not loop goes on past 1.
  info.normalizedTime = static_cast<float>(seconds / StateLength(s));
  info.length = static_cast<float>(StateLength(s));
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() {
  if (!EnsureBound()) return {};
  return InfoFor(current_, seconds_);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureBound()) {
    WarnOnce("Animator: " + name() + ": Play(\"" + std::string(stateName) +
             "\") without a controller");
    return;
  }
  // The lookup goes by name in the bound controller; a miss leaves the current state playing.
  int index = ctrl_->FindState(stateName);
  if (index < 0) {
    WarnOnce("Animator: " + name() + ": no state \"" + std::string(stateName) +
             "\" in controller \"" + ctrl_->name() + "\"");
    return;
  }
  // Playing the current state again restarts it, with exit and enter callbacks. The start is
  // limited at 0 but not at 1, so 1.5 begins a looping state in the middle of its second pass.
  ChangeState(index, std::max(0.0f, normalizedTime));
}

void Animator::PlayByHash(int stateNameHash, float normalizedTime) {
  if (!EnsureBound()) return;
  int index = ctrl_->FindStateByHash(stateNameHash);
  if (index < 0) {
    WarnOnce("Animator: " + name() + ": no state with hash " + std::to_string(stateNameHash));
    return;
  }
  ChangeState(index, std::max(0.0f, normalizedTime));
}

// Leaves the current state and enters another: exit callbacks, new state and time, new pose, enter
// callbacks. `state` must be a valid index. Either set of callbacks may itself change state, and
// the innermost change then wins.
void Animator::ChangeState(int state, double normalizedTime) {
  // Keeps its own copy of the new number, so that a nested Play or Rebind, which raises serial_
  // again, can be told from this change.
  unsigned serial = ++serial_;
  if (entered_) {
    entered_ = false;  // a Play from inside OnStateExit must not exit this state again
    // Taken before the loop, so each behaviour hears the same final time of the state being left.
    const AnimatorStateInfo info = InfoFor(current_, seconds_);
    // Only behaviours that heard OnStateEnter hear OnStateExit (an earlier one may have
    // switched state before the later ones were entered).
    const size_t entered = std::min(enteredBehaviours_, behaviours_[current_].size());
    ++callbackDepth_;
    for (size_t i = 0; i < entered; ++i) {
      behaviours_[current_][i]->OnStateExit(*this, info);
      if (serial_ != serial) break;
    }
    --callbackDepth_;
    // A nested call has already chosen and entered another state; carrying on would overwrite it.
    if (serial_ != serial) return;
  }
  current_ = state;
  seconds_ = normalizedTime * StateLength(ctrl_->states()[state]);
  // Lets an event placed exactly at the start time fire in the first step.
  firstStep_ = true;
  ++serial_;
  // The pose comes before the enter callbacks, so OnStateEnter already sees the object posed by
  // the new state.
  ApplyPose(current_, seconds_);
  EnterCurrent();
}

void Animator::EnterCurrent() {
  // Set before the callbacks, so a Play from inside OnStateEnter sends OnStateExit to the
  // behaviours entered so far.
  entered_ = true;
  const unsigned serial = serial_;
  const AnimatorStateInfo info = InfoFor(current_, seconds_);
  enteredBehaviours_ = 0;
  ++callbackDepth_;
  for (auto& b : behaviours_[current_]) {
    // Counted before the call, because a behaviour that switches state in its own OnStateEnter
    // must still hear OnStateExit.
    ++enteredBehaviours_;
    b->OnStateEnter(*this, info);
    if (serial_ != serial) break;
  }
  --callbackDepth_;
}

void Animator::LateUpdate() {
  if (!enabled()) return;
  const float dt =
      updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative speed is treated as 0, so the animator pauses instead of playing backwards.
  Advance(dt * std::max(0.0f, speed));
}

// Moves the animator on by the given seconds. After each group of callbacks serial_ is compared:
// if it moved, the rest of the step belongs to a state that is no longer current and is dropped.
void Animator::Advance(float seconds) {
  if (!EnsureBound()) return;
  const unsigned serial = serial_;
  // Covers the first step after a binding or reset, where the default state has been chosen but
  // not yet announced.
  if (!entered_) {
    EnterCurrent();
    if (serial_ != serial) return;
  }
  const int state = current_;
  // This reference stays valid through the callbacks below, because EnsureBound does not replace
  // the controller while callbackDepth_ is above 0.
  const auto& s = ctrl_->states()[state];
  // State time is kept in seconds: sums of equal frame times stay exact far more often than
  // sums of frame time / length, so clips end on the frame they should.
  const double prev = seconds_;
  seconds_ = prev + static_cast<double>(std::max(0.0f, seconds)) * s.speed;
  // Read and cleared before any callback runs: a Play from an event sets the flag again for its
  // new state, and clearing it later would lose that.
  const bool closedStart = firstStep_;
  firstStep_ = false;

  ApplyPose(state, seconds_);
  // Events fire after the pose is written, so their receivers see this step's pose.
  FireEvents(state, prev, seconds_, closedStart, serial);
  if (serial_ != serial) return;

  const AnimatorStateInfo info = InfoFor(state, seconds_);
  ++callbackDepth_;
  for (auto& b : behaviours_[state]) {
    b->OnStateUpdate(*this, info);
    if (serial_ != serial) break;
  }
  --callbackDepth_;
  if (serial_ != serial) return;

  const double len = StateLength(s);
  // Checked last, so parameters set by events or OnStateUpdate can trigger a change in the same
  // step. Exit times are fractions of the state, hence the division by its length.
  const int t = FindTransition(prev / len, seconds_ / len);
  if (t < 0) return;
  // Only the transition taken uses up its triggers; triggers tested by transitions that did not
  // pass stay raised. They are lowered before ChangeState so that its callbacks see them already
  // spent.
  const auto& tr = ctrl_->transitions()[t];
  for (const auto& c : tr.conditions)
    if (ctrl_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
      params_[c.parameter].b = false;
  // The new state starts at the transition's own offset; time that ran past the exit point is not
  // carried over.
  ChangeState(tr.to, tr.offset);
}

// ---- transitions --------------------------------------------------------------------------

int Animator::FindTransition(double prev, double next) const {
  // Transitions from any state are tried before the state's own, and within a list the first that
  // passes wins, so list order is priority.
  for (int t : ctrl_->anyStateTransitions()) {
    const auto& tr = ctrl_->transitions()[t];
    // Without this check a condition that stays true would restart the same state on each step.
    if (tr.to == current_ && !tr.canTransitionToSelf) continue;
    if (Passes(tr, prev, next)) return t;
  }
  for (int t : ctrl_->states()[current_].transitions)
    if (Passes(ctrl_->transitions()[t], prev, next)) return t;
  return -1;
}

// True when the exit time, if used, has been reached and all conditions hold. With no conditions
// the exit time alone decides, and with neither the transition passes at once.
bool Animator::Passes(const AnimatorController::Transition& t, double prev, double next) const {
  if (t.hasExitTime) {
    const double e = t.exitTime;
    // A transition from any state has no source state to look up, so its exit time is treated as a
    // single point, as for a state that does not loop.
    const bool loop = t.from != AnimatorController::ANY_STATE && ctrl_->states()[t.from].loop;
    bool reached;
    // An exit time of 1 or more in a looping state counts total passes, so 2.5 is reached once.
    // Below 1 it recurs in each pass: with 0.75, a step from 0.7 to 1.1 ends at fraction 0.1, yet
    // passes because floor(0.35) = 0 exceeds floor(-0.05) = -1.
    if (!loop || e >= 1.0)
      reached = next >= e;
    else  // once per loop: from the exit point to the end of that loop
      reached = next - std::floor(next) >= e || std::floor(next - e) > std::floor(prev - e);
    if (!reached) return false;
  }
  for (const auto& c : t.conditions) {
    const auto& p = params_[c.parameter];
    const bool isInt = ctrl_->parameters()[c.parameter].type == AnimatorParameterType::Int;
    // A double holds any 32-bit int exactly, so large integers compare without rounding. For If
    // and IfNot this value is not used.
    const double v = isInt ? static_cast<double>(p.i) : static_cast<double>(p.f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      // An exact comparison without tolerance, which suits Int parameters better than computed
      // floats.
      case AnimatorConditionMode::Equals: ok = v == static_cast<double>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v != static_cast<double>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// ---- clips --------------------------------------------------------------------------------

void Animator::ResolveTracks(int state) {
  // Turns the clip's bindings into direct targets for one state, which must have a clip. A binding
  // that cannot be resolved is warned about and skipped, and the others still play.
  StateTracks& tracks = tracks_[state];
  tracks = StateTracks{};
  tracks.resolved = true;
  const auto& clip = *ctrl_->states()[state].clip;
  const std::string where = "Animator: " + name() + ": clip \"" + clip.name() + "\": ";
  for (size_t i = 0; i < clip.bindings().size(); ++i) {
    const auto& b = clip.bindings()[i];
    const int curve = static_cast<int>(i);
    Transform* node = b.path.empty() ? &transform() : transform().Find(b.path);
    if (!node) {
      WarnOnce(where + "no child \"" + b.path + "\"");
      continue;
    }
    if (b.type.empty()) {
      // Bindings on the same object share a track, so its axes are gathered and written as one
      // vector or rotation.
      auto it = std::find_if(tracks.transforms.begin(), tracks.transforms.end(),
                             [&](const auto& t) { return t.target.get() == node; });
      if (it == tracks.transforms.end()) {
        tracks.transforms.push_back({});
        // Taken again after push_back, which may have moved the elements and made older iterators
        // invalid.
        it = tracks.transforms.end() - 1;
        it->target = node;
      }
      int* slot = b.field == "localPosition"   ? it->position
                  : b.field == "localRotation" ? it->rotation
                                               : it->scale;
      // The clip reader has limited this channel to 0..2. If two curves drive the same axis, the
      // later one in the clip wins.
      slot[b.channel] = curve;
      continue;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(b.type);
    if (!type) {
      WarnOnce(where + "no component type \"" + b.type + "\"");
      continue;
    }
    // Takes the first component that is of the named type or derived from it, in the object's
    // component order.
    Component* target = nullptr;
    for (const auto& c : node->gameObject().components())
      if (c->Type().IsA(*type)) {
        target = c.get();
        break;
      }
    if (!target) {
      WarnOnce(where + "\"" + node->gameObject().name() + "\" has no " + b.type);
      continue;
    }
    auto it = std::find_if(tracks.fields.begin(), tracks.fields.end(), [&](const auto& f) {
      return f.target.get() == target && f.field == b.field;
    });
    if (it == tracks.fields.end()) {
      std::string why;
      // Asks with the component's actual type rather than the one named in the clip, so an
      // accessor registered for a derived class is found.
      auto accessor = AnimatedFields::Find(target->Type(), b.field, &why);
      if (!accessor) {
        WarnOnce(where + why);
        continue;
      }
      tracks.fields.push_back({});
      it = tracks.fields.end() - 1;
      it->target = target;
      it->field = b.field;
      it->accessor = std::move(*accessor);
    }
    const int channels = it->accessor.channels;
    // A single-value field accepts just the form without suffix: -1 becomes slot 0, while
    // "alpha.x" becomes -1 and is refused. A Vector2 takes channels 0 and 1, so ".z" or a missing
    // suffix is refused below.
    const int channel = channels == 1 ? (b.channel == -1 ? 0 : -1) : b.channel;
    if (channel < 0 || channel >= channels) {
      WarnOnce(where + b.type + "." + b.field + " has " + std::to_string(channels) +
               (channels == 1 ? " value; leave out the suffix" : " parts; name one with a suffix"));
      continue;
    }
    it->curve[channel] = curve;
  }
}

// Writes the state's clip at the given time. A state without a clip writes nothing, so the object
// keeps its last pose.
void Animator::ApplyPose(int state, double seconds) {
  const auto& s = ctrl_->states()[state];
  if (!s.clip) return;
  if (tracksStale_) {
    // Marks the tracks of all states, but each one is resolved again only when its state is next
    // posed.
    for (auto& t : tracks_) t.resolved = false;
    tracksStale_ = false;
  }
  if (!tracks_[state].resolved) ResolveTracks(state);
  const AnimationClip& clip = *s.clip;
  const float t = ClipTime(s, seconds);
  // Values are only written when they differ, so a clip holding its last pose does not mark
  // transforms moved or fields changed every frame (layouts and physics watch for that).
  for (auto& tr : tracks_[state].transforms) {
    Transform* x = tr.target.get();
    // The target may have been destroyed since it was resolved; its track is then skipped.
    if (!x) continue;
    const Vector3 p0 = x->localPosition();
    // Starts from the current position, so an axis without a curve stays where other code put it.
    Vector3 p = p0;
    if (Channels(tr.position, clip, t, p) && !(p == p0)) x->SetLocalPosition(p);
    if (Animated(tr.rotation)) {
      // Start from our own last angles unless someone else turned the transform meanwhile.
      const bool ours = tr.hasLastEuler && tr.lastRotation == x->localRotation();
      Vector3 e = ours ? tr.lastEuler : x->localEulerAngles();
      Channels(tr.rotation, clip, t, e);
      const Quaternion q = Quaternion::Euler(e).Normalized();
      if (!(q == x->localRotation())) x->SetLocalRotation(q);
      tr.hasLastEuler = true;
      tr.lastEuler = e;
      // Reads the rotation back instead of keeping q, so next frame's comparison uses what the
      // transform really holds.
      tr.lastRotation = x->localRotation();
    }
    const Vector3 s0 = x->localScale();
    Vector3 sc = s0;
    if (Channels(tr.scale, clip, t, sc) && !(sc == s0)) x->SetLocalScale(sc);
  }
  for (auto& f : tracks_[state].fields) {
    Component* c = f.target.get();
    if (!c) continue;
    // Zeroed because an accessor whose read fails leaves the array untouched.
    float v[4] = {0, 0, 0, 0};
    // Reads all channels first, since the setter takes a whole value: when a clip animates just a
    // colour's alpha, red, green and blue go back as they were read.
    f.accessor.get(*c, v);
    bool changed = false;
    for (int k = 0; k < f.accessor.channels; ++k) {
      if (f.curve[k] < 0) continue;
      const float value = clip.bindings()[f.curve[k]].curve.Evaluate(t);
      // Compared before v[k] is overwritten; one differing channel is enough to cause a write.
      changed = changed || value != v[k];
      v[k] = value;
    }
    if (changed) f.accessor.set(*c, v);
  }
}

// ---- events -------------------------------------------------------------------------------

void Animator::FireEvents(int state, double prev, double next, bool closedStart,
                          unsigned serial) {
  const auto& s = ctrl_->states()[state];
  // Time that runs backwards fires nothing.
  if (!s.clip || s.clip->events().empty() || next < prev) return;
  const AnimationClip& clip = *s.clip;
  const double len = clip.length();
  double from = prev;
  double to = next;
  // A step covers its end but not its start, so an event on the border of two steps fires once: at
  // 0.1 it belongs to the step 0 to 0.1, not to 0.1 to 0.2. The first step in a state includes its
  // start as well, or an event at 0 would be missed.
  auto inStep = [&](double x) { return (closedStart ? x >= from : x > from) && x <= to; };
  if (!s.loop) {
    // Both ends are held at the clip's length. With length 1, the step 0.9 to 1.2 becomes 0.9 to 1
    // and fires an event at 1; later steps become 1 to 1 and fire nothing more.
    from = std::min(from, len);
    to = std::min(to, len);
    for (const auto& e : clip.events()) {
      if (!inStep(e.time)) continue;
      Dispatch(clip, e);
      // The receiver changed or reset the state, so the remaining events of the old one are
      // dropped.
      if (serial_ != serial) return;
    }
    return;
  }
  // Looping: the event at e happens at e + k * len for every pass k. An event at the very end
  // of a looping clip is the same moment as the start of the next pass.
  double firstPass = std::floor(from / len);
  const double lastPass = std::floor(to / len);
  if (lastPass - firstPass >= MAX_EVENT_LOOPS_PER_STEP) {
    WarnOnce("Animator: " + name() + ": clip \"" + clip.name() +
             "\" looped too often in one step; some of its events were skipped");
    // After a very long step just the last MAX_EVENT_LOOPS_PER_STEP passes are played out, which
    // bounds the work. The range then starts at the beginning of a pass, and closing it keeps
    // events at time 0 of that pass.
    firstPass = lastPass - (MAX_EVENT_LOOPS_PER_STEP - 1);
    closedStart = true;
    from = firstPass * len;
  }
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const auto& e : clip.events()) {
      const double at = e.time >= len ? 0.0 : static_cast<double>(e.time);
      // With length 1 and a step from 0.9 to 2.1, passes 0 to 2 are tried; an event at 0.5 falls
      // on 0.5, 1.5 and 2.5, and only 1.5 lies in the step.
      if (!inStep(pass * len + at)) continue;
      Dispatch(clip, e);
      if (serial_ != serial) return;
    }
  }
}

// Calls the event's method on the components of the animator's own object, not on its children.
// All receivers found at the start are called, even if one of them changes state; FireEvents
// checks for that afterwards.
void Animator::Dispatch(const AnimationClip& clip, const AnimationClip::Event& e) {
  // Collect first: a called method may add or remove components.
  std::vector<std::pair<Ref<Component>, const MethodInfo*>> receivers;
  for (const auto& c : gameObject().components())
    if (const MethodInfo* m = c->Type().FindMethod(e.function))  // searches the bases too
      receivers.emplace_back(Ref<Component>(c.get()), m);
  if (receivers.empty()) {
    WarnOnce("Animator: " + name() + ": event \"" + e.function + "\" of clip \"" + clip.name() +
             "\" has no receiver");
    return;
  }
  // Keeps the controller, and with it `clip` and `e`, from being replaced while receivers run.
  ++callbackDepth_;
  // An earlier receiver may have removed this component, in which case its reference is empty and
  // it is passed over.
  for (auto& [ref, method] : receivers)
    if (Component* c = ref.get()) method->call(*c, e.argument);
  --callbackDepth_;
}

}  // namespace platform
