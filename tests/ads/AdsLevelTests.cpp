// Rewarded videos on a real level: the real level controller on meadow_1 with its play screen,
// the real ad service and the real simulated network with its screens. A video watched to the
// end replays, restarts or grants balls; one closed early does none of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HudTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "presentation/hud/Hud.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAds.h"

namespace kickabout::test {
namespace {

using platform::Vector3;

enum class Offer { Replay, Restart, Balls };

class AdsOnLevel : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  /// A new runtime with the level loaded and the ad service started.
  void Fresh() {
    world_.reset();
    setenv("KICKABOUT_ADS", "simulated", 1);
    world_ = std::make_unique<HudWorld>();
    RegisterFrameworkTypes();
    GameEngineAds::ResetForTests();
    GameEngineStorage::ResetForTests();
    GameProfile::Initialize();
    course_ = GameProfile::Instance()->courseDefinitions.front();
    GameProfile::Instance()->activeCourseDefinition = course_;
    ads_ = GameEngineAds::Instance();
    ASSERT_NE(ads_, nullptr);
    gm_ = world_->LoadLevel("meadow_1");
    ASSERT_NE(gm_, nullptr);
    ASSERT_NE(world_->UseTemplateHud(*gm_), nullptr);
  }
  void TearDown() override { unsetenv("KICKABOUT_ADS"); }

  /// Asks for the video the way the player does; true when the simulated video is up.
  bool Ask(Offer offer) {
    const int par = gm_->activeLevel()->par();
    switch (offer) {
      case Offer::Replay:
        gm_->shotNr = par + 1;
        gm_->ball->transform().SetPosition(gm_->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
        if (!world_->RunUntil([&] { return gm_->gameState == GameState::ReplayDialog; }, 3.0f)) return false;
        world_->Press(GameManagement::kButtonBadResultReplay);
        break;
      case Offer::Restart:
        gm_->shotNr = 3;
        gm_->hud->ShowGameElements(gm_->shotNr, true);
        world_->Press(GameManagement::kButtonRestart);
        world_->RunFrames(1);
        world_->Press(GameManagement::kButtonRestartVideo);
        break;
      case Offer::Balls:
        world_->Press(GameManagement::kButtonSpike);  // none left: the refill offer opens
        world_->RunFrames(1);
        if (!gm_->hud->dialogVideoForBalls) return false;
        world_->Press(GameManagement::kButtonVideoForBallsWatch);
        break;
    }
    world_->RunFrames(1);
    return ads_->screens()->current() != nullptr;
  }
  bool SpikeSaved() const { return SaveSystem::HasKey(StorageManager::GetShotKey(*course_, 1, true)); }

  std::unique_ptr<HudWorld> world_;
  GameEngineAds* ads_ = nullptr;
  GameManagement* gm_ = nullptr;
  std::shared_ptr<CourseDefinition> course_;
};

TEST_F(AdsOnLevel, OnlyAVideoWatchedToTheEndGrantsItsOffer) {
  struct Case {
    Offer offer;
    bool watch;
  };
  const Case cases[] = {{Offer::Replay, true}, {Offer::Replay, false}, {Offer::Restart, true},
                        {Offer::Restart, false}, {Offer::Balls, true}, {Offer::Balls, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer == Offer::Replay ? "replay" : c.offer == Offer::Restart ? "restart" : "balls") +
                 (c.watch ? " watched" : " closed early"));
    Fresh();
    // Every spiked ball used up, so its button offers the refill.
    StorageManager::SaveBallCount(*gm_->ball->GetSkin(BallSkinType::Spike), 0);
    ASSERT_EQ(gm_->ball->GetCountForSkin(BallSkinType::Spike), 0);
    ASSERT_TRUE(Ask(c.offer));
    GameEngineAdCanvas* screen = ads_->screens()->current();
    if (c.watch) {
      ASSERT_TRUE(world_->RunUntil([&] { return ads_->screens()->current() == nullptr; }, 10.0f));
    } else {
      world_->RunFrames(25);  // half a second in: still running
      auto buttons = screen->gameObject().GetComponentsInChildren<platform::Button>(true);
      ASSERT_EQ(buttons.size(), 1u);
      buttons[0]->Press();  // the close button, through its content wiring
      world_->RunFrames(2);
      ASSERT_EQ(ads_->screens()->current(), nullptr);
    }
    world_->RunFrames(2);
    switch (c.offer) {
      case Offer::Replay:
        EXPECT_EQ(gm_->shotNr == 1, c.watch) << "the level starts over only after the whole video";
        EXPECT_EQ(SpikeSaved(), !c.watch) << "declined: the over-par result counts";
        EXPECT_EQ(gm_->hud->dialogMessage, c.watch);
        if (c.watch) {
          EXPECT_EQ(gm_->hud->messageText, "Let's try this level again.");
        }
        break;
      case Offer::Restart:
        EXPECT_EQ(gm_->shotNr == 1, c.watch);
        EXPECT_EQ(gm_->hud->dialogMessage, c.watch) << "closing it early needs no explanation";
        if (c.watch) {
          EXPECT_EQ(gm_->hud->messageText, "Let's restart this level.");
        }
        break;
      case Offer::Balls: {
        BallSkin* spike = gm_->ball->GetSkin(BallSkinType::Spike);
        EXPECT_EQ(gm_->ball->GetCountForSkin(BallSkinType::Spike), c.watch ? spike->amountForVideo : 0);
        EXPECT_EQ(gm_->ball->IsSkinActive(BallSkinType::Spike), c.watch);
        break;
      }
    }
  }
}

TEST_F(AdsOnLevel, BackOrConfirmKeyClosesTheVideoLikeItsButton) {
  // Keyboard and controller players have no pointer for the close button.
  for (platform::Key key : {platform::Key::Escape, platform::Key::Return}) {
    SCOPED_TRACE(key == platform::Key::Escape ? "Escape" : "Return");
    Fresh();
    StorageManager::SaveBallCount(*gm_->ball->GetSkin(BallSkinType::Spike), 0);
    ASSERT_TRUE(Ask(Offer::Balls));
    world_->RunFrames(25);  // half a second in: still running
    ASSERT_NE(ads_->screens()->current(), nullptr);
    platform::InputSystem* input = platform::Input::system();
    ASSERT_NE(input, nullptr);
    input->InjectKeyDown(key);
    world_->RunFrames(1);
    input->InjectKeyUp(key);
    world_->RunFrames(2);
    EXPECT_EQ(ads_->screens()->current(), nullptr) << "the key closes the screen";
    EXPECT_EQ(gm_->ball->GetCountForSkin(BallSkinType::Spike), 0) << "closed early: no reward";
  }
}

TEST_F(AdsOnLevel, LevelEndInterstitialIsTheSimulatedScreen) {
  int shown = 0;
  const auto token = GameEngineAds::OnShowInterstitial.Add([&] { ++shown; });
  gm_->ShowAds();  // no remote configuration yet: the level asks for none
  EXPECT_EQ(ads_->screens()->current(), nullptr);
  EXPECT_TRUE(ads_->ShowInterstitial(""));
  auto* screen = dynamic_cast<GameEngineInterstitialCanvas*>(ads_->screens()->current());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(world_->RunUntil([&] { return ads_->screens()->current() == nullptr; }, 5.0f)) << "closes by itself";
  EXPECT_NE(ads_->lastInterstitialAd, PlistMinDate()) << "the gap pacing counts from the close";
  GameEngineAds::OnShowInterstitial.Remove(token);
}

}  // namespace
}  // namespace kickabout::test
