// The ball panel as a player meets it in the shipped game: the real profile (ball selection on),
// meadow_1 with its play screen, touches on the panel's buttons, a kick, the progress file on
// disk, and the refill offer through the simulated rewarded video.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HudTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/hud/BallSkinButton.h"
#include "presentation/hud/Hud.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAds.h"

namespace kickabout::test {
namespace {

// Drives the ball panel through injected touches and button presses on a loaded level, then
// compares three views of a ball type's stock: the count on the ball, the button's label and the
// saved progress. SetUp prepares the ad mode, profile and course before loading the level, because
// the level and its HUD are built on them. The tests then follow a type from display, through
// choice and kick, to an empty stock refilled by a video.
class BallPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KICKABOUT_ADS", "simulated", 1);
    // Created here rather than as a plain member, so that the world starts only after the ad mode
    // is in the environment.
    world_ = std::make_unique<HudWorld>();
    RegisterFrameworkTypes();
    GameEngineAds::ResetForTests();
    GameEngineStorage::ResetForTests();
    GameProfile::Initialize();
    GameProfile::Instance()->activeCourseDefinition =
        GameProfile::Instance()->courseDefinitions.front();
    ASSERT_NE(GameEngineAds::Instance(),
              nullptr);  // the ad service starts with the game, before any level
    gm_ = world_->LoadLevel("meadow_1");
    ASSERT_NE(gm_, nullptr);
    ASSERT_NE(gm_->hud.get(), nullptr);
    ASSERT_NE(gm_->ball.get(), nullptr);
  }
  void TearDown() override { unsetenv("KICKABOUT_ADS"); }

  // Null when the panel has no button for the type; callers check for it.
  BallSkinButton* Button(BallSkinType type) const {
    for (auto& b : gm_->hud->ballSkinButtons)
      if (b && b->skinType == type) return b.get();
    return nullptr;
  }
  std::string Label(BallSkinType type) const {
    BallSkinButton* b = Button(type);
    // The fallback text differs from the empty label expected of the standard ball, so a missing
    // label can't pass for an unlimited one.
    return b && b->labelCount ? b->labelCount->text() : "<no label>";
  }
  /// A finger's tap on the middle of the type's button, as the player makes it.
  void Tap(BallSkinType type) {
    BallSkinButton* b = Button(type);
    ASSERT_NE(b, nullptr);
    auto* rect = b->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    platform::Vector3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their average is the centre: (100,50) and (180,130) give
    // (140,90).
    const platform::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    world_->input().InjectTouchBegin(3, at);
    // The frame between begin and end lets the game see the finger down, the moment at which
    // aiming could start. The frames after the release let the button's action take effect.
    world_->RunFrames(1);
    EXPECT_NE(gm_->gameState, GameState::AdjustAngle) << "a tap on the panel does not start aiming";
    world_->input().InjectTouchEnd(3, at);
    world_->RunFrames(3);
  }

  std::unique_ptr<HudWorld> world_;
  GameManagement* gm_ = nullptr;
};

TEST_F(BallPanel, ShowsEveryTypeWithItsCountTheStandardBallUnlimited) {
  ASSERT_TRUE(GameProfile::Instance()->IsBallSelectionEnabled())
      << "the shipped profile lets the player choose";
  ASSERT_TRUE(gm_->hud->ballPanel);
  EXPECT_TRUE(gm_->hud->ballPanel->activeInHierarchy());
  Ball& ball = *gm_->ball;
  for (BallSkinType type :
       {BallSkinType::Standard, BallSkinType::Spike, BallSkinType::Bouncer, BallSkinType::Predictor,
        BallSkinType::Resistor, BallSkinType::Explodable}) {
    SCOPED_TRACE(static_cast<int>(type));
    BallSkinButton* b = Button(type);
    ASSERT_NE(b, nullptr) << "a button per ball type";
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    if (type == BallSkinType::Standard) {
      EXPECT_TRUE(ball.IsBallSkinUnlimited(type));
      EXPECT_EQ(Label(type), "");
    } else {
      EXPECT_FALSE(ball.IsBallSkinUnlimited(type));
      const int n = ball.GetCountForSkin(type);
      // A count of 0 shows as a plus sign, the mark of a type that can be refilled, and never as
      // "0".
      EXPECT_EQ(Label(type), n == 0 ? "+" : std::to_string(n));
    }
  }
}

TEST_F(BallPanel, ATappedTypeIsSpentByTheKickAndTheCountIsOnDisk) {
  Ball& ball = *gm_->ball;
  const BallSkin* spike = ball.GetSkin(BallSkinType::Spike);
  ASSERT_NE(spike, nullptr);
  const int before = ball.GetCountForSkin(BallSkinType::Spike);
  // At least one ball is needed for the kick to spend, and it also keeps before - 1 at 0 or more,
  // distinct from the -1 that the disk check uses for a missing key.
  ASSERT_GT(before, 0);
  Tap(BallSkinType::Spike);
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Spike));
  EXPECT_EQ(Label(BallSkinType::Spike), std::to_string(before)) << "chosen, not yet spent";

  // Choosing leaves the count alone; the kick takes one. With 3 in stock the label reads 3 after
  // the tap and 2 once the ball flies.
  world_->Press(GameManagement::kButtonShoot);
  ASSERT_TRUE(world_->RunUntil([&] { return gm_->gameState == GameState::BallFlying; }, 5.0f));
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Spike), before - 1);
  EXPECT_EQ(Label(BallSkinType::Spike), std::to_string(before - 1));
  // The progress file holds the new count: read it back from disk.
  const std::string file = SaveSystem::file();
  ASSERT_FALSE(file.empty());
  SaveSystem::Clear();
  SaveSystem::Initialize(file);
  ASSERT_TRUE(SaveSystem::loaded());
  EXPECT_EQ(SaveSystem::GetInt(spike->key, -1), before - 1);

  // The wait covers the whole flight, until the game is ready for another aim.
  ASSERT_TRUE(world_->RunUntil([&] { return gm_->gameState == GameState::WaitForAdjust; }, 60.0f));
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Standard))
      << "the next shot starts with the standard ball";
}

TEST_F(BallPanel, AnEmptyTypeIsNotChosenItsTapOffersTheRefillVideo) {
  Ball& ball = *gm_->ball;
  const BallSkin* bouncer = ball.GetSkin(BallSkinType::Bouncer);
  ASSERT_NE(bouncer, nullptr);
  // A refill of 0 would make the final count check pass without any reward.
  ASSERT_GT(bouncer->amountForVideo, 0);
  StorageManager::SaveBallCount(*bouncer, 0);
  // The stock was changed directly in storage, not by a kick, so the label is refreshed by hand
  // before it is read.
  gm_->hud->UpdateSkinsCount(ball);
  EXPECT_EQ(Label(BallSkinType::Bouncer), "+");
  EXPECT_FALSE(gm_->CanSwitchToBallSkin(BallSkinType::Bouncer));

  Tap(BallSkinType::Bouncer);
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Standard)) << "nothing to kick with";
  ASSERT_TRUE(gm_->hud->dialogVideoForBalls) << "the refill is offered instead";
  world_->Press(GameManagement::kButtonVideoForBallsWatch);
  world_->RunFrames(2);
  GameEngineAds* ads = GameEngineAds::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->screens()->current(), nullptr)
      << "the simulated rewarded video plays; message: " << gm_->hud->messageText;
  // The video has to close by itself within 15 seconds; the reward is checked a few frames after
  // that.
  ASSERT_TRUE(world_->RunUntil([&] { return ads->screens()->current() == nullptr; }, 15.0f));
  world_->RunFrames(3);
  // The stock began at 0, so it must equal the reward exactly: a reward of 5 gives a count of 5
  // and the label "5".
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Bouncer), bouncer->amountForVideo);
  EXPECT_EQ(Label(BallSkinType::Bouncer), std::to_string(bouncer->amountForVideo));
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Bouncer))
      << "the refilled type is ready for the shot";
}

}  // namespace
}  // namespace kickabout::test
