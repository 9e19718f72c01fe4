// Controllers and clips from content files, animators from scene documents, bad content.
#include "AnimTestSupport.h"

#include "platform/core/Log.h"

namespace animtest {
namespace {

/// Stands in for the kicker's script: the kick clip calls KickBall at the contact moment.
class KickProbe : public Component {
  KB_COMPONENT(KickProbe, Component)
 public:
  static void Describe(TypeBuilder<KickProbe>& t) { t.Method("KickBall", &KickProbe::KickBall); }
  // The values are read during the call and not after the frame, so the test can tell that the
  // frame's curves were applied before its events fired.
  void KickBall() {
    kickFrames.push_back(Time::frameCount());
    Transform* leg = transform().Find("Body/RightLeg");
    // Euler angles may come back as 0 to 360, so the difference from 0 folds them into a signed
    // range: 300 becomes -60, the angle that the test expects.
    legAngleAtKick = Mathf::DeltaAngle(0.0f, leg->localEulerAngles().z);
    bodyXAtKick = transform().Find("Body")->localPosition().x;
  }
  std::vector<int> kickFrames;
  float legAngleAtKick = 0.0f;
  float bodyXAtKick = 0.0f;
};

/// The menu pattern: the open state's behaviour reports "opened" once its clip has played
/// through; leaving the close state hides the panel.
class PanelOpenBehaviour : public StateMachineBehaviour {
 public:
  // Both the latch and the parameter are cleared on each entry; a panel opened a second time would
  // otherwise still carry DidOpen from the first.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
    didOpen = false;
    a.SetBool("DidOpen", false);
  }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
    // Normalised time can stay at or above 1 for several updates, so the latch limits the report
    // to one per entry. In the panel test the state is at 0 on entry, then 0.5, then 1.0, and that
    // last update sets DidOpen.
    if (s.normalizedTime >= 1.0f && !didOpen) {
      didOpen = true;
      a.SetBool("DidOpen", true);
    }
  }
  bool didOpen = false;
};
class PanelCloseBehaviour : public StateMachineBehaviour {
 public:
  // This deactivates the animator's own object in the middle of a transition. The panel test
  // relies on the transition still completing, with Closed as the current state.
  void OnStateExit(Animator& a, const AnimatorStateInfo&) override { a.gameObject().SetActive(false); }
};

class PanelSound : public Component {
  KB_COMPONENT(PanelSound, Component)
 public:
  static void Describe(TypeBuilder<PanelSound>& t) {
    t.Method("OnMenuAudioAnimationEvent", &PanelSound::OnMenuAudioAnimationEvent);
  }
  void OnMenuAudioAnimationEvent() { ++plays; }
  int plays = 0;
};

class AnimatorContent : public AnimFixture {
 protected:
  // Scene documents and controllers refer to these types by string, so they are made known before
  // a test loads anything.
  AnimatorContent() {
    TypeOf<KickProbe>();
    TypeOf<PanelSound>();
    AnimatorBehaviours::Register<PanelOpenBehaviour>("TestPanelOpen");
    AnimatorBehaviours::Register<PanelCloseBehaviour>("TestPanelClose");
  }
  // Returns the first root object, or null when the document made none. Load errors fail the test
  // without stopping it, so callers assert the pointer before using it; only the first error is
  // printed.
  GameObject* Load(const char* sceneJson) {
    auto errors = runtime.LoadSceneDocument(nlohmann::json::parse(sceneJson), "AnimTest.json");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return runtime.activeScene().roots().empty() ? nullptr
                                                 : &runtime.activeScene().roots().front()->gameObject();
  }
};

TEST_F(AnimatorContent, KickerFromContentKicksAtTheContactMomentAndCheers) {
  GameObject* striker = Load(R"({"name": "AnimTest", "objects": [
    {"name": "Striker", "position": [3, 0, 0],
     "components": [{"type": "Animator", "controller": "TestKicker"},
                                        {"type": "KickProbe"}],
     "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "RightLeg"}]}]}]})");
  ASSERT_NE(striker, nullptr);
  auto* a = striker->GetComponent<Animator>();
  auto* probe = striker->GetComponent<KickProbe>();
  ASSERT_TRUE(a && probe);
  ASSERT_TRUE(a->isInitialized());
  Frames(3);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_TRUE(a->GetCurrentStateInfo().loop) << "the inline idle clip loops";

  a->SetTrigger("Shoot");
  const int shotFrame = Time::frameCount() + 1;  // the frame that takes the transition
  // Entering Kick uses up this frame: the clip stands at 0 and starts to advance on the next one.
  Frames(1);
  ASSERT_TRUE(a->GetCurrentStateInfo().IsName("Kick"));
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().length, 0.75f);
  Frames(6);  // the kick clip is 0.75 s: six frames
  ASSERT_EQ(probe->kickFrames.size(), 1u);
  // Four frames of 0.125 s after the entry make 0.5 s, hence shotFrame + 4. The size is asserted
  // first because element 0 is read here.
  EXPECT_EQ(probe->kickFrames[0], shotFrame + 4) << "contact at 0.5 s into the kick";
  EXPECT_NEAR(probe->legAngleAtKick, -60.0f, 1e-3f) << "the pose of the frame is in place";
  EXPECT_NEAR(probe->bodyXAtKick, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(striker->transform().localPosition().x, 3.0f)
      << "the clips move the body, never the root that the game places";
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle")) << "back after exactly one pass";

  a->SetTrigger("Cheer");
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Cheer"));
  Frames(2);  // 0.25 s into a 0.5 s loop: the jump's top
  EXPECT_NEAR(striker->transform().Find("Body")->localPosition().y, 1.5f, 1e-5f);
  // Two frames have already run in Cheer and six more make eight: 8 x 0.125 s is 1 s, twice the
  // 0.5 s clip, which meets the exit time.
  Frames(6);  // exit time 2: two loops
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(probe->kickFrames.size(), 1u);
}

TEST_F(AnimatorContent, MenuStylePanelOpensAndClosesThroughItsStates) {
  GameObject* panel = Load(R"({"name": "AnimTest", "objects": [
    {"name": "Panel", "components": [
      {"type": "Animator", "controller": "TestPanel", "updateMode": "UnscaledTime"},
      {"type": "FieldProbe", "alpha": 0.7}, {"type": "PanelSound"}]}]})");
  ASSERT_NE(panel, nullptr);
  auto* a = panel->GetComponent<Animator>();
  auto* fields = panel->GetComponent<FieldProbe>();
  auto* sound = panel->GetComponent<PanelSound>();
  ASSERT_TRUE(a && fields && sound);
  // The mode has to arrive from the document, because an animator on scaled time would stand still
  // once the time scale below is 0.
  EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
  Time::SetTimeScale(0.0f);  // menus animate while the game is paused
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Closed"));
  EXPECT_FLOAT_EQ(fields->alpha, 0.0f);

  a->SetBool("IsOpen", true);
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Opening"));
  EXPECT_FLOAT_EQ(fields->alpha, 0.0f) << "the open clip's first pose is written on entry";
  Frames(1);
  EXPECT_FLOAT_EQ(fields->alpha, 0.5f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.75f);
  EXPECT_EQ(sound->plays, 1);
  EXPECT_FALSE(a->GetBool("DidOpen"));
  // This frame brings Opening to 1.0. OnStateUpdate sets DidOpen and the switch to Open follows
  // within the same frame, so both are checked without another frame between them.
  Frames(1);
  EXPECT_TRUE(a->GetBool("DidOpen")) << "the open behaviour saw normalised time 1";
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Open"));
  EXPECT_FLOAT_EQ(fields->alpha, 1.0f);
  fields->alpha = 0.9f;
  Frames(2);
  EXPECT_FLOAT_EQ(fields->alpha, 0.9f) << "the clip-less Open state writes nothing";

  a->SetBool("IsOpen", false);
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Closing"));
  Frames(2);
  EXPECT_FALSE(panel->activeSelf()) << "leaving the close state hid the panel";
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Closed"));
  EXPECT_FLOAT_EQ(fields->alpha, 0.0f);

  // The panel starts again from Closed. One frame enters Opening, two play it to its end, and the
  // fourth is spent in Open.
  panel->SetActive(true);
  a->SetBool("IsOpen", true);
  Frames(4);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Open"));
  EXPECT_EQ(sound->plays, 2);
  // The time scale is static state shared by everything in the process, so it is put back for the
  // tests that run later.
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorContent, ClonesGetTheirOwnBehavioursAndParameters) {
  GameObject* panel = Load(R"({"name": "AnimTest", "objects": [
    {"name": "Panel", "components": [{"type": "Animator", "controller": "TestPanel"},
                                      {"type": "FieldProbe"}]}]})");
  ASSERT_NE(panel, nullptr);
  GameObject* clone = runtime.Instantiate(*panel);
  ASSERT_NE(clone, nullptr);
  auto* a = panel->GetComponent<Animator>();
  auto* b = clone->GetComponent<Animator>();
  ASSERT_TRUE(b && b->isInitialized());
  ASSERT_NE(a->GetBehaviour<PanelOpenBehaviour>(), nullptr);
  // PanelOpenBehaviour keeps didOpen in the object, so a shared instance would let one panel's
  // opening suppress the report of the other.
  EXPECT_NE(a->GetBehaviour<PanelOpenBehaviour>(), b->GetBehaviour<PanelOpenBehaviour>());
  a->SetBool("IsOpen", true);
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Opening"));
  EXPECT_TRUE(b->GetCurrentStateInfo().IsName("Closed"));
  EXPECT_FALSE(b->GetBool("IsOpen"));
}

TEST_F(AnimatorContent, DemoPanelControllerParses) {
  // Some faulty controllers still load with an error logged, as the table of bad controllers
  // shows, so a non-null result is not enough and the log is checked as well.
  LogCapture log;
  auto c = AnimatorController::Load("UiDemoPanel");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->states().size(), 4u);
  EXPECT_EQ(c->states()[c->defaultState()].name, "Closed");
  EXPECT_EQ(log.Count("", LogLevel::Error), 0);
}

TEST_F(AnimatorContent, MissingControllerLeavesAnUninitialisedAnimatorThatIsSafeToUse) {
  LogCapture log;
  GameObject& go = runtime.CreateGameObject("Lost");
  auto* a = go.AddComponent<Animator>();
  // The parameter calls, Play, the state query and three frames all run against the missing
  // controller, yet the log must end up with a single error line.
  a->controller = "NoSuchController";
  EXPECT_FALSE(a->isInitialized());
  a->SetTrigger("Open");
  a->Play("Anything");
  EXPECT_FALSE(a->GetBool("Open"));
  EXPECT_EQ(a->GetCurrentStateInfo().name, "");
  Frames(3);
  EXPECT_FALSE(a->isInitialized());
  EXPECT_EQ(log.Count("cannot read controller \"NoSuchController\"", LogLevel::Error), 1)
      << "a failed load is not retried every frame";

  a->controller = "TestPanel";  // naming a good one binds it
  // No frame runs between the assignment and this query, so the new name must take effect at once
  // and the earlier failure must not block it.
  EXPECT_TRUE(a->HasState("Opening"));
  EXPECT_TRUE(a->isInitialized());
}

struct BadController {
  const char* label;
  const char* json;
  const char* error;  // a fragment of the error line
  // True when a controller is still returned although the error was logged; false when the result
  // is null.
  bool usable;
};

// The rows that yield no controller have a root that is not an object, or no state with a name.
// The others keep at least one state: a missing clip file, for example, is reported and state A
// remains.
const BadController kBadControllers[] = {
    {"not an object", "[1, 2]", "must be an object", false},
    {"no states", R"({"states": []})", "no usable state", false},
    {"unnamed state", R"({"states": [{"clip": "X"}]})", "needs a \"name\"", false},
    {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice", true},
    {"unknown transition target",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
     "no state \"B\"", true},
    {"unknown parameter",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
        "conditions": [{"parameter": "P"}]}]})", "no parameter \"P\"", true},
    {"mode that does not fit the type",
     R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]})",
     "does not apply", true},
    {"transition that could never be decided",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
     "needs conditions or an exit time", true},
    {"bad parameter type", R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
     "type must be", true},
    {"bad default state", R"({"defaultState": "Z", "states": [{"name": "A"}]})", "names no state", true},
    {"missing clip file", R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})",
     "cannot read clip \"NoSuchClip\"", true},
    {"bad key", R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localScale.x",
        "keys": [[0]]}]}}]})", "a key is", true},
    {"bad transform property", R"({"states": [{"name": "A", "clip": {"curves": [
        {"property": "localPosition", "keys": [[0, 1]]}]}}]})", "needs .x, .y or .z", true},
    {"event without function", R"({"states": [{"name": "A", "clip": {"events": [{"time": 1}]}}]})",
     "needs a \"time\" number and a \"function\"", true},
    {"reverse speed", R"({"states": [{"name": "A", "speed": -1}]})", "reverse playback", true},
};

TEST_F(AnimatorContent, BadControllersAreReportedAndWhatIsSoundStillLoads) {
  for (const auto& c : kBadControllers) {
    // A fresh capture per row keeps an error logged for one row from satisfying the check of the
    // next.
    LogCapture log;
    auto controller = Controller(c.json, "Bad");
    EXPECT_EQ(controller != nullptr, c.usable) << c.label;
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.label;
    if (controller) {
      EXPECT_GE(controller->states().size(), 1u) << c.label;
    }
  }
}

TEST_F(AnimatorContent, UnknownBehaviourIsReportedAndTheStateStillPlays) {
  LogCapture log;
  Animator& a = MakeAnimator(R"({"states": [{"name": "A", "behaviours": ["NotRegistered", "Recording"],
      "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}}]})");
  EXPECT_TRUE(log.Contains("no state behaviour type \"NotRegistered\"", LogLevel::Error));
  // The default state is entered and advanced within the first frame, so two frames give 0.25 s
  // and the curve from 0 to 1 yields x = 0.25. A state reached by a transition starts to advance
  // one frame after its entry.
  Frames(2);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.25f);
  EXPECT_EQ(calls.size(), 3u);  // enter and two updates from the registered one
}

}  // namespace
}  // namespace animtest
