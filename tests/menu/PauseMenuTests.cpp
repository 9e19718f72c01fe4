// The pause panel in a real level scene ("meadow_1", which the level tool gives the template):
// the pause button, resume, settings over the pause panel, back to the menu, and no shot input
// reaching the level controller while paused.
#include <gtest/gtest.h>

#include <string>

#include "MenuWorld.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "menu/main/MainMenu.h"
#include "menu/main/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/HudButton.h"
#include "presentation/hud/InfoPanel.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

using MS = GameEngineMenu::MenuState;

// A screen-space box from its lower corner (x0, y0) to its upper corner (x1, y1), for checking
// that the pause button covers nothing. The comparisons are strict, so boxes that only share an
// edge do not overlap: x from 0 to 10 against 10 to 20 fails on 10 < 10.
struct ScreenRect {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenRect& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

// Corners 0 and 2 are diagonal opposites, which is enough for an upright rectangle; a rotated
// element would not fit this form. The object must have a RectTransform.
ScreenRect RectOf(const platform::GameObject& go) {
  platform::Vector3 c[4];
  go.GetComponent<platform::RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class PauseInALevel : public ::testing::Test {
 protected:
  // Every test starts from the same point: level loaded, aiming state reached, pause panel and its
  // manager found. A failed ASSERT here makes gtest skip the test body, so the bodies use these
  // pointers unchecked.
  void SetUp() override {
    world = std::make_unique<MenuWorld>(dir.path());
    ASSERT_TRUE(world->LoadMenu());  // the game starts in the menu
    ASSERT_TRUE(world->runtime().LoadScene("meadow_1"));
    gm = world->runtime().FindObjectOfType<GameManagement>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
    // The level tool places the template in every level; a level without it gets it here.
    pause = world->runtime().FindObjectOfType<PauseMenu>(true);
    if (!pause) {
      ASSERT_TRUE(world->runtime().Instantiate("PauseMenu"));
      world->RunFrames(2);
      pause = world->runtime().FindObjectOfType<PauseMenu>(true);
    }
    ASSERT_TRUE(pause && pause->buttonPause);
    manager = pause->menuManager();
    ASSERT_TRUE(manager);
  }
  platform::GameObject& PanelButton(const std::string& name) {
    platform::Transform* t = pause->transform().Find("Box/" + name);
    EXPECT_TRUE(t) << name;
    return t->gameObject();
  }
  // CurrentMenu already names a panel while it is still opening, so the tests wait for Opened
  // before they use its buttons. False means it was not open within 3 seconds.
  bool Opened(GameEngineMenu* m) {
    return world->RunUntil([&] { return m->state == MS::Opened; }, 3.0f);
  }
  /// A drag in the middle of the play screen's aiming area.
  void Drag() {
    platform::Vector2 from{640, 300};
    // Without this check, a drag that missed the aiming area would also leave the state unchanged,
    // and the paused case would pass for the wrong reason.
    ASSERT_TRUE(gm->hud->TouchAreaContainsPoint(from));
    world->input().InjectTouchBegin(3, from);
    world->RunFrames(1);
    // The finger goes from (640, 300) to (560, 260) and stays down, so the caller can look at the
    // state in mid-drag. Release() must follow, with the same touch id 3.
    world->input().InjectTouchMove(3, from + platform::Vector2{-80, -40});
    world->RunFrames(2);
  }
  void Release() {
    world->input().InjectTouchEnd(3);
    world->RunFrames(2);
  }

  // The folder is declared before the world, so it is destroyed after the world that uses it.
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  // These three are looked up in the running scenes and not owned here; the test that goes back to
  // the menu no longer uses them after that.
  GameManagement* gm = nullptr;
  PauseMenu* pause = nullptr;
  GameEngineMenuManager* manager = nullptr;
};

TEST_F(PauseInALevel, ThePauseButtonSitsClearOfTheHudAndItsAimingArea) {
  platform::GameObject& button = *pause->buttonPause;
  ASSERT_TRUE(button.activeInHierarchy());
  const ScreenRect r = RectOf(button);
  EXPECT_GE(r.x0, 0.0f);
  EXPECT_LE(r.x1, 1280.0f);
  EXPECT_LE(r.y1, 720.0f);
  EXPECT_FALSE(gm->hud->TouchAreaContainsPoint(MenuWorld::CenterOf(button)))
      << "a tap on it never aims";
  // Counted so that the loop cannot pass by finding no HUD buttons at all.
  int checked = 0;
  for (HudButton* other : world->runtime().FindObjectsOfType<HudButton>(false)) {
    ++checked;
    EXPECT_FALSE(r.Overlaps(RectOf(other->gameObject())))
        << "covers " << other->gameObject().name();
  }
  EXPECT_GT(checked, 0) << "the HUD shows its buttons at the first aim";
  EXPECT_FALSE(r.Overlaps(RectOf(gm->hud->infoPanel->gameObject()))) << "covers the shot counter";
}

TEST_F(PauseInALevel, PauseResumeSettingsAndNoShotInputWhilePaused) {
  world->Tap(MenuWorld::CenterOf(*pause->buttonPause));
  ASSERT_EQ(manager->CurrentMenu.get(), pause);
  ASSERT_TRUE(Opened(pause));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "game time stands still";
  EXPECT_FALSE(pause->buttonPause->activeInHierarchy());

  // The play screen takes nothing meanwhile: no aim from a drag, no kick from the shoot button.
  const float angle = gm->angle;
  Drag();
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
  Release();
  // Press and release fall in separate frames, so the game has a whole frame in which the button
  // is down.
  world->input().InjectCustomButton(GameManagement::kButtonShoot, true);
  world->RunFrames(1);
  world->input().InjectCustomButton(GameManagement::kButtonShoot, false);
  world->RunFrames(2);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
  EXPECT_EQ(gm->angle, angle);

  // Settings over the pause panel; back closes only the settings.
  world->Tap(MenuWorld::CenterOf(PanelButton("Settings")));
  ASSERT_EQ(manager->CurrentMenu.get(), pause->menuSettings.get());
  ASSERT_TRUE(Opened(pause->menuSettings.get()));
  world->Key(platform::Key::Escape);
  EXPECT_EQ(manager->CurrentMenu.get(), pause) << "the pause panel is uncovered";
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);

  world->Tap(MenuWorld::CenterOf(PanelButton("Resume")));
  EXPECT_FALSE(manager->CurrentMenu);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  // Normal time is back at once, but the pause button may take some frames to reappear.
  ASSERT_TRUE(world->RunUntil([&] { return pause->buttonPause->activeInHierarchy(); }, 1.0f));
  // The same drag that did nothing under the panel now aims, which shows that the pause blocked it
  // and not a badly placed touch.
  Drag();
  EXPECT_EQ(gm->gameState, GameState::AdjustAngle) << "play goes on after resume";
  Release();
}

TEST_F(PauseInALevel, BackInputPausesAndResumesAndBackToMenuLoadsTheMenu) {
  world->Pad(platform::GamepadButton::B);
  ASSERT_EQ(manager->CurrentMenu.get(), pause) << "back during play pauses";
  ASSERT_TRUE(Opened(pause));
  world->Key(platform::Key::Escape);
  EXPECT_FALSE(manager->CurrentMenu) << "back on the pause panel resumes";
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);

  world->Key(platform::Key::Escape);
  ASSERT_TRUE(Opened(pause));
  world->Tap(MenuWorld::CenterOf(PanelButton("ToMenu")));
  ASSERT_TRUE(world->WaitForScene("Menu"));
  world->RunFrames(2);
  // The time scale is global and was 0 in the paused level; carried over, it would leave the
  // menu's game time standing still.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "the menu runs in normal time";
  MainMenu* menu = world->menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
}

}  // namespace
}  // namespace kickabout::test
