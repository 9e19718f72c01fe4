// Keyboard, controller and remote navigation of every screen on the real "Menu" scene and a real
// level: from each screen's first control a walk with direction keys (or the d-pad) reaches
// every control and comes back, the focus frame shows once keys or a controller are used, a
// submit presses the focused button, a covered panel freezes its navigation, television mode
// starts with the focus on the first control, and grids link as the navigation builder says.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "menu/main/MainMenu.h"
#include "menu/main/PauseMenu.h"
#include "menu/main/PlayScreenFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/hud/Hud.h"
#include "ui/focus/GameEngineFocusable.h"
#include "ui/focus/GameEngineNavigatableContent.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

using platform::GameObject;
using platform::GamepadButton;
using platform::Key;

bool WaitOpened(MenuWorld& w, GameEngineMenu* panel) {
  return panel &&
         w.RunUntil([&] { return panel->state == GameEngineMenu::MenuState::Opened; }, 3.0f);
}

GameObject* Selected() {
  GameEngineInput* input = GameEngineInput::Instance();
  return input ? input->selectedObject() : nullptr;
}

std::string NameOf(const GameObject* go) { return go ? go->name() : "<nothing>"; }

enum class Dir { Up, Down, Left, Right };

// One way of pressing the four directions.
struct Device {
  const char* name;
  std::function<void(MenuWorld&, Dir)> press;
};

const Device kDevices[] = {
    {"keys",
     [](MenuWorld& w, Dir d) {
       static const Key keys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow};
       w.Key(keys[static_cast<int>(d)]);
     }},
    {"controller",
     [](MenuWorld& w, Dir d) {
       static const GamepadButton pads[] = {GamepadButton::DPadUp, GamepadButton::DPadDown,
                                            GamepadButton::DPadLeft, GamepadButton::DPadRight};
       w.Pad(pads[static_cast<int>(d)]);
     }},
};

// The shown, focusable controls below `root` (the controls a player must be able to reach).
std::set<GameObject*> ControlsBelow(GameObject& root) {
  std::set<GameObject*> out;
  for (GameEngineFocusable* f : root.GetComponentsInChildren<GameEngineFocusable>(false))
    if (f->gameObject().GetComponent<platform::Button>()) out.insert(&f->gameObject());
  return out;
}

// Walks a screen with direction presses. First learns where each press leads from each control
// (the focus put on the control directly), then checks that every control is reached from the
// start and the start again from every control; finally it walks, with presses only, from the
// start to each control (whose focus frame must show) and back.
void WalkScreen(MenuWorld& w, const Device& device, const std::set<GameObject*>& controls,
                const std::vector<Dir>& directions) {
  GameObject* start = Selected();
  ASSERT_TRUE(start) << "nothing has the focus";
  ASSERT_TRUE(controls.count(start)) << NameOf(start) << " is not a control of this screen";
  std::map<GameObject*, std::map<Dir, GameObject*>> edges;
  std::map<GameObject*, std::vector<Dir>> pathTo{{start, {}}};
  std::deque<GameObject*> queue{start};
  while (!queue.empty()) {
    GameObject* at = queue.front();
    queue.pop_front();
    for (Dir d : directions) {
      GameEngineInput::Instance()->SelectObject(at);
      w.RunFrames(1);
      device.press(w, d);
      GameObject* next = Selected();
      ASSERT_TRUE(next) << "the focus was lost going from " << NameOf(at);
      edges[at][d] = next;
      if (!pathTo.count(next)) {
        pathTo[next] = pathTo[at];
        pathTo[next].push_back(d);
        queue.push_back(next);
      }
    }
  }
  auto wayBack = [&](GameObject* from) {
    std::map<GameObject*, std::vector<Dir>> way{{from, {}}};
    std::deque<GameObject*> q{from};
    while (!q.empty() && !way.count(start)) {
      GameObject* at = q.front();
      q.pop_front();
      for (auto& [d, next] : edges[at])
        if (!way.count(next)) {
          way[next] = way[at];
          way[next].push_back(d);
          q.push_back(next);
        }
    }
    return way.count(start) ? std::optional<std::vector<Dir>>(way[start]) : std::nullopt;
  };
  for (GameObject* c : controls)
    EXPECT_TRUE(pathTo.count(c)) << device.name << ": " << NameOf(c) << " cannot be reached";
  GameEngineInput::Instance()->SelectObject(start);
  w.RunFrames(1);
  for (auto& [c, path] : pathTo) {
    EXPECT_TRUE(controls.count(c))
        << device.name << ": the focus went to " << NameOf(c) << ", outside the screen";
    for (Dir d : path) device.press(w, d);
    ASSERT_EQ(Selected(), c) << device.name << ": the way to " << NameOf(c) << " led elsewhere";
    GameObject* frame = nullptr;
    for (platform::Transform* child : c->transform().children())
      if (child->gameObject().name() == "Focus") frame = &child->gameObject();
    EXPECT_TRUE(frame && frame->activeSelf()) << NameOf(c) << " shows no focus frame";
    const auto back = wayBack(c);
    ASSERT_TRUE(back) << device.name << ": no way back from " << NameOf(c);
    for (Dir d : *back) device.press(w, d);
    ASSERT_EQ(Selected(), start) << device.name << ": the way back from " << NameOf(c)
                                 << " led elsewhere";
  }
}

const std::vector<Dir> kAll = {Dir::Up, Dir::Down, Dir::Left, Dir::Right};

class ScreenWalk : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    world = std::make_unique<MenuWorld>(dir.path());
    UseFirstCourseOnly();
    second = AddTestCourse("second", 0);  // open, so both arrows of the carousel show in turn
    menu = world->LoadMenu();
    ASSERT_TRUE(menu);
    manager = menu->menuManager.get();
  }
  GameObject& Canvas() { return *world->Find("Canvas"); }
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  std::shared_ptr<CourseDefinition> second;
  MainMenu* menu = nullptr;
  GameEngineMenuManager* manager = nullptr;
};

TEST_P(ScreenWalk, TitleScreen) {
  ASSERT_EQ(NameOf(Selected()), "TouchToPlay");
  std::set<GameObject*> controls;
  for (auto& r : menu->titleSelectables) controls.insert(r.get());
  ASSERT_EQ(controls.size(), 4u);
  WalkScreen(*world, GetParam(), controls, kAll);
  EXPECT_EQ(menu->state, MainMenu::MenuState::Main);
}

TEST_P(ScreenWalk, CourseSelectionOnBothCourses) {
  world->Key(Key::Return);
  ASSERT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
  ASSERT_EQ(NameOf(Selected()), "Start");
  for (int course = 0; course < 2; ++course) {
    std::set<GameObject*> controls;
    for (auto& r : menu->courseSelectables)
      if (r->activeInHierarchy()) controls.insert(r.get());
    ASSERT_EQ(controls.size(), 3u);  // play, back and one arrow
    // Left and right page through the courses; up and down walk the controls.
    WalkScreen(*world, GetParam(), controls, {Dir::Up, Dir::Down});
    if (course == 0) {
      GetParam().press(*world, Dir::Right);
      world->RunFrames(20);
    }
  }
  EXPECT_EQ(menu->presentedCourse()->key, "second");
}

TEST_P(ScreenWalk, SettingsPanelAndBack) {
  world->Key(Key::DownArrow);  // Play -> Settings
  ASSERT_EQ(NameOf(Selected()), "SettingsButton");
  world->Key(Key::Return);
  ASSERT_TRUE(WaitOpened(*world, menu->menuSettings.get()));
  ASSERT_EQ(NameOf(Selected()), "Sound");
  WalkScreen(*world, GetParam(), ControlsBelow(menu->menuSettings->gameObject()), kAll);
  // Down to Close and press it: the title's settings button has the focus again.
  for (int i = 0; i < 8; ++i) GetParam().press(*world, Dir::Down);
  ASSERT_EQ(NameOf(Selected()), "Close");
  world->Key(Key::Return);
  ASSERT_TRUE(
      world->RunUntil([&] { return !menu->menuSettings->gameObject().activeSelf(); }, 2.0f));
  world->RunFrames(2);
  EXPECT_EQ(NameOf(Selected()), "SettingsButton");  // where the panel was opened from
}

TEST_P(ScreenWalk, ContinueDialog) {
  StoreRunningLevels(*world->storage(), *menu->presentedCourse(), 2, 3);
  world->Key(Key::Return);
  world->Key(Key::Return);
  ASSERT_TRUE(WaitOpened(*world, menu->menuPlaySaved.get()));
  ASSERT_EQ(NameOf(Selected()), "Continue");
  WalkScreen(*world, GetParam(), ControlsBelow(menu->menuPlaySaved->gameObject()), kAll);
}

TEST_P(ScreenWalk, QuitQuestion) {
  world->Key(Key::Escape);
  ASSERT_TRUE(WaitOpened(*world, menu->menuQuit.get()));
  ASSERT_EQ(NameOf(Selected()), "No");  // the safe answer first
  WalkScreen(*world, GetParam(), ControlsBelow(menu->menuQuit->gameObject()), kAll);
  world->Key(Key::Return);  // "Stay"
  EXPECT_FALSE(world->runtime().quitRequested());
  ASSERT_TRUE(world->RunUntil([&] { return !menu->menuQuit->gameObject().activeSelf(); }, 2.0f));
}

TEST_P(ScreenWalk, PausePanelAndItsSettings) {
  ASSERT_TRUE(world->runtime().LoadScene("meadow_1"));
  auto* gm = world->runtime().FindObjectOfType<GameManagement>();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  auto* pause = world->runtime().FindObjectOfType<PauseMenu>(true);
  ASSERT_TRUE(pause);
  world->Key(Key::Escape);
  ASSERT_TRUE(WaitOpened(*world, pause));
  ASSERT_EQ(NameOf(Selected()), "Resume");
  WalkScreen(*world, GetParam(), ControlsBelow(pause->gameObject()), kAll);
  GetParam().press(*world, Dir::Down);
  ASSERT_EQ(NameOf(Selected()), "Settings");
  world->Key(Key::Return);
  ASSERT_TRUE(WaitOpened(*world, pause->menuSettings.get()));
  WalkScreen(*world, GetParam(), ControlsBelow(pause->menuSettings->gameObject()), kAll);
  world->Key(Key::Escape);  // closes the settings: the pause panel's focus comes back
  ASSERT_TRUE(
      world->RunUntil([&] { return !pause->menuSettings->gameObject().activeSelf(); }, 2.0f));
  EXPECT_EQ(NameOf(Selected()), "Settings");
  world->Key(Key::Escape);  // resumes
  ASSERT_TRUE(world->RunUntil([&] { return !pause->paused; }, 2.0f));
}

TEST_P(ScreenWalk, Scoreboard) {
  ASSERT_TRUE(world->runtime().LoadScene("meadow_1"));
  auto* gm = world->runtime().FindObjectOfType<GameManagement>();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  auto* focus = world->runtime().FindObjectOfType<PlayScreenFocus>();
  ASSERT_TRUE(focus);
  world->Key(Key::Tab);  // the scores
  ASSERT_TRUE(world->RunUntil([&] { return gm->hud->IsScoreboardActive(); }, 2.0f));
  world->RunFrames(2);
  const auto showing = focus->ShowingButtons();
  ASSERT_FALSE(showing.empty());
  ASSERT_EQ(Selected(), showing.front().get());
  std::set<GameObject*> controls;
  for (auto& b : showing) controls.insert(b.get());
  WalkScreen(*world, GetParam(), controls, kAll);
  world->Key(Key::Tab);  // closed again: nothing has the focus and the keys aim
  ASSERT_TRUE(world->RunUntil([&] { return !gm->hud->IsScoreboardActive(); }, 2.0f));
  world->RunFrames(2);
  EXPECT_EQ(Selected(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenWalk, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- look and freezing

TEST(FocusLook, ShowsOnlyOnceKeysOrAControllerAreUsed) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  GameObject* play = world.Find("Canvas/TouchToPlay");
  ASSERT_EQ(Selected(), play);
  GameObject* frame = world.Find("Canvas/TouchToPlay/Focus");
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->activeSelf()) << "a touch player sees no focus frame";
  world.Key(Key::LeftArrow);
  EXPECT_EQ(NameOf(Selected()), "MoreGamesButton");
  EXPECT_TRUE(world.Find("Canvas/MoreGamesButton/Focus")->activeSelf());
  EXPECT_FALSE(frame->activeSelf());
  // A touch switches the look off again (the tap opens course selection; back on the title the
  // first control has the focus, unframed); a connected controller switches it on.
  world.Tap({5, 400});
  ASSERT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
  menu->ShowMain();
  world.RunFrames(2);
  ASSERT_EQ(Selected(), play);
  EXPECT_FALSE(frame->activeSelf());
  world.input().InjectControllerConnected(0);
  world.RunFrames(2);
  EXPECT_TRUE(frame->activeSelf());
}

TEST(FocusLook, ACoveredPanelKeepsItsFocusFrozen) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  GameEngineMenuManager* manager = menu->menuManager.get();
  manager->PushMenu(menu->menuSettings.get());
  ASSERT_TRUE(WaitOpened(world, menu->menuSettings.get()));
  world.Key(Key::DownArrow);
  ASSERT_EQ(NameOf(Selected()), "Music");
  manager->PushMenu(menu->menuQuit.get());
  ASSERT_TRUE(WaitOpened(world, menu->menuQuit.get()));
  auto* music = world.Find("Canvas/SettingsPanel/Box/Music")->GetComponent<GameEngineFocusable>();
  EXPECT_TRUE(music->disableNavigation);
  // A move from the covered panel's control does not move within that panel: the focus goes to
  // the panel in front.
  GameEngineInput::Instance()->SelectObject(&music->gameObject());
  world.Key(Key::DownArrow);
  EXPECT_EQ(NameOf(Selected()), "No");
  manager->PopMenu(menu->menuQuit.get());
  world.RunFrames(2);
  EXPECT_FALSE(music->disableNavigation);
  world.Key(Key::DownArrow);
  EXPECT_EQ(NameOf(Selected()), "Controls");
}

TEST(Television, StartsWithTheFocusOnTheFirstControl) {
  TempFolder dir;
  MenuWorld world(dir.path());
  setenv("KICKABOUT_TV", "1", 1);
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(GameEngineInput::IsTelevision());
  EXPECT_EQ(NameOf(Selected()), "TouchToPlay");
  EXPECT_TRUE(world.Find("Canvas/TouchToPlay/Focus")->activeSelf());
  // The remote (a controller here: a television has no keyboard maps) drives the menu.
  world.Pad(GamepadButton::A);
  world.RunFrames(2);
  EXPECT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
  EXPECT_EQ(NameOf(Selected()), "Start");
  EXPECT_TRUE(world.Find("Canvas/Start/Focus")->activeSelf());
  unsetenv("KICKABOUT_TV");
}

// ---------------------------------------------------------------- grids

struct GridCase {
  const char* name;
  int items;
  int columns;  // 0: a list
  // Expected targets (item index, -1 = unchanged) per item: up, down, left, right.
  std::vector<std::array<int, 4>> targets;
};

const GridCase kGrids[] = {
    {"seven_in_three_columns",
     7,
     3,
     {{0, 3, 0, 1},
      {0, 4, 0, 2},
      {0, 5, 1, -1},
      {0, 6, -1, 4},
      {1, 6, 3, 5},
      {2, 6, 4, -1},
      {3, 6, -1, 6}}},
    {"list", 3, 0, {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, -1, -1, -1}}},
};

class GridNavigation : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNavigation, LinksItemsAsAGrid) {
  TempFolder dir;
  MenuWorld world(dir.path());
  ASSERT_TRUE(world.LoadMenu());
  platform::Runtime& rt = world.runtime();
  GameObject& root = rt.CreateGameObject("Grid", &world.Find("Canvas")->transform());
  auto* content = root.AddComponent<platform::RectTransform>();
  auto* nav = root.AddComponent<GameEngineNavigatableContent>();
  nav->content = content;
  nav->columnCount = GetParam().columns;
  std::vector<GameEngineFocusable*> items;
  for (int i = 0; i < GetParam().items; ++i) {
    GameObject& item = rt.CreateGameObject("Item" + std::to_string(i), &root.transform());
    item.AddComponent<platform::RectTransform>();
    item.AddComponent<platform::Button>();
    auto* f = item.AddComponent<GameEngineFocusable>();
    f->overideStandardNavigation = true;
    items.push_back(f);
  }
  nav->RebuildNavigation();
  auto index = [&](const GameEngineFocusable::SelectableList& list) {
    if (list.empty()) return -1;
    for (size_t i = 0; i < items.size(); ++i)
      if (list.front().get() == items[i]->selectable.get()) return static_cast<int>(i);
    return -2;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& t = GetParam().targets[i];
    EXPECT_EQ(index(items[i]->up), t[0]) << "up of item " << i;
    EXPECT_EQ(index(items[i]->down), t[1]) << "down of item " << i;
    EXPECT_EQ(index(items[i]->left), t[2]) << "left of item " << i;
    EXPECT_EQ(index(items[i]->right), t[3]) << "right of item " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridNavigation, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kickabout::test
