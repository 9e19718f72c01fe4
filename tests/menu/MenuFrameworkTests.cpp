// The panel framework on small panels built from the shipped panel animation: show, back chain,
// push/pop with navigation freeze, deferred pops, open delays, the spinner and scene loading.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "GameTestSupport.h"
#include "game/flow/Menu.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuAnimationBehaviour.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

/// A panel that records the push/pop hooks.
class RecordingPanel : public GameEngineMenu {
  // Lets the scene document name this panel as a component type, so the fixture can build it from
  // JSON like a shipped one.
  KB_COMPONENT(RecordingPanel, GameEngineMenu)
 public:
  int poped = 0;
  GameEngineMenu* lastPopped = nullptr;
  int pushed = 0;
  void OnMenuPoped(GameEngineMenu* m) override {
    ++poped;
    lastPopped = m;
  }
  void OnMenuPushed() override { ++pushed; }
};

// Describes one panel as scene JSON. The name serves as object name, id and location, and the
// child button gets it as a prefix: Panel("C", 0.5f) gives an object "C" with a half-second open
// delay and a child "CButton". Get() finds panels by this name under "Canvas".
nlohmann::json Panel(const std::string& name, float openDelay = 0.0f) {
  return {{"name", name},
          {"id", name},
          {"components",
           {{{"type", "RectTransform"}},
            {{"type", "CanvasGroup"}},
            {{"type", "Animator"}, {"controller", "MenuPanel"}},
            {{"type", "RecordingPanel"}, {"openDelayTime", openDelay}, {"location", name}}}},
          {"children",
           {{{"name", name + "Button"},
             {"components",
              {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}}}}};
}

// Each test gets its own world with three sibling panels, none shown yet. A and B open without
// delay, C after its own 0.5 s.
class MenuFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMenuFrameworkTypes();
    // The panel type is local to this file, so it has to be registered here, before the scene
    // document that names it is loaded.
    platform::TypeOf<RecordingPanel>();
    nlohmann::json scene = {
        {"name", "MenuTest"},
        {"objects",
         {{{"name", "MenuManager"}, {"components", {{{"type", "GameEngineMenuManager"}}}}},
          {{"name", "Canvas"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
           {"children", {Panel("A"), Panel("B"), Panel("C", 0.5f)}}}}}};
    world.runtime().CreateEmptyScene("MenuTest");
    auto errors = world.runtime().LoadSceneDocument(scene, "MenuTest.json");
    // errors.front() is evaluated only when the assertion fails, so an empty list is never read.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The panels take their hidden start state in this frame; the tests rely on it having run.
    world.RunFrames(1);
    auto* go = world.runtime().Find("MenuManager", true);
    manager = go->GetComponent<GameEngineMenuManager>();
    a = Get("A");
    b = Get("B");
    c = Get("C");
  }
  RecordingPanel* Get(const std::string& name) {
    // The panels are inactive by now, so the lookup has to include inactive objects, hence the
    // true.
    return world.runtime().Find("Canvas/" + name, true)->GetComponent<RecordingPanel>();
  }
  /// Runs frames until the panel has opened (or 2 s passed).
  bool Opened(GameEngineMenu* m) {
    return world.RunUntil([&] { return m->state == GameEngineMenu::MenuState::Opened; }, 2.0f);
  }
  // Waits for the end of the closing animation, not its start: a panel in state Closed has also
  // deactivated its object.
  bool Closed(GameEngineMenu* m) {
    return world.RunUntil([&] { return m->state == GameEngineMenu::MenuState::Closed; }, 2.0f);
  }

  GameWorld world;
  GameEngineMenuManager* manager = nullptr;
  // Plain pointers into the loaded scene, which owns the panels. Don't use them after a test has
  // switched scenes.
  RecordingPanel *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(MenuFramework, PanelsStartHiddenAndRunThroughTheirStatesWhenShown) {
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->canvasGroup()->alpha, 0.0f);
  int opened = 0, closed = 0;
  // The third argument runs once the panel has opened, the fifth once it has closed. The closing
  // callback stays with A until B replaces it further down.
  manager->ShowMenu(
      a, nullptr, [&] { ++opened; }, nullptr, [&] { ++closed; });
  EXPECT_TRUE(a->gameObject().activeSelf());
  // No frame has run yet: ShowMenu itself activates the object, and the animation follows in later
  // frames.
  EXPECT_EQ(a->state, GameEngineMenu::MenuState::Opening);
  ASSERT_TRUE(Opened(a));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(a->canvasGroup()->interactable);
  EXPECT_FLOAT_EQ(a->canvasGroup()->alpha, 1.0f);
  EXPECT_TRUE(manager->IsTopLevelAndOpen(a));
  // Showing the current panel again changes nothing, callbacks included.
  manager->ShowMenu(
      a, nullptr, [&] { opened += 100; }, nullptr, nullptr);
  // Twenty frames, 0.4 s, give a wrongly accepted second request time to call back. It would add
  // 100, so the count would read 101 instead of 1.
  world.RunFrames(20);
  EXPECT_EQ(opened, 1);
  manager->ShowMenu(b);
  ASSERT_TRUE(Closed(a));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(manager->CurrentMenu.get(), b);
}

// The chain is traced step by step without running frames, since current and previous panels
// change inside the calls. A then B gives B the previous panel A; going back must not write B into
// A, or the two would point at each other and BackMenu would never run out.
TEST_F(MenuFramework, BackChainReturnsWithoutLoops) {
  manager->ShowMenu(a);
  manager->ShowMenu(b);
  EXPECT_EQ(b->previousMenu.get(), a);
  manager->BackMenu();
  EXPECT_EQ(manager->CurrentMenu.get(), a);
  EXPECT_EQ(a->previousMenu.get(), nullptr) << "A's chain must not gain B";
  // A, B, then A with setPrevious: A does not get B, whose previous is A.
  manager->ShowMenu(b);
  // True asks for the previous panel to be recorded and -1 keeps the panel's own delay. The
  // request to record B is refused here because B already leads back to A.
  manager->ShowMenu(a, true, -1);
  EXPECT_NE(a->previousMenu.get(), b);
  // Back from a panel without a previous one closes it and leaves none current.
  manager->BackMenu();
  EXPECT_EQ(manager->CurrentMenu.get(), nullptr);
  manager->BackMenu();  // logs an error, changes nothing
  EXPECT_EQ(manager->CurrentMenu.get(), nullptr);
}

TEST_F(MenuFramework, PushFreezesThePanelBelowAndPopRestoresIt) {
  manager->ShowMenu(a);
  ASSERT_TRUE(Opened(a));
  auto* button = a->gameObject().GetComponentInChildren<platform::Button>(true);
  ASSERT_NE(button, nullptr);
  // Read before the push, because freezing overwrites the mode and the pop has to bring back this
  // exact value.
  const auto mode = button->navigation.mode;
  manager->PushMenu(b);
  ASSERT_TRUE(Opened(b));
  // The panel below stays open and visible; it loses only its interaction and its buttons'
  // navigation.
  EXPECT_TRUE(a->IsOpen());
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->canvasGroup()->interactable);
  EXPECT_EQ(button->navigation.mode, platform::Navigation::Mode::None);
  EXPECT_EQ(a->pushed, 1);
  manager->PopMenu(b);
  // The checks down to the popped panel run before any frame: control returns to A at once, while
  // B still has its closing animation to play.
  EXPECT_EQ(manager->CurrentMenu.get(), a);
  EXPECT_TRUE(a->canvasGroup()->interactable);
  EXPECT_EQ(button->navigation.mode, mode);
  EXPECT_EQ(a->poped, 1);
  EXPECT_EQ(a->lastPopped, b);
  EXPECT_TRUE(Closed(b));
}

TEST_F(MenuFramework, PopWhileOpeningClosesRightAfterTheOpenAnimation) {
  manager->ShowMenu(a);
  ASSERT_TRUE(Opened(a));
  manager->PushMenu(b);
  world.RunFrames(1);
  // The test needs B between the start and the end of its opening. Had it reached Opened, the pop
  // would have nothing to wait for.
  ASSERT_EQ(b->state, GameEngineMenu::MenuState::Open);
  manager->PopMenu(b);
  EXPECT_TRUE(b->requestClosing);
  EXPECT_TRUE(b->IsOpen()) << "the pop waits for the open animation";
  // No second PopMenu is made: the recorded request alone has to close the panel.
  ASSERT_TRUE(Closed(b));
  EXPECT_FALSE(b->gameObject().activeSelf());
}

// B is on top when A is popped, yet the result is no current panel rather than B.
TEST_F(MenuFramework, PoppingAPanelThatIsNotCurrentLeavesNoCurrentPanel) {
  manager->ShowMenu(a);
  manager->PushMenu(b);
  manager->PopMenu(a);
  EXPECT_EQ(manager->CurrentMenu.get(), nullptr);
}

TEST_F(MenuFramework, OpenDelays) {
  // The expectation is compared right after ShowMenu, before the next frame runs.
  struct Case {
    float delay;
    bool openAfterFirstFrame;
  };
  // -1 uses the panel's own 0.5 s; 0 opens in the same frame.
  for (Case k : {Case{-1.0f, false}, Case{0.0f, true}}) {
    // Clears the current panel and gives C 0.6 s to close. Otherwise the second round would show a
    // panel that is already current, which does nothing, and the zero delay would go untested.
    manager->ShowMenu(nullptr);
    world.RunFrames(30);
    manager->ShowMenu(c, true, k.delay);
    EXPECT_EQ(c->IsOpen(), k.openAfterFirstFrame) << k.delay;
    world.RunFrames(30);  // 0.6 s
    EXPECT_TRUE(c->IsOpen()) << k.delay;
  }
}

// Frames last 0.02 s. Without a timeout the spinner survives 200 frames, 4 s. The 2 s timeout
// equals 100 frames, so it is checked at 95 (1.9 s) and at 105 (2.1 s), with five frames of margin
// on either side.
TEST_F(MenuFramework, SpinnerStaysUntilHiddenOrTimesOut) {
  manager->ShowMenu(a);
  ASSERT_TRUE(Opened(a));
  a->ShowSpinner();
  ASSERT_TRUE(a->IsSpinnerActive());
  EXPECT_TRUE(GameEngineMenu::IsAnySpinnerActive());
  EXPECT_FALSE(a->IsInteractable());
  world.RunFrames(200);
  EXPECT_TRUE(a->IsSpinnerActive());
  a->UpdateSpinner("No video", 2.0f);
  world.RunFrames(95);
  EXPECT_TRUE(a->IsSpinnerActive());
  world.RunFrames(10);
  EXPECT_FALSE(a->IsSpinnerActive());
  EXPECT_FALSE(GameEngineMenu::IsAnySpinnerActive());
  EXPECT_TRUE(a->IsInteractable());
}

TEST_F(MenuFramework, ALevelControllerDerivedFromTheBaseStaysActiveAndIgnoresOpenRequests) {
  platform::GameObject& go = world.runtime().CreateGameObject("Controller");
  auto* menu = go.AddComponent<Menu>();
  // A panel would have hidden itself by now, as the fixture's panels do in their first frame.
  world.RunFrames(2);
  EXPECT_TRUE(go.activeSelf());
  EXPECT_FALSE(menu->IsPanel());
  menu->SetIsOpen(true);
  EXPECT_FALSE(menu->IsOpen());
  // The manager has to accept such a menu in both calls without deactivating its object, which
  // carries the level's controller.
  manager->ShowMenu(menu);
  manager->PopMenu(menu);
  world.RunFrames(2);
  EXPECT_TRUE(go.activeSelf());
}

TEST_F(MenuFramework, SceneLoadWaitsAtNineTenthsAndShowsTheLoadingPanel) {
  platform::GameObject& loading = world.runtime().CreateGameObject("Loading");
  manager->canvasLoading = &loading;
  // Hidden first, so that the next check proves StartGame switched it on.
  loading.SetActive(false);
  manager->StartGame(nullptr, "meadow_1", true);
  EXPECT_TRUE(loading.activeSelf());
  auto op = manager->loadOperation();
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->allowSceneActivation);
  // The file is read on a worker thread: give it real time between frames.
  bool changed = false;
  // Bounded at 1000 rounds of at least 5 ms, so a load that never finishes fails the test after
  // some seconds instead of hanging it.
  for (int i = 0; i < 1000 && !changed; ++i) {
    // Checked before the frame runs: as long as activation is held back, the old scene must still
    // be active. The frame that releases it may also switch scenes, so it is not judged here.
    if (!op->allowSceneActivation) {
      EXPECT_EQ(world.runtime().activeSceneName(), "MenuTest");
    }
    world.RunFrames(1);
    changed = world.runtime().activeSceneName() == "meadow_1";
    if (!changed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(changed);
  EXPECT_TRUE(op->allowSceneActivation);
  EXPECT_GE(op->progress(), 0.9f);
}

}  // namespace
}  // namespace kickabout::test
