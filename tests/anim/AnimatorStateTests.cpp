// State machine: triggers, exit times, any-state transitions, Play, Rebind, enable and time.
#include "AnimTestSupport.h"

#include "platform/core/Log.h"

namespace animtest {
namespace {

std::string Describe(const std::vector<Call>& calls) {
  std::string s;
  for (const auto& c : calls) s += c.what + ":" + c.state + "@" + std::to_string(c.normalizedTime) + " ";
  return s;
}

// The size is asserted first because the loop indexes both lists up to the expected size. A failed
// assertion leaves this helper but not the calling test, whose later checks still run.
void ExpectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << Describe(actual);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].what, expected[i].what) << "call " << i << ": " << Describe(actual);
    EXPECT_EQ(actual[i].state, expected[i].state) << "call " << i << ": " << Describe(actual);
    EXPECT_FLOAT_EQ(actual[i].normalizedTime, expected[i].normalizedTime)
        << "call " << i << ": " << Describe(actual);
  }
}

// Idle has no clip and so counts as 1 s long; Kick lasts 0.5 s and leaves by exit time alone. The
// behaviours are written once as an object and once as a plain string, and recordings are expected
// from both forms.
const char* kKicker = R"({
  "parameters": [{"name": "Shoot", "type": "trigger"}],
  "states": [
    {"name": "Idle", "behaviours": [{"type": "Recording"}]},
    {"name": "Kick", "clip": {"length": 0.5}, "behaviours": ["Recording"]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Kick", "conditions": [{"parameter": "Shoot"}]},
    {"from": "Kick", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]})";

using AnimatorStates = AnimFixture;

TEST_F(AnimatorStates, TriggerEntersStateAndBehavioursSeeEnterUpdateExit) {
  Animator& a = MakeAnimator(kKicker);
  Frames(1);
  a.SetTrigger("Shoot");
  EXPECT_TRUE(a.GetBool("Shoot"));
  Frames(1);
  EXPECT_EQ(StateOf(a), "Kick");
  EXPECT_FALSE(a.GetBool("Shoot")) << "taking the transition consumes its trigger";
  // Kick was entered at 0 in the frame before, so four frames take it to 1.0 and back to Idle, and
  // the fifth moves Idle to 0.125.
  Frames(5);
  EXPECT_EQ(StateOf(a), "Idle");
  // Idle lasts 1 s (no clip), Kick 0.5 s: 1/8 s frames advance them by 0.125 and 0.25.
  ExpectCalls(calls, {{"enter", "Idle", 0.0f},   {"update", "Idle", 0.125f},
                      {"update", "Idle", 0.25f}, {"exit", "Idle", 0.25f},
                      {"enter", "Kick", 0.0f},   {"update", "Kick", 0.25f},
                      {"update", "Kick", 0.5f},  {"update", "Kick", 0.75f},
                      {"update", "Kick", 1.0f},  {"exit", "Kick", 1.0f},
                      {"enter", "Idle", 0.0f},   {"update", "Idle", 0.125f}});
}

TEST_F(AnimatorStates, TriggerWaitsUntilATransitionConsumesIt) {
  Animator& a = MakeAnimator(kKicker);
  a.SetTrigger("Shoot");
  Frames(2);  // into Kick (frame 1), a quarter through (frame 2)
  a.SetTrigger("Shoot");  // nothing leaves Kick on Shoot: it stays set
  Frames(1);
  EXPECT_EQ(StateOf(a), "Kick");
  EXPECT_TRUE(a.GetBool("Shoot"));
  Frames(3);  // Kick ends, Idle is entered; one frame later Idle takes the waiting trigger
  EXPECT_EQ(StateOf(a), "Kick");
  EXPECT_FALSE(a.GetBool("Shoot"));

  a.SetTrigger("Shoot");
  a.ResetTrigger("Shoot");
  Frames(4);
  EXPECT_EQ(StateOf(a), "Idle") << "a reset trigger does not fire";
}

// Exit times are in clip lengths, so 0.5 on the 1 s clip is reached at the end of frame 4. The
// condition is set just before its frame runs, which lets that same frame take the transition.
struct ExitCase {
  const char* label;
  bool loop;
  float exitTime;
  int setGoAtFrame;     // -1: the transition has no condition
  int expectedFrame;    // first frame after which the animator is in "Next"
};

// Frame n ends at normalised time n / 8 (clip of 1 s).
const ExitCase kExitCases[] = {
    {"exit time alone", false, 0.5f, -1, 4},
    {"exit time then a late condition", false, 0.5f, 6, 6},
    {"condition before the exit time waits", false, 0.5f, 1, 4},
    {"exit time past the end of a clip", false, 1.5f, -1, 12},
    {"looping, once per loop from the exit point", true, 0.5f, 10, 12},
    {"looping, condition inside the window", true, 0.5f, 14, 14},
    {"looping, exit time over one loop", true, 1.5f, -1, 12},
};

// Without looping, time keeps growing past 1, so an exit time of 1.5 is met at frame 12. With
// looping and an exit time below 1, the window reopens in each loop: Go set at frame 10 (time
// 1.25, 0.25 into the loop) waits for 1.5 at frame 12, while at frame 14 (time 1.75) it passes at
// once. An exit time of 1.5 on a loop is measured from the entry, so frame 4 does not trigger it.
TEST_F(AnimatorStates, ExitTimeTransitions) {
  for (const auto& c : kExitCases) {
    const std::string json = std::string(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "states": [{"name": "Run", "clip": {"length": 1}, "loop": )") +
                             (c.loop ? "true" : "false") + R"(}, {"name": "Next"}],
      "transitions": [{"from": "Run", "to": "Next", "hasExitTime": true, "exitTime": )" +
                             std::to_string(c.exitTime) + R"(, "conditions": )" +
                             (c.setGoAtFrame < 0 ? "[]" : R"([{"parameter": "Go", "mode": "If"}])") +
                             "}]}";
    Animator& a = MakeAnimator(json, c.label);
    int switched = -1;
    // The search stops at the first switch. After 20 frames without one, switched stays -1, which
    // equals none of the expected frames.
    for (int frame = 1; frame <= 20 && switched < 0; ++frame) {
      if (frame == c.setGoAtFrame) a.SetBool("Go", true);
      runtime.RunFrame();
      if (StateOf(a) == "Next") switched = frame;
    }
    EXPECT_EQ(switched, c.expectedFrame) << c.label;
  }
}

TEST_F(AnimatorStates, AnyStateTransitions) {
  Animator& a = MakeAnimator(R"({
    "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Stunned", "type": "bool"},
                   {"name": "Again", "type": "trigger"}, {"name": "Power", "type": "int"}],
    "states": [
      {"name": "A"}, {"name": "B"},
      {"name": "Hit", "clip": {"length": 0.5}, "behaviours": ["Recording"]},
      {"name": "Stun", "loop": true, "behaviours": ["Recording"]},
      {"name": "Strong"}
    ],
    "transitions": [
      {"from": "AnyState", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
      {"from": "AnyState", "to": "Hit", "canTransitionToSelf": true,
       "conditions": [{"parameter": "Again"}]},
      {"from": "AnyState", "to": "Stun", "conditions": [{"parameter": "Stunned", "mode": "If"}]},
      {"from": "AnyState", "to": "Strong",
       "conditions": [{"parameter": "Power", "mode": "Greater", "value": 2},
                      {"parameter": "Power", "mode": "NotEqual", "value": 5}]},
      {"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.25},
      {"from": "B", "to": "A", "conditions": [{"parameter": "Hit"}]},
      {"from": "Hit", "to": "A", "hasExitTime": true, "exitTime": 1}
    ]})");
  // A has no clip and lasts 1 s, so its exit time of 0.25 falls in frame 2.
  Frames(2);
  ASSERT_EQ(StateOf(a), "B");
  a.SetTrigger("Hit");  // B's own transition also wants it: any-state transitions come first
  Frames(1);
  EXPECT_EQ(StateOf(a), "Hit");
  Frames(4);
  EXPECT_EQ(StateOf(a), "A");

  // A bool condition stays true, but an any-state transition does not restart its own state.
  calls.clear();
  a.SetBool("Stunned", true);
  // The first of these frames leaves A for Stun. The condition still holds in the other five,
  // where a restart would record further enter calls.
  Frames(6);
  EXPECT_EQ(StateOf(a), "Stun");
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.what == "enter"; }), 1);
  // Cleared before the next part, since a true Stunned would pull the animator back to Stun in the
  // frame after it entered Hit.
  a.SetBool("Stunned", false);

  // With canTransitionToSelf the state starts again from 0.
  a.SetTrigger("Hit");
  // One frame enters Hit at 0 and the next advances it to 0.25, so the restart below shows as a
  // jump back.
  Frames(2);
  ASSERT_EQ(StateOf(a), "Hit");
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.25f);
  calls.clear();
  a.SetTrigger("Again");
  Frames(1);
  // A state is advanced before its transitions are looked at, so update and exit both carry 0.5,
  // and then the same state is entered at 0.
  ExpectCalls(calls, {{"update", "Hit", 0.5f}, {"exit", "Hit", 0.5f}, {"enter", "Hit", 0.0f}});

  // Number conditions, all of which must hold.
  a.SetInteger("Power", 5);
  // 5 is greater than 2 but fails NotEqual 5, so Hit stays; 3 meets both conditions.
  Frames(1);
  EXPECT_EQ(StateOf(a), "Hit");
  a.SetInteger("Power", 3);
  Frames(1);
  EXPECT_EQ(StateOf(a), "Strong");
}

// One comparison: the parameter is given value, the condition in the JSON carries threshold, and
// passes tells whether A gives way to B.
struct ConditionCase {
  const char* type;
  const char* mode;
  float threshold;
  float value;  // written with SetInteger (rounded), SetFloat or SetBool (non-zero = true)
  bool passes;
};

// Each mode has a passing and a failing row for its type. Equal values fail both Greater and Less,
// and the float rows use 0.25, 0.5 and 0.75 because binary floats hold these exactly.
const ConditionCase kConditionCases[] = {
    {"bool", "If", 0, 1, true},          {"bool", "If", 0, 0, false},
    {"bool", "IfNot", 0, 0, true},       {"bool", "IfNot", 0, 1, false},
    {"int", "Greater", 2, 3, true},      {"int", "Greater", 2, 2, false},
    {"int", "Less", 2, 1, true},         {"int", "Less", 2, 2, false},
    {"int", "Equals", 4, 4, true},       {"int", "Equals", 4, 5, false},
    {"int", "NotEqual", 4, 5, true},     {"int", "NotEqual", 4, 4, false},
    {"float", "Greater", 0.5f, 0.75f, true}, {"float", "Greater", 0.5f, 0.5f, false},
    {"float", "Less", 0.5f, 0.25f, true},    {"float", "Less", 0.5f, 0.5f, false},
};

TEST_F(AnimatorStates, ConditionModes) {
  for (const auto& c : kConditionCases) {
    // std::to_string writes a threshold of 2 as 2.000000, so the parser has to accept a number
    // with decimals for int parameters too.
    const std::string json = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                             R"("}], "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", "mode": ")" +
                             c.mode + R"(", "value": )" + std::to_string(c.threshold) + "}]}]}";
    Animator& a = MakeAnimator(json);
    if (std::string(c.type) == "bool") a.SetBool("P", c.value != 0);
    else if (std::string(c.type) == "int") a.SetInteger("P", static_cast<int>(c.value));
    else a.SetFloat("P", c.value);
    Frames(1);
    EXPECT_EQ(StateOf(a) == "B", c.passes) << c.type << " " << c.mode << " " << c.threshold
                                           << " with " << c.value;
  }
}

TEST_F(AnimatorStates, TransitionOffsetStartsTheTargetPartWay) {
  MakeAnimator(R"({"states": [{"name": "A"},
      {"name": "B", "behaviours": ["Recording"], "clip": {"length": 2}}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.25, "offset": 0.5}]})");
  // A leaves at 0.25 in frame 2 and B starts half way in. One frame is 0.0625 of a 2 s clip, hence
  // 0.5625.
  Frames(3);
  ExpectCalls(calls, {{"enter", "B", 0.5f}, {"update", "B", 0.5625f}});
}

TEST_F(AnimatorStates, PlaySwitchesAndWritesThePoseAtOnce) {
  Animator& a = MakeAnimator(R"({
    "states": [
      {"name": "A", "behaviours": ["Recording"]},
      {"name": "B", "behaviours": ["Recording"], "clip": {"length": 1, "curves": [
        {"property": "localPosition.x", "keys": [[0, 0], [1, 4]]}]}}
    ]})");
  Frames(1);
  // Play makes the switch during the call: A gets its exit at 0.125 and B its enter at 0.5, with
  // no frame between. The curve runs from 0 to 4, so half way is 2.0, and 0.625 one frame later
  // gives 2.5.
  a.Play("B", 0.5f);
  EXPECT_EQ(StateOf(a), "B");
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 2.0f) << "the pose is written by Play itself";
  ExpectCalls(calls, {{"enter", "A", 0.0f}, {"update", "A", 0.125f}, {"exit", "A", 0.125f},
                      {"enter", "B", 0.5f}});
  Frames(1);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 2.5f);

  // Also on a disabled animator, and by hash.
  a.SetEnabled(false);
  // B is already the current state, so this also covers a restart of the same state: x returns
  // from 2.5 to 0.
  a.PlayByHash(Animator::StringToHash("B"), 0.0f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.0f);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));

  LogCapture log;
  a.Play("Nowhere");
  EXPECT_TRUE(log.Contains("no state \"Nowhere\"", LogLevel::Warning));
  EXPECT_EQ(StateOf(a), "B");
}

TEST_F(AnimatorStates, RebindRestartsTheDefaultStateWithDefaultParameters) {
  Animator& a = MakeAnimator(R"({
    "parameters": [{"name": "Open", "type": "bool", "default": true},
                   {"name": "Level", "type": "int", "default": 2},
                   {"name": "Rate", "type": "float", "default": 0.5},
                   {"name": "Go", "type": "trigger"}],
    "defaultState": "Start",
    "states": [{"name": "Other", "behaviours": ["Recording"]}, {"name": "Start", "behaviours": ["Recording"]}]
  })");
  // Start is listed second, so finding it here before any frame has run shows that defaultState
  // picks the first state, and not the order of the list.
  EXPECT_EQ(StateOf(a), "Start");
  EXPECT_TRUE(a.GetBool("Open"));
  EXPECT_EQ(a.GetInteger("Level"), 2);
  EXPECT_FLOAT_EQ(a.GetFloat("Rate"), 0.5f);
  // The state and all four parameters are moved away from their defaults, so that each check after
  // Rebind can fail on its own.
  a.Play("Other", 0.0f);
  a.SetBool("Open", false);
  a.SetInteger("Level", 7);
  a.SetFloat("Rate", 3.0f);
  a.SetTrigger("Go");
  Frames(1);
  calls.clear();

  a.Rebind();
  EXPECT_EQ(StateOf(a), "Start");
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_TRUE(a.GetBool("Open"));
  EXPECT_EQ(a.GetInteger("Level"), 2);
  EXPECT_FLOAT_EQ(a.GetFloat("Rate"), 0.5f);
  EXPECT_FALSE(a.GetBool("Go"));
  EXPECT_TRUE(calls.empty()) << "no exit call for the state left by Rebind";
  // Rebind made no callbacks. The next frame sends the enter call at 0 and then the first update,
  // as on a new animator.
  Frames(1);
  ExpectCalls(calls, {{"enter", "Start", 0.0f}, {"update", "Start", 0.125f}});
}

TEST_F(AnimatorStates, DisabledAnimatorDoesNotAdvanceAndSpeedAndUpdateModeScaleTime) {
  const char* json = R"({"states": [{"name": "Move", "loop": true, "clip": {"length": 1, "curves": [
      {"property": "localPosition.y", "keys": [[0, 0], [1, 8]]}]}}]})";
  Animator& a = MakeAnimator(json, "Normal");
  Frames(2);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.25f);

  a.SetEnabled(false);
  // 100 lies outside the curve's range of 0 to 8, so a single write by the disabled animator would
  // be noticed.
  a.transform().SetLocalPosition({0, 100, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().y, 100.0f) << "a disabled animator writes nothing";
  a.SetEnabled(true);
  // Enabling resumes from 0.25 and does not restart: one frame gives 0.375, and 0.375 x 8 is 3.0.
  Frames(1);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.375f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().y, 3.0f);

  Animator& fast = MakeAnimator(json, "Fast");
  fast.speed = 2.0f;
  Animator& menu = MakeAnimator(json, "Menu");
  menu.updateMode = AnimatorUpdateMode::UnscaledTime;
  // One frame is 0.125 of the clip, and fast doubles it to 0.25. The first animator moves here
  // too, to the 0.5 expected while paused.
  Frames(1);
  EXPECT_FLOAT_EQ(fast.GetCurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(menu.GetCurrentStateInfo().normalizedTime, 0.125f);

  Time::SetTimeScale(0.0f);  // paused game: only the unscaled animator moves on
  Frames(2);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(fast.GetCurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(menu.GetCurrentStateInfo().normalizedTime, 0.375f);
  Time::SetTimeScale(1.0f);
}

// Sends the animator elsewhere from inside a callback, as menu behaviours may.
class RedirectBehaviour : public StateMachineBehaviour {
 public:
  void Configure(const nlohmann::json& s) override { to = s.value("to", ""); }
  // Play acts at once, so B is left and C entered before this call returns, while B's behaviours
  // are still being told of their entry.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.Play(to); }
  std::string to;
};

TEST_F(AnimatorStates, BehaviourThatPlaysAnotherStateEndsTheEvaluation) {
  AnimatorBehaviours::Register<RedirectBehaviour>("Redirect");
  Animator& a = MakeAnimator(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "behaviours": ["Recording"]},
               {"name": "B", "behaviours": ["Recording", {"type": "Redirect", "to": "C"}, "Recording"]},
               {"name": "C", "behaviours": ["Recording"]}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})");
  a.SetTrigger("Go");
  // The first frame updates A, enters B and is redirected to C. Because the redirect ends that
  // evaluation, C gets its first update in the second frame.
  Frames(2);
  EXPECT_EQ(StateOf(a), "C");
  // B's second recorder never hears of B: the redirect replaced it before its turn.
  ExpectCalls(calls, {{"enter", "A", 0.0f}, {"update", "A", 0.125f}, {"exit", "A", 0.125f},
                      {"enter", "B", 0.0f}, {"exit", "B", 0.0f}, {"enter", "C", 0.0f},
                      {"update", "C", 0.125f}});
  EXPECT_NE(a.GetBehaviour<RedirectBehaviour>(), nullptr);
  EXPECT_EQ(a.GetBehaviour<RedirectBehaviour>()->to, "C");
}

TEST_F(AnimatorStates, ParameterMistakesWarnOnceAndChangeNothing) {
  Animator& a = MakeAnimator(kKicker);
  LogCapture log;
  for (int i = 0; i < 3; ++i) a.SetBool("Missing", true);
  a.SetBool("Shoot", true);  // a trigger is not a bool
  // Three failing calls give one line, which keeps a mistake repeated in every frame from flooding
  // the log.
  EXPECT_EQ(log.Count("parameter \"Missing\" does not exist", LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("SetBool on parameter \"Shoot\" of another type", LogLevel::Warning));
  EXPECT_FALSE(a.GetBool("Missing"));
  EXPECT_FALSE(a.GetBool("Shoot"));
  EXPECT_FALSE(a.HasParameter("Missing"));
  EXPECT_TRUE(a.HasParameter("Shoot"));
}

}  // namespace
}  // namespace animtest
