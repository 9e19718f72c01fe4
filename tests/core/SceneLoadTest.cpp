// Scene and template loading from content, references, errors, background loads, clones.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "TestComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace platform;
using coretest::Recorder;
using Json = nlohmann::json;

namespace {

// Asks for another scene from inside Update and notes at once which scene is active, which shows
// whether the change was put off.
class SceneSwitcher : public Component {
  KB_COMPONENT(SceneSwitcher, Component)

 public:
  bool asked = false;
  std::string sceneAfterAsking;
  void Update() override {
    // The test keeps this object across the scene change, so without the flag it would ask for the
    // scene again in every later frame.
    if (asked) return;
    // Takes the answer of LoadScene, so a refused request would leave asked false and be tried
    // again next frame.
    asked = Runtime::Current().LoadScene("Good");
    sceneAfterAsking = Runtime::Current().activeSceneName();
  }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeOf<Recorder>();  // content names the type: record it first, as libraries do at start
    Recorder::Journal().clear();
  }
  // Content is read from the test data folder, where the scene name "Good" stands for
  // scenes/Good.json.
  Runtime rt{RuntimeOptions{.contentDir = KICKABOUT_TEST_DATA, .fixedFrameTime = 0.02f}};
};

// Passes true to include inactive objects, so a component that was loaded but never woken can be
// found as well. Returns the first match or null, so a label should be used once per scene.
Recorder* ByLabel(Runtime& rt, const std::string& label) {
  for (auto* r : rt.FindObjectsOfType<Recorder>(true))
    if (r->label == label) return r;
  return nullptr;
}

TEST_F(SceneLoadTest, LoadsObjectsFieldsAndReferences) {
  ASSERT_TRUE(rt.LoadScene("Good"));
  EXPECT_EQ(rt.activeSceneName(), "Good");
  auto* level = ByLabel(rt, "level");
  auto* ball = ByLabel(rt, "ball");
  // Stops the test here if either is missing, since every check below reads through these
  // pointers.
  ASSERT_TRUE(level && ball);
  EXPECT_FLOAT_EQ(level->speed, 2.5f);
  EXPECT_EQ(level->offset, Vector3(1, 2, 3));
  EXPECT_EQ(level->numbers, (std::vector<int>{1, 2, 3}));
  // The two components refer to each other, so one reference is read before its target has been
  // loaded. Both can only be right if references are resolved after the objects exist.
  EXPECT_EQ(level->buddy.get(), ball);
  EXPECT_EQ(ball->buddy.get(), level);
  ASSERT_TRUE(level->target);
  EXPECT_EQ(level->target->name(), "StartPosition");
  EXPECT_EQ(level->gameObject().layer(), 3);
  EXPECT_EQ(level->gameObject().tag(), "Level");
  // The angle has been through a quaternion and needs a tolerance, while position-like fields and
  // the scale are stored as given and compare exactly.
  EXPECT_NEAR(ball->transform().eulerAngles().z, 90.0f, 1e-3);
  EXPECT_EQ(ball->transform().localScale(), Vector3(2, 2, 2));
  // The step length comes with the scene; LifecycleTest counts with a step of 0.02 s.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  // The inactive child was loaded but not created.
  auto* hidden = ByLabel(rt, "hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->isAwake());
  // Awake ran after every reference was resolved: both Awakes see a scene in place.
  auto& j = Recorder::Journal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "level.Awake"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "hidden.Awake"), 0);
}

// Each message gives the file, the JSON path down to the field, and the reason. One bad entry does
// not end the load, so four mistakes give four messages in document order.
TEST_F(SceneLoadTest, BadFieldsAreReportedWithFileAndPathAndTheRestLoads) {
  auto text = Resources::LoadText("scenes/Broken.json");
  ASSERT_TRUE(text);
  auto errors = rt.LoadSceneDocument(nlohmann::json::parse(*text), "scenes/Broken.json");
  // The messages are read by index below, so a wrong count has to end the test first.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(
      errors[0],
      "scenes/Broken.json: /objects/0/components/0/type: unknown component type 'NoSuchType'");
  EXPECT_EQ(
      errors[1],
      "scenes/Broken.json: /objects/1/components/0/colour: unknown field 'colour' of Recorder");
  EXPECT_EQ(errors[2],
            "scenes/Broken.json: /objects/2/components/0/speed: expected float, got string");
  EXPECT_EQ(errors[3],
            "scenes/Broken.json: /objects/3/components/0/buddy: dangling reference '@nobody'");
  // A component with a refused field still exists, and its label was loaded.
  for (const char* label : {"b", "c", "d", "e"}) EXPECT_NE(ByLabel(rt, label), nullptr) << label;
}

// Numbers go through one validation point: each bad value is refused with file and path and
// its field keeps the default, while the good fields beside it load.
TEST_F(SceneLoadTest, NumbersAFieldCannotHoldAreRefusedAndTheFieldKeepsItsDefault) {
  // One bad value per case: the field it goes into, the value, and the part of the message that
  // follows the component's path.
  struct Case {
    const char* field;
    Json value;
    const char* logged;
  };
  // The values sit just past a limit or would change silently in a cast. 1e39 fits a double but
  // not a float, 4294967296 is 2 to the power 32 and would wrap to 0 as an int, and 2147483648 is
  // one above the largest int. Inside arrays the path ends with the element's index, as in
  // /numbers/1.
  const Case cases[] = {
      {"speed", 1e39, "/speed: number 1e+39 is outside"},
      {"speed", -1e300, "/speed: number -1e+300 is outside"},
      {"speed", true, "/speed: expected float, got bool"},
      {"calls", 4294967296LL, "/calls: integer 4294967296 is outside -2147483648..2147483647"},
      {"calls", 18446744073709551615ULL, "/calls: integer 18446744073709551615 is outside"},
      {"calls", 2.5, "/calls: expected int, got float"},
      {"numbers", Json::array({1, 2147483648LL, 3}), "/numbers/1: integer 2147483648 is outside"},
      {"offset", Json::array({0, 1e300, 0}), "/offset/1: number 1e+300 is outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Builds a scene of one object whose Recorder has a good label beside the bad field, so the
    // label shows that the rest of the component was loaded.
    Json doc = {{"objects", Json::array({{{"name", "R"},
                                          {"components", Json::array({{{"type", "Recorder"},
                                                                       {"label", "x"},
                                                                       {c.field, c.value}}})}}})}};
    LogCapture log;
    auto errors = rt.LoadSceneDocument(doc, "scenes/Numbers.json");
    ASSERT_EQ(errors.size(), 1u);
    // The table holds just the start of some messages, so this searches for a part and does not
    // compare the whole text.
    EXPECT_NE(
        errors[0].find(std::string("scenes/Numbers.json: /objects/0/components/0") + c.logged),
        std::string::npos)
        << errors[0];
    Recorder* r = ByLabel(rt, "x");
    ASSERT_NE(r, nullptr);  // the field beside it loaded
    // Whichever field the case aimed at, these three must still hold their defaults of 1, 0 and
    // the zero vector.
    EXPECT_FLOAT_EQ(r->speed, 1.0f);
    EXPECT_EQ(r->calls, 0);
    EXPECT_EQ(r->offset, Vector3());
    // Replaces the scene, so that ByLabel cannot find this round's "x" in the next one.
    rt.CreateEmptyScene("Next");
  }
}

// SIGTERM during a load stops it before the next object and asks the game to quit. The signal
// handlers are process-wide, so this runs in a child process.
TEST_F(SceneLoadTest, AQuitSignalStopsALoadAtOnce) {
  // The block runs in a child process, which can report back only through its exit code, so all
  // results are folded into that code.
  EXPECT_EXIT(
      {
        Runtime::InstallSignalHandlers();
        std::raise(SIGTERM);
        LogCapture log;
        const bool accepted = rt.LoadScene("Good");
        const bool stopped =
            log.Contains("quit requested while loading 'scenes/Good.json'", LogLevel::Warning);
        const bool empty = rt.FindObjectsOfType<Recorder>(true).empty();
        std::_Exit(accepted && stopped && empty && rt.quitRequested() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SceneLoadTest, UnreadableSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(rt.LoadScene("Good"));
  LogCapture log;
  // Covers a file that does not parse and one that does not exist. Both are refused before the
  // current scene is given up, so "Good" stays active.
  EXPECT_FALSE(rt.LoadScene("NotJson"));
  EXPECT_FALSE(rt.LoadScene("Missing"));
  EXPECT_TRUE(log.Contains("NotJson.json: not valid JSON", LogLevel::Error));
  EXPECT_EQ(rt.activeSceneName(), "Good");
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveASceneChange) {
  ASSERT_TRUE(rt.LoadScene("Good"));
  auto& keeper = rt.CreateGameObject("Keeper");
  auto* r = keeper.AddComponent<Recorder>();
  r->label = "keeper";
  rt.DontDestroyOnLoad(keeper);
  // Held as a Ref and not as a pointer, so that its loss in the scene change can be checked.
  Ref<Recorder> level(ByLabel(rt, "level"));
  // Loading the scene that is already active still replaces it: its objects are destroyed and made
  // again, and the old "level" goes with them.
  ASSERT_TRUE(rt.LoadScene("Good"));
  EXPECT_FALSE(level);  // the old scene's objects are gone
  // Compares addresses, so the kept component must be the same one and not a copy.
  EXPECT_EQ(ByLabel(rt, "keeper"), r);
  EXPECT_EQ(rt.Find("Keeper"), &keeper);
  auto& j = Recorder::Journal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDestroy"), 0);
}

TEST_F(SceneLoadTest, SceneChangeRequestedInsideAFrameHappensAtItsEnd) {
  rt.CreateEmptyScene("First");
  auto& go = rt.CreateGameObject("Switcher");
  // Without this the switcher would be destroyed with the old scene, and s would dangle when it is
  // read after the frame.
  rt.DontDestroyOnLoad(go);
  auto* s = go.AddComponent<SceneSwitcher>();
  rt.RunFrame();
  EXPECT_TRUE(s->asked);
  EXPECT_EQ(s->sceneAfterAsking, "First");  // still the old scene for the rest of the frame
  EXPECT_EQ(rt.activeSceneName(), "Good");
}

TEST_F(SceneLoadTest, TemplateInstancesInsideAScene) {
  rt.CreateEmptyScene("T");
  auto text = Resources::LoadText("scenes/WithTemplate.json");
  ASSERT_TRUE(text);
  auto errors = rt.LoadSceneDocument(nlohmann::json::parse(*text), "scenes/WithTemplate.json");
  // The self-including template stops at its depth limit; the missing one is named.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("nested more than 8 deep"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("cannot use template 'Nowhere'"), std::string::npos) << errors[1];
  GameObject* left = rt.Find("LeftCrate");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().position(), Vector3(-3, 0, 0));
  // The template's own references point inside this copy; the scene's extra child sees the root.
  auto* root = left->GetComponent<Recorder>();
  auto* lid = left->transform().Find("Lid")->gameObject().GetComponent<Recorder>();
  // The template's root refers to the lid by a reference of its own, and it must lead to the lid
  // of this instance.
  EXPECT_EQ(root->buddy.get(), lid);
  auto* sticker = left->transform().Find("Sticker")->gameObject().GetComponent<Recorder>();
  EXPECT_EQ(sticker->buddy.get(), root);
  // This instance is inactive, so the lookup needs the extra argument.
  GameObject* other = rt.Find("Crate", true);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->activeSelf());
  // Two instances of one template must not share parts, so the buddy here is not the lid of the
  // left crate.
  EXPECT_NE(other->GetComponent<Recorder>()->buddy.get(), lid);
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  rt.CreateEmptyScene("Start");
  auto op = rt.LoadSceneAsync("Good");
  // Set before the first frame, so that a fast load cannot switch scenes before the test looks.
  op->allowSceneActivation = false;
  // Parsing runs on a worker thread: give it real time (up to 10 s) to finish.
  for (int i = 0; i < 1000 && op->progress() < 0.9f; ++i) {
    rt.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // Further frames must change nothing: parsing is finished, but the switch waits for permission.
  for (int i = 0; i < 5; ++i) rt.RunFrame();
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(rt.activeSceneName(), "Start");
  op->allowSceneActivation = true;
  // With permission given, one frame is enough to build the scene and finish the operation.
  rt.RunFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rt.activeSceneName(), "Good");
  EXPECT_NE(ByLabel(rt, "level"), nullptr);
}

TEST_F(SceneLoadTest, TemplatesAndClonesGetCloneNamesAndInternalReferences) {
  rt.CreateEmptyScene("T");
  GameObject* crate = rt.Instantiate("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name(), "Crate(Clone)");
  auto* root = crate->GetComponent<Recorder>();
  // The lid is the first child of the template's root, so its index finds it without a name.
  auto* lid = crate->transform().GetChild(0)->gameObject().GetComponent<Recorder>();
  EXPECT_EQ(root->buddy.get(), lid);
  EXPECT_EQ(lid->buddy.get(), root);

  auto& outside = rt.CreateGameObject("Outside");
  root->target = &outside;
  crate->transform().SetPosition({5, 0, 0});
  // Cloning copies the live object and not the template, so the position set above and the
  // reference to Outside come along, and the name gains a second "(Clone)".
  GameObject* copy = rt.Instantiate(*crate);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate(Clone)(Clone)");
  auto* copyRoot = copy->GetComponent<Recorder>();
  auto* copyLid = copy->transform().GetChild(0)->gameObject().GetComponent<Recorder>();
  EXPECT_EQ(copyRoot->buddy.get(), copyLid);    // inside the clone: the clone's own part
  EXPECT_EQ(copyRoot->target.get(), &outside);  // outside the clone: the same object
  EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
  // An unknown template gives null, so callers have to check the result.
  EXPECT_EQ(rt.Instantiate("NoSuchTemplate"), nullptr);
}

}  // namespace
