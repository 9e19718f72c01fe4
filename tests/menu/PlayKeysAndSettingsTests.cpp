// Keys and a controller on the play screen of a real level (meadow_1): the aiming keys and the
// stick turn and strengthen the kick, stop at the limits, leave the Simple scheme's gauge alone,
// and stay out of the way while a panel is up; and the settings panel's quality and usage-data
// rows and the title's more-games button on the real menu.
#include <gtest/gtest.h>

#include <string>

#include "MenuWorld.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "menu/main/MainMenu.h"
#include "menu/main/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "presentation/hud/Hud.h"
#include "quality/GameEngineQuality.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

using platform::GamepadAxis;
using platform::Key;

// A null panel gives false through the && before the lambda can read its state, so callers may
// pass a panel that was not found. The wait ends after 3 seconds at the latest.
bool WaitOpened(MenuWorld& w, GameEngineMenu* panel) {
  return panel &&
         w.RunUntil([&] { return panel->state == GameEngineMenu::MenuState::Opened; }, 3.0f);
}

class PlayKeys : public ::testing::Test {
 protected:
  // Called by each test instead of SetUp, because the scheme differs and one test loads twice. The
  // scheme is set after the menu has loaded and before the level does, so the level starts with
  // it. Each call replaces the world, which is why gm is looked up again.
  void Load(ControlMethod scheme = ControlMethod::WYSIWYG) {
    world = std::make_unique<MenuWorld>(dir.path());
    ASSERT_TRUE(world->LoadMenu());
    GameProfile::Instance()->controlMethod = scheme;
    ASSERT_TRUE(world->runtime().LoadScene("meadow_1"));
    gm = world->runtime().FindObjectOfType<GameManagement>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
    world->RunFrames(5);
  }
  // The key is down for exactly `frames` frames, which the expected angles and strengths are
  // computed from. The two frames after the release must add nothing to them.
  void Hold(Key key, int frames) {
    world->input().InjectKeyDown(key);
    world->RunFrames(frames);
    world->input().InjectKeyUp(key);
    world->RunFrames(2);
  }
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  GameManagement* gm = nullptr;
};

TEST_F(PlayKeys, ArrowsTurnAndStrengthenTheKick) {
  Load();
  const float angle = gm->angle, strength = gm->strength;
  Hold(Key::RightArrow, 10);  // 10 frames of 0.02 s at 45 degrees per second
  EXPECT_NEAR(gm->angle, angle - 9.0f, 0.01f);
  // Half as many frames the other way take back 4.5 of the 9 degrees, so the angle ends 4.5 below
  // the start.
  Hold(Key::LeftArrow, 5);
  EXPECT_NEAR(gm->angle, angle - 4.5f, 0.01f);
  Hold(Key::UpArrow, 10);  // 25 per second
  EXPECT_NEAR(gm->strength, strength + 5.0f, 0.01f);
  // 4 frames of 0.02 s at 25 per second take off 2, leaving 3 of the 5 gained.
  Hold(Key::DownArrow, 4);
  EXPECT_NEAR(gm->strength, strength + 3.0f, 0.01f);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
  // Held long enough, both stop at their limits.
  Hold(Key::LeftArrow, 400);
  // 400 frames are 8 seconds, enough for 360 degrees of turning, so only the limit can stop the
  // angle here.
  EXPECT_FLOAT_EQ(gm->angle, GameManagement::MAX_SHOOT_ANGLE);
  Hold(Key::UpArrow, 200);
  EXPECT_FLOAT_EQ(gm->strength, gm->maxShotStrength);
  Hold(Key::DownArrow, 400);
  EXPECT_FLOAT_EQ(gm->strength, gm->minShotStrength);
}

TEST_F(PlayKeys, TheStickAimsAndControllerAKicks) {
  Load();
  const float angle = gm->angle;
  world->input().InjectControllerConnected(0);
  world->RunFrames(1);
  world->input().InjectControllerAxis(0, GamepadAxis::LeftX, 1.0f);
  world->RunFrames(10);
  // The stick is centred before the kick, so it no longer turns the aim.
  world->input().InjectControllerAxis(0, GamepadAxis::LeftX, 0.0f);
  world->RunFrames(2);
  EXPECT_LT(gm->angle, angle - 5.0f);
  world->Pad(platform::GamepadButton::A);
  // The ball does not have to fly at once: the state may take up to 5 seconds to get there.
  EXPECT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::BallFlying; }, 5.0f));
}

TEST_F(PlayKeys, ReturnAndSpaceKick) {
  // Each key gets a freshly loaded level, since the first kick leaves the aiming state.
  for (Key kick : {Key::Return, Key::Space}) {
    Load();
    Hold(Key::UpArrow, 5);
    Hold(kick, 1);
    EXPECT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::BallFlying; }, 5.0f))
        << static_cast<int>(kick);
  }
}

TEST_F(PlayKeys, TheSimpleSchemeKeepsItsGaugeStrength) {
  Load(ControlMethod::Simple);
  const float strength = gm->strength, angle = gm->angle;
  Hold(Key::UpArrow, 10);
  EXPECT_FLOAT_EQ(gm->strength, strength);
  // Turning still works in this scheme, which proves that the keys reach the level and that only
  // the strength ignores them.
  Hold(Key::RightArrow, 10);
  EXPECT_LT(gm->angle, angle);
}

TEST_F(PlayKeys, ArrowsMoveTheFocusWhileTheScoresShow) {
  Load();
  world->input().InjectKeyDown(Key::Tab);
  world->RunFrames(1);
  world->input().InjectKeyUp(Key::Tab);
  ASSERT_TRUE(world->RunUntil([&] { return gm->hud->IsScoreboardActive(); }, 2.0f));
  // Read only once the scoreboard is up, so that a change made while it was appearing is not
  // counted.
  const float angle = gm->angle, strength = gm->strength;
  Hold(Key::RightArrow, 10);
  Hold(Key::UpArrow, 10);
  EXPECT_FLOAT_EQ(gm->angle, angle);
  EXPECT_FLOAT_EQ(gm->strength, strength);
}

// ---------------------------------------------------------------- settings and more games

class SettingsRows : public ::testing::Test {
 protected:
  // The panel is pushed straight onto the menu's manager instead of through the title's button.
  // The tests press digit keys, so they start only when it is fully open.
  void SetUp() override {
    world = std::make_unique<MenuWorld>(dir.path());
    menu = world->LoadMenu();
    ASSERT_TRUE(menu);
    menu->menuManager->PushMenu(menu->menuSettings.get());
    ASSERT_TRUE(WaitOpened(*world, menu->menuSettings.get()));
  }
  // "Quality" reads Canvas/SettingsPanel/Box/Quality/Label. A row that is not found gives
  // "<missing>", so the comparison fails with a readable text.
  std::string Label(const char* row) {
    auto* go = world->Find(std::string("Canvas/SettingsPanel/Box/") + row + "/Label");
    return go ? go->GetComponent<platform::Text>()->text() : "<missing>";
  }
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  MainMenu* menu = nullptr;
};

TEST_F(SettingsRows, QualityCyclesThroughTheLevels) {
  GameEngineQuality* quality = GameEngineQuality::Instance();
  ASSERT_TRUE(quality);
  // The label is compared at the start of each pass, so the second and third passes also check
  // that it followed the key press before them.
  for (int i = 0; i < 3; ++i) {
    const std::string before = quality->GetQualityLevelName();
    EXPECT_EQ(Label("Quality"), "Graphics: " + before);
    world->Key(Key::Digit6);
    EXPECT_NE(quality->GetQualityLevelName(), before);
  }
}

TEST_F(SettingsRows, UsageDataSwitchesTheOptOut) {
  GameEngineAnalytics* analytics = GameEngineAnalytics::Instance();
  ASSERT_TRUE(analytics);
  // The starting choice is read, not assumed, and the expected texts are derived from it. The
  // sense is inverted: opted out shows as "off". The second press must bring the starting choice
  // back.
  const bool out = analytics->IsOptedOut();
  EXPECT_EQ(Label("Analytics"), out ? "Share usage data: off" : "Share usage data: on");
  world->Key(Key::Digit7);
  EXPECT_EQ(analytics->IsOptedOut(), !out);
  EXPECT_EQ(Label("Analytics"), !out ? "Share usage data: off" : "Share usage data: on");
  world->Key(Key::Digit7);
  EXPECT_EQ(analytics->IsOptedOut(), out);
}

TEST(MoreGames, TheTitleButtonShowsTheScreenAsAPushedPanel) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  world.Key(Key::LeftArrow);  // the focus on "More games"
  // Return presses whatever has the focus, so the focus is checked first; otherwise another button
  // could be the one pressed.
  ASSERT_EQ(world.Find("Canvas/MoreGamesButton"), GameEngineInput::Instance()->selectedObject());
  world.Key(Key::Return);
  world.RunFrames(2);
  ASSERT_TRUE(menu->menuMoreGames) << "the template MoreGamesMenu is part of the content";
  EXPECT_EQ(menu->menuManager->CurrentMenu.get(), menu->menuMoreGames.get());
  ASSERT_TRUE(WaitOpened(world, menu->menuMoreGames.get()));
  world.Key(Key::Escape);
  // The panel stays active while it closes, so its object is polled until it is switched off.
  ASSERT_TRUE(
      world.RunUntil([&] { return !menu->menuMoreGames->gameObject().activeSelf(); }, 3.0f));
  EXPECT_EQ(menu->menuManager->CurrentMenu.get(), nullptr);
  // The title's state is unchanged, because the screen lies over it as a panel and is not a menu
  // state of its own.
  EXPECT_EQ(menu->state, MainMenu::MenuState::Main);
}

}  // namespace
}  // namespace kickabout::test
