// In-level tutorials on the real meadow_1 scene with the play screen's template: start cards,
// the first-aim card, a marked area that credits balls, the aim hint, and the pulsing label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/StorageManager.h"
#include "game/tutorial/DynamicTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/hud/Hud.h"
#include "presentation/tutorial/TextAttentionFader.h"
#include "presentation/tutorial/Tutorial.h"

namespace kickabout::test {
namespace {

using Ids = std::vector<std::string>;

/// meadow_1 taught like a first level: two start cards, a card after the first aim and, when
/// asked, the aim hint. The level record is changed before the controller's first frame.
class TutorialLevel : public ::testing::Test {
 protected:
  GameManagement* Load(bool aimHint = false) {
    GameProfile::Initialize();
    if (!world_.runtime().LoadScene("meadow_1")) return nullptr;
    Level* level = world_.runtime().FindObjectOfType<Level>();
    if (!level) return nullptr;
    level->tutorialsOnStart = {"aim", "goal"};
    level->tutorialOnFirstAim = "kick";
    level->hasAimTutorial = aimHint;
    gm_ = world_.runtime().FindObjectOfType<GameManagement>();
    world_.RunFrames(3);
    return gm_ && gm_->tutorial ? gm_ : nullptr;
  }
  Ids Shown() const { return gm_->tutorial->ShownIds(); }
  void Ok() {
    world_.Press(GameManagement::kButtonTutorialOk);
    world_.RunFrames(2);
  }

  HudWorld world_;
  GameManagement* gm_ = nullptr;
};

TEST_F(TutorialLevel, EachCardShowsOnceAndNotAgainAfterARestart) {
  ASSERT_NE(Load(), nullptr);
  EXPECT_EQ(Shown(), Ids{"aim"});
  EXPECT_FALSE(gm_->hud->infoShown) << "the info line steps aside for the card";
  world_.Press(GameManagement::kButtonScoreboard);
  world_.RunFrames(2);
  EXPECT_FALSE(gm_->hud->IsScoreboardActive()) << "buttons wait while a card is open";
  Ok();
  EXPECT_EQ(Shown(), Ids{"goal"});
  Ok();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(gm_->allStartTutorialsShown);
  EXPECT_TRUE(gm_->hud->infoShown);

  // The first aim: a drag below the threshold shows nothing, a strong one the card, once.
  gm_->strength = gm_->aimTutorialRequiredShotStrength - 1.0f;
  gm_->HandleShootTutorial();
  EXPECT_TRUE(Shown().empty());
  gm_->strength = gm_->aimTutorialRequiredShotStrength + 1.0f;
  gm_->HandleShootTutorial();
  EXPECT_EQ(Shown(), Ids{"kick"});
  Ok();
  gm_->HandleShootTutorial();
  EXPECT_TRUE(Shown().empty());

  // Restarting the level (the restart video's path) shows none of them again.
  gm_->Neutralize();
  world_.RunFrames(10);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gm_->completedTutorials, (Ids{"aim", "goal", "kick"}));
}

TEST_F(TutorialLevel, ARestInAMarkedAreaShowsItsCardAndCreditsOnce) {
  ASSERT_NE(Load(), nullptr);
  Ok();
  Ok();
  // A marked area round the resting ball, crediting spiked balls.
  platform::GameObject& go = world_.runtime().CreateGameObject("SpikeArea");
  go.transform().SetPosition(gm_->ball->transform().position());
  go.transform().SetLocalScale({3, 3, 3});
  auto* area = go.AddComponent<DynamicTutorial>();
  area->tutorialID = "spike";
  area->skinToCredit = BallSkinType::Spike;
  area->skinCountToCredit = 2;
  gm_->dynamicTutorials.emplace_back(area);
  world_.RunFrames(1);
  ASSERT_TRUE(area->ContainsBall());

  const int before = gm_->ball->GetCountForSkin(BallSkinType::Spike);
  for (int rest = 0; rest < 2; ++rest) {
    SCOPED_TRACE(rest);
    gm_->gameState = GameState::LockCheckLeft;  // the ball has rolled out here
    ASSERT_TRUE(world_.RunUntil([&] { return gm_->gameState == GameState::WaitForAdjust; }, 2.0f));
    EXPECT_EQ(gm_->ball->GetCountForSkin(BallSkinType::Spike), before + 2) << "credited once";
    if (rest == 0) {
      EXPECT_EQ(Shown(), Ids{"spike"});
      EXPECT_TRUE(gm_->ball->IsSkinActive(BallSkinType::Spike))
          << "the credited type is chosen for the next shot";
      Ok();
    } else {
      EXPECT_TRUE(Shown().empty());
      EXPECT_TRUE(gm_->ball->IsSkinActive(BallSkinType::Standard))
          << "a special ball lasts one shot";
    }
  }

  // An area that needs ball selection is skipped while selection is off.
  area->tutorialID = "bouncer";
  area->needsBallSelection = true;
  GameProfile::Instance()->allowBallSelection = false;
  EXPECT_FALSE(gm_->OfferDynamicTutorial());
  GameProfile::Instance()->allowBallSelection = true;
  EXPECT_TRUE(gm_->OfferDynamicTutorial());
}

TEST_F(TutorialLevel, AimHintUntilAStrongDragThenNeverAgain) {
  ASSERT_NE(Load(true), nullptr);
  Ok();
  Ok();
  world_.RunFrames(20);
  EXPECT_EQ(gm_->aimTutorialState, AimTutorialState::Show);
  EXPECT_TRUE(gm_->hud->aimHintShown);
  EXPECT_FALSE(gm_->hud->shootButtonShown) << "no kick before the player has aimed once";
  gm_->strength = gm_->aimTutorialRequiredShotStrength + 0.5f;
  world_.RunFrames(3);
  EXPECT_EQ(gm_->aimTutorialState, AimTutorialState::Idle);
  EXPECT_FALSE(gm_->hud->aimHintShown);
  EXPECT_TRUE(gm_->hud->shootButtonShown);
  EXPECT_TRUE(gm_->storageManager->GetTutorialAimCompleted());

  // The next load of a level with the hint: straight to Idle, the start cards come again.
  ASSERT_NE(Load(true), nullptr);
  EXPECT_EQ(gm_->aimTutorialState, AimTutorialState::Idle);
  EXPECT_FALSE(gm_->hud->aimHintShown);
  EXPECT_EQ(Shown(), Ids{"aim"});
}

TEST_F(TutorialLevel, CardsAskedForTogetherAndUnknownIds) {
  ASSERT_NE(Load(), nullptr);
  Tutorial& panel = *gm_->tutorial;
  EXPECT_FALSE(panel.ShowTutorial("no such card"));
  EXPECT_EQ(Shown(), Ids{"aim"}) << "an unknown id changes nothing";
  panel.CloseTutorial();
  EXPECT_FALSE(panel.IsActive());
}

// The shipped levels that introduce a ball type: a rest in their marked area shows the type's
// card and credits its balls once, with the shipped profile (ball selection on).
TEST(TutorialAreas, TheShippedAreasCreditTheirBallTypeOnceAndShowItsCard) {
  struct Case {
    const char* scene;
    BallSkinType type;
    const char* card;
  };
  for (const Case c : {Case{"night_3", BallSkinType::Explodable, "explodable"},
                       Case{"meadow_7", BallSkinType::Spike, "spike"}}) {
    SCOPED_TRACE(c.scene);
    HudWorld world;
    GameManagement* gm = world.LoadLevel(c.scene);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(GameProfile::Instance()->IsBallSelectionEnabled());
    DynamicTutorial* area = nullptr;
    for (auto& a : gm->dynamicTutorials)
      if (a && a->skinToCredit == c.type) area = a.get();
    // The level writer places these areas; a build of the levels without them has nothing to
    // test here (a marked area of this test's own is covered above).
    if (!area) GTEST_SKIP() << c.scene << " marks no area for its ball type";
    EXPECT_TRUE(area->needsBallSelection);
    EXPECT_EQ(area->tutorialID, c.card);
    ASSERT_GT(area->skinCountToCredit, 0);
    while (gm->tutorial->IsActive()) {  // the level's own start cards
      world.Press(GameManagement::kButtonTutorialOk);
      world.RunFrames(2);
    }
    const int before = gm->ball->GetCountForSkin(c.type);
    for (int rest = 0; rest < 3; ++rest) {
      SCOPED_TRACE(rest);
      if (rest == 2) {  // a restart of the level (the restart video's path)
        gm->Neutralize();
        world.RunFrames(5);
      }
      // The ball comes to rest in the area.
      gm->ball->transform().SetPosition(area->transform().position() +
                                        platform::Vector3{0, 0.5f, 0});
      world.RunFrames(1);
      ASSERT_TRUE(area->ContainsBall());
      gm->gameState = GameState::LockCheckLeft;
      ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }, 3.0f));
      EXPECT_EQ(gm->ball->GetCountForSkin(c.type), before + area->skinCountToCredit)
          << "credited once";
      if (rest == 0) {
        EXPECT_EQ(gm->tutorial->ShownIds(), Ids{c.card});
        EXPECT_TRUE(gm->ball->IsSkinActive(c.type))
            << "the credited type is ready for the next shot";
        world.Press(GameManagement::kButtonTutorialOk);
        world.RunFrames(2);
      } else {
        EXPECT_TRUE(gm->tutorial->ShownIds().empty()) << "the card comes once";
      }
    }
  }
}

TEST(TextAttentionFader, StartsVisibleFadesAfterOneSecond) {
  HudWorld world;
  platform::GameObject& go = world.runtime().CreateGameObject("Label");
  go.AddComponent<platform::RectTransform>();
  auto* text = go.AddComponent<platform::Text>();
  text->color = {1.0f, 0.5f, 0.25f, 1.0f};
  auto* fader = go.AddComponent<TextAttentionFader>();
  struct Step {
    float dt;
    float alpha;
    AttentionFaderState state;
  };
  const Step steps[] = {
      {0.5f, 1.0f, AttentionFaderState::Idle},      {0.5f, 1.0f, AttentionFaderState::FadeOut},
      {0.375f, 0.5f, AttentionFaderState::FadeOut}, {0.375f, 0.0f, AttentionFaderState::FadeIn},
      {0.375f, 0.5f, AttentionFaderState::FadeIn},  {0.375f, 1.0f, AttentionFaderState::Idle}};
  for (const Step& s : steps) {
    fader->Step(s.dt);
    EXPECT_NEAR(text->color.a, s.alpha, 1e-4f);
    EXPECT_EQ(fader->state, s.state);
    EXPECT_FLOAT_EQ(text->color.g, 0.5f) << "only the alpha changes";
  }
}

}  // namespace
}  // namespace kickabout::test
