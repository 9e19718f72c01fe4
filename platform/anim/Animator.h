#pragma once
// Plays an animator controller on its object: a state machine whose states play keyframed clips
// on the object and its children, driven by parameters that game code sets (bools, ints,
// floats, triggers) and by exit times. State behaviours (StateMachineBehaviour) get enter,
// update and exit calls; clip events call methods by name on the object's components.
//
// Evaluation happens in LateUpdate, once per frame, after every Update, delayed call and
// routine of the frame: parameters set anywhere earlier in the frame take effect the same
// frame (another component's LateUpdate may run before or after it, by enable order). The
// time step is Time::deltaTime() (or Time::unscaledDeltaTime() with updateMode
// UnscaledTime, so menus still animate while the game is paused), times `speed`, times the
// state's speed. A disabled animator does not advance and writes nothing. Disabling it or
// deactivating its object keeps its state, time and parameters; Rebind() starts afresh.
//
// One evaluation: (1) the current state is entered if it has not been yet (OnStateEnter);
// (2) its time advances; (3) its clip is sampled and the values that differ from the current
// ones are written (a held pose touches nothing, but a value someone else changed is put back);
// (4) clip events passed in this step fire in time order; (5) OnStateUpdate; (6) at most one
// transition is taken: any-state transitions first, then the state's own, each list in file
// order. Taking one consumes the triggers it tests, calls OnStateExit of the old state, then
// enters the new one (OnStateEnter, pose written at its start time). The new state's time
// advances from the next evaluation. Transitions switch at once: a "duration" is read but
// there is no cross-fade.
//
// An event fires exactly once each time the playhead passes it, however the frames fall: the
// step from time a to time b fires events in (a, b], and the first step after a state starts
// also fires those at exactly its start time. A looping state fires its events once per loop.
// Entering a state (by transition, Play or Rebind) fires nothing by itself. Methods called by
// events and behaviours may set parameters, Play, Rebind or Destroy; they must not
// DestroyImmediate the animator's object. A controller change they make waits until the
// evaluation is over.
//
// ---- Content format -------------------------------------------------------------------------
// Controller: content/assets/anim/<name>.json, named by the `controller` field.
//   {
//     "parameters": [ {"name": "IsOpen", "type": "bool", "default": false},
//                     {"name": "Shoot", "type": "trigger"},   // also "int", "float"
//                     {"name": "Speed", "type": "float", "default": 1.5} ],
//     "defaultState": "Closed",                  // optional, else the first state
//     "states": [
//       {"name": "Closed"},                      // no clip: lasts 1 s, writes nothing
//       {"name": "Opening", "clip": "PanelOpen", // a clip name (see below) or a clip object
//        "speed": 1.0, "loop": false,          // loop defaults to the clip's own "loop"
//        "behaviours": ["MenuOpenBehaviour", {"type": "Other", "anySetting": 3}]} ],
//     "transitions": [
//       {"from": "Closed", "to": "Opening",
//        "conditions": [{"parameter": "IsOpen", "mode": "If"}]},
//       {"from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1.0},
//       {"from": "AnyState", "to": "Cheer", "conditions": [{"parameter": "Cheer"}],
//        "canTransitionToSelf": false, "offset": 0.0, "duration": 0.0} ],
//     "clips": { "PanelOpen": { ...clip... } }  // optional inline clips, found before files
//   }
//   Condition modes: If, IfNot (bool; If also tests a trigger), Greater, Less, Equals, NotEqual
//   (int or float, against "value"). A bool or trigger condition defaults to If, a number one
//   to Greater. Exit time is normalised (1 = end of one pass); for a looping state an exit time
//   below 1 is met once per loop from that point on. A transition needs conditions, an exit
//   time or both.
// Clip: content/assets/anim/clips/<name>.json, or inline.
//   {
//     "length": 0.5,           // seconds; default: last key or event time
//     "loop": false,
//     "curves": [
//       {"path": "Leg/Foot", "property": "localRotation.z", "keys": [[0, 0], [0.5, 90]]},
//       {"path": "", "type": "CanvasGroup", "property": "alpha",
//        "interpolation": "hermite",             // "linear" (default), "constant", "hermite"
//        "keys": [{"time": 0, "value": 0, "in": 0, "out": 2}, [0.5, 1, 0, 0]]},
//       {"type": "Image", "property": "color.a", "keys": [[0, 1]]} ],
//     "events": [ {"time": 0.3, "function": "KickBall"},
//                 {"time": 0.1, "function": "PlaySound", "int": 2} ]  // or "float", "string"
//   }
//   Transform properties: localPosition / localRotation (Euler degrees; alias localEulerAngles)
//   / localScale, each with .x, .y or .z. Component fields: any animatable field (see
//   AnimatedFields.h) by type name and field name, with .x/.y/.z/.w, .r/.g/.b/.a or
//   .x/.y/.width/.height for the parts of vectors, colours and rects. Channels a clip leaves
//   out keep their current value. Paths are child names separated by '/', from the animator's
//   object; they are looked up when a state first plays and again after Rebind().
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Component.h"

namespace platform {

template <class T>
class TypeBuilder;

enum class AnimatorUpdateMode {
  Normal,        // scaled frame time
  UnscaledTime,  // real frame time, ignores the time scale
};

class Animator : public Component {
  KB_COMPONENT(Animator, Component)

 public:
  Animator();
  ~Animator() override;
  static void Describe(TypeBuilder<Animator>& t);

  // ---- content fields
  /// Name of the controller resource "assets/anim/<name>.json". Changing it rebinds at the
  /// next call or evaluation.
  std::string controller;
  /// Multiplies the frame time; values below 0 count as 0.
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  /// Binds a controller built in code (sets `controller` to its name). nullptr unbinds.
  void SetController(std::shared_ptr<const AnimatorController> c);
  /// The bound controller, or nullptr.
  const AnimatorController* runtimeController() const { return ctrl_.get(); }
  /// A controller is bound: parameters and states are there. Binding happens when the
  /// component is created or enabled, or at the first call that needs it.
  bool isInitialized() const { return ctrl_ != nullptr; }

  // ---- parameters (an unknown name or a wrong type is a warning, once per name, and ignored)
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(std::string_view name, bool value);
  /// Bools and triggers (true while a trigger waits to be consumed); false when unknown.
  bool GetBool(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  bool HasParameter(std::string_view name);

  // ---- states
  /// Switches to the state at once: OnStateExit of the current state, then OnStateEnter of the
  /// new one, its pose written at `normalizedTime`. Works on a disabled animator too. An
  /// unknown state is a warning and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void PlayByHash(int stateNameHash, float normalizedTime = 0.0f);
  /// Back to the default state at time 0 with parameters at their defaults, as if just bound;
  /// no exit call for the state that was current. Child paths of clips are looked up again.
  void Rebind();
  /// One evaluation over `seconds` of state time (already scaled). LateUpdate calls it; tools
  /// and tests may call it directly. Ignores `enabled`.
  void Advance(float seconds);
  AnimatorStateInfo GetCurrentStateInfo();
  bool HasState(std::string_view stateName);

  /// The first behaviour of type T among all states, or nullptr.
  template <class T>
  T* GetBehaviour() {
    if (!EnsureBound()) return nullptr;
    for (auto& list : behaviours_)
      for (auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  /// Stable hash of a state name (32-bit FNV-1a), as in AnimatorStateInfo::nameHash.
  static int StringToHash(std::string_view name);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  /// Most loops of a looping clip whose events one evaluation replays (a huge step on a tiny
  /// clip would otherwise call the same methods thousands of times).
  static constexpr int MAX_EVENT_LOOPS_PER_STEP = 16;

 private:
  struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct StateTracks;  // resolved curve targets of one state's clip

  bool EnsureBound();
  void Bind(std::shared_ptr<const AnimatorController> c);
  void ResetRuntime();
  /// The parameter's value slot, or nullptr (with a warning) when it is missing or of another
  /// type; `triggerReads` lets a bool read see a trigger.
  ParamValue* Param(std::string_view name, AnimatorParameterType want, const char* op,
                    bool triggerReads = false);
  AnimatorStateInfo InfoFor(int state, double seconds) const;
  void ChangeState(int state, double normalizedTime);
  void EnterCurrent();
  int FindTransition(double prev, double next) const;
  bool Passes(const AnimatorController::Transition& t, double prev, double next) const;
  void ApplyPose(int state, double seconds);
  void ResolveTracks(int state);
  /// Events passed between two state times in seconds.
  void FireEvents(int state, double prev, double next, bool closedStart, unsigned serial);
  void Dispatch(const AnimationClip& clip, const AnimationClip::Event& e);
  void WarnOnce(const std::string& message);

  std::shared_ptr<const AnimatorController> ctrl_;
  std::shared_ptr<const AnimatorController> pending_;  // from SetController, bound next
  std::string boundName_;
  bool rebindPending_ = false;
  std::vector<ParamValue> params_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
  std::vector<StateTracks> tracks_;                                               // per state
  bool tracksStale_ = false;
  int current_ = -1;
  double seconds_ = 0.0;  // time in the current state: clip seconds, the state's speed applied
  bool entered_ = false;
  size_t enteredBehaviours_ = 0;  // of the current state, in order
  bool firstStep_ = true;
  unsigned serial_ = 0;      // grows with every state change; callbacks that change state stop
                             // the evaluation that called them
  int callbackDepth_ = 0;    // >0 while behaviours or event methods run
  std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
