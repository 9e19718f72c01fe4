// The scoreboard, its star reveal and the result dialogs, on the real level scenes with the
// play screen's own template and the real progress store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/hud/Hud.h"
#include "presentation/scoreboard/PanelBadResult.h"
#include "presentation/scoreboard/PanelEndGame.h"
#include "presentation/scoreboard/RecordRing.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "presentation/scoreboard/ScoreboardEntry.h"
#include "presentation/scoreboard/StarPanel.h"
#include "presentation/scoreboard/StarThrower.h"
#include "presentation/scoreboard/ThrowStar.h"
#include "ui/shapes/GameEngineUIParticleEffect.h"

namespace kickabout::test {
namespace {

using platform::Vector3;

// Results are written to the progress store or passed in by the HUD, the board turns them into
// labels and stars, and the tests read those back. Time moves only when a test runs frames, so
// reveals, sparks and the record ring are checked at exact moments. Most tests share a fixture
// that loads one level and hands out its manager, board and course. Video offers are answered by
// this ad port, which calls back with the preset result before ShowRewardedVideo returns, so a
// test must set the result before it presses the watch button.
class RecordingAds final : public AdsPort {
 public:
  RewardedVideoResult result = RewardedVideoResult::NoVideo;
  int rewarded = 0;
  void ShowRewardedVideo(const std::string&,
                         std::function<void(RewardedVideoResult)> done) override {
    ++rewarded;
    done(result);
  }
  void ShowInterstitial(const std::string&) override {}
};

/// meadow_1 with its HUD, the first course active and a clean progress store.
class ScoreboardLevel : public ::testing::Test {
 protected:
  // The order matters: the profile has to be initialised before its first course can be read, the
  // course is made active before the level loads, and the ad port needs the loaded manager.
  void SetUp() override {
    GameProfile::Initialize();
    course_ = GameProfile::Instance()->courseDefinitions.front();
    GameProfile::Instance()->activeCourseDefinition = course_;
    gm_ = world_.LoadLevel("meadow_1");
    ASSERT_NE(gm_, nullptr);
    ASSERT_NE(gm_->hud, nullptr);
    board_ = gm_->hud->scoreboard.get();
    ASSERT_NE(board_, nullptr);
    ads_ = std::make_shared<RecordingAds>();
    gm_->SetAds(ads_);
  }
  // `running` picks the key: the current round when true, the best run when false. A stored 0
  // counts as no result, which the rows test uses for its blank cases.
  void Store(int level, bool running, int shots) {
    SaveSystem::SetInt(StorageManager::GetShotKey(*course_, level, running), shots);
  }
  // The entry is used without a null check, so the level must have a row on the board.
  std::string ShotsText(int level) { return board_->GetEntryForLevel(level)->labelShots->text(); }
  platform::Color ShotsColor(int level) {
    return board_->GetEntryForLevel(level)->labelShots->color;
  }
  StarPanel& Panel(int level) { return *board_->GetStarPanelForLevel(level); }
  // Puts the ball at the goal instead of shooting it there, then runs two frames so the game can
  // notice.
  void ScoreNow() {
    gm_->ball->transform().SetPosition(gm_->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
    world_.RunFrames(2);
  }

  // Declared first and so destroyed last; the raw pointers below belong to this world and are only
  // borrowed.
  HudWorld world_;
  GameManagement* gm_ = nullptr;
  Scoreboard* board_ = nullptr;
  std::shared_ptr<CourseDefinition> course_;
  std::shared_ptr<RecordingAds> ads_;
};

TEST_F(ScoreboardLevel, RowsShowTheRunningResultElseTheBestRunSubdued) {
  const platform::Color finished = board_->colorFinishedShot;
  struct Row {
    int level, running, final;
    const char* shots;
    bool black;
    int gold, grey;
  };
  // Par comes from the course: stars = clamp(par + 3 - shots, 1, 5).
  const auto stars = [&](int level, int shots) {
    return Level::GetStarCount(course_->GetLevelPar(level), shots);
  };
  // Star numbers are worked out from the course's par, so the table still holds if a par changes.
  // Only the last row has a fixed 1, the lower limit of the clamp.
  const Row rows[] = {
      {1, 2, 0, "2", true, stars(1, 2), 0},   // running only
      {2, 0, 4, "4", false, 0, stars(2, 4)},  // best run only: its shots subdued, grey stars
      {3, 3, 1, "3", true, stars(3, 3), 0},   // both: the run wins, no grey stars
      {4, 0, 0, "", false, 0, 0},             // nothing stored: empty
      {5, 9, 0, "9", true, 1, 0},             // far over par still earns one star
  };
  // Both keys are written for each row, zeros included, so no row depends on what was stored
  // before.
  for (const Row& r : rows) {
    Store(r.level, true, r.running);
    Store(r.level, false, r.final);
  }
  board_->LoadRunning(course_.get(), true);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(board_->GetEntryForLevel(r.level)->labelGoal->text(), std::to_string(r.level));
    EXPECT_EQ(board_->GetEntryForLevel(r.level)->labelPar->text(),
              std::to_string(course_->GetLevelPar(r.level)));
    EXPECT_EQ(ShotsText(r.level), r.shots);
    // The colour of an empty label says nothing, so it is checked only when there is text.
    if (r.shots[0] != '\0') {
      EXPECT_EQ(ShotsColor(r.level), r.black ? platform::Color::black() : finished);
    }
    EXPECT_EQ(Panel(r.level).ShownStars(), r.gold);
    EXPECT_EQ(Panel(r.level).ShownGreyStars(), r.grey);
  }
  // The same stored results are loaded again without best runs. Level 2 has nothing else, so this
  // also shows that a load clears the text and grey stars of the one before.
  board_->LoadRunning(course_.get(), false);
  EXPECT_EQ(ShotsText(2), "") << "without the best run, an unplayed level stays empty";
  EXPECT_EQ(Panel(2).ShownGreyStars(), 0);
}

TEST_F(ScoreboardLevel, TotalIsABareNumberUntilTheCourseIsFinishedThenTheBest) {
  Hud& hud = *gm_->hud;
  platform::Text* total = board_->labelStarsCountEx.get();
  ASSERT_NE(total, nullptr);
  Store(1, true, 1);  // par 2: 4 stars
  hud.ShowScoreboard(true, false, 0);
  EXPECT_TRUE(total->gameObject().activeSelf());
  EXPECT_EQ(total->text(), std::to_string(Level::GetStarCount(course_->GetLevelPar(1), 1)));
  hud.ShowScoreboard(false, false, 0);

  // A best run at par earns par + 3 - par = 3 stars on every level, which gives the 3 * MAX_HOLES
  // expected below.
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    Store(level, false, course_->GetLevelPar(level));
  hud.ShowScoreboard(true, false, 0);
  EXPECT_EQ(total->text(), "Best : " + std::to_string(3 * Course::MAX_HOLES));
  hud.ShowScoreboard(false, false, 0);
  board_->Show(course_.get(), true, 0, 0);
  EXPECT_FALSE(total->gameObject().activeSelf()) << "a best of 0 shows nothing";
}

TEST_F(ScoreboardLevel, RevealShowsOneStarAfterAFifthOfASecondThenOneEveryHalfSecond) {
  struct Case {
    int shots, stars;
  };
  const int par = course_->GetLevelPar(1);
  // By the star formula, two over par gives 1 star, par gives 3, and a single shot gives par + 2,
  // capped at 5.
  const Case cases[] = {{par + 2, 1}, {par, 3}, {1, std::min(5, par + 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots);
    Store(1, true, c.shots);
    gm_->hud->ShowScoreboard(false, false, 0);
    // Set while the board is closed, because the next opening reads the mark and resets it to -1.
    board_->effectLevel = 1;
    gm_->hud->ShowScoreboard(true, true, 0);
    StarPanel& panel = Panel(1);
    EXPECT_TRUE(board_->IsStarEffectActive());
    EXPECT_EQ(panel.ShownStars(), 0) << "the row's stars hide until revealed";
    EXPECT_EQ(board_->effectLevel, -1) << "the mark is used up by the opening";
    // Fixed frames of 0.02 s: star k comes at 0.2 + 0.5 k seconds.
    for (int k = 0; k < c.stars; ++k) {
      // Star 1 is due at frame 10, so it is checked at frames 9 and 11. Each later round adds 23 +
      // 2 = 25 frames, or 0.5 s: star 2 is due at frame 35 and checked at 34 and 36.
      world_.RunFrames(k == 0 ? 9 : 23);
      EXPECT_EQ(panel.ShownStars(), k) << "just before star " << k + 1;
      world_.RunFrames(2);
      EXPECT_EQ(panel.ShownStars(), k + 1);
      // The pitch starts at 1 and rises by 0.1 with each star, so it is 1.3 after the third.
      EXPECT_NEAR(panel.starsPitch, 1.0f + 0.1f * static_cast<float>(k + 1), 1e-4f)
          << "each chime a tenth higher";
    }
    EXPECT_FALSE(board_->IsStarEffectActive()) << "over with the last star";
    // 40 frames are 0.8 s, longer than the gap between two stars, so a star too many would show up
    // here.
    world_.RunFrames(40);
    EXPECT_EQ(panel.ShownStars(), c.stars);
    // The small stars leave from the last star revealed.
    platform::GameObject& last = *panel.stars[static_cast<size_t>(c.stars - 1)];
    EXPECT_LT(Vector3::Distance(panel.starThrower->throwPosition, last.transform().position()),
              1e-3f);
  }
  // Opened during play (no goal): nothing to reveal.
  gm_->hud->ShowScoreboard(false, false, 0);
  gm_->hud->ShowScoreboard(true, false, 0);
  EXPECT_FALSE(board_->IsStarEffectActive());
  // The last case left 1 shot stored, and with no reveal all its stars are there at once.
  EXPECT_EQ(Panel(1).ShownStars(), Level::GetStarCount(par, 1));
}

TEST_F(ScoreboardLevel, EachRevealedStarSparksAndTheSparksFallAwayBelowTheRow) {
  Store(1, true, 1);
  gm_->hud->ShowScoreboard(false, false, 0);
  board_->effectLevel = 1;
  gm_->hud->ShowScoreboard(true, true, 0);
  StarPanel& panel = Panel(1);
  ASSERT_NE(panel.sparkle, nullptr) << "the play screen's panel gets its own sparks";
  GameEngineUIParticleEffect& sparks = *panel.sparkle;
  EXPECT_TRUE(sparks.activeParticles.empty());

  // 11 frames are 0.22 s, just past the first star and well before the second at 0.7 s, so the
  // sparks counted here come from one star.
  world_.RunFrames(11);  // the first star at 0.2 s
  ASSERT_EQ(panel.ShownStars(), 1);
  ASSERT_EQ(sparks.activeParticles.size(), static_cast<size_t>(StarPanel::SPARKS_PER_STAR));
  const Vector3 star = panel.stars[0]->transform().position();
  float highest = -1e9f;
  // The handles are kept apart from the particle list, which drops its finished entries, so each
  // of these sparks can still be asked about later.
  std::vector<platform::Ref<platform::GameObject>> first;
  for (const GameEngineUIParticle& p : sparks.activeParticles) {
    ASSERT_NE(p.particle.get(), nullptr);
    first.push_back(p.particle);
    EXPECT_TRUE(p.particle->activeSelf());
    EXPECT_LT(Vector3::Distance(p.particle->transform().position(), star), 20.0f)
        << "they start at the star";
    // Each spark carries its own lower limit, measured from the star it came from and not from the
    // row or the screen.
    EXPECT_FLOAT_EQ(p.destroyPositionY, star.y - StarPanel::SPARK_FALL);
  }
  world_.RunFrames(10);
  // Sparks already gone are skipped. If none were left, `highest` would stay at -1e9 and the check
  // below would fail.
  for (const auto& go : first)
    if (go) highest = std::max(highest, go->transform().position().y);
  EXPECT_GT(highest, star.y + 10.0f) << "they fly up first";

  world_.RunFrames(150);  // 3 s: the reveal is over and every spark has fallen away or faded
  EXPECT_FALSE(board_->IsStarEffectActive());
  // A handle reads as null once its object has been destroyed.
  for (const auto& go : first) EXPECT_EQ(go.get(), nullptr) << "spark removed";
  world_.RunFrames(100);
  EXPECT_TRUE(sparks.activeParticles.empty()) << "the list empties one finished spark a frame";
}

TEST_F(ScoreboardLevel, AGoalNotYetStoredUsesTheShotsTheHudPasses) {
  // Nothing is stored here, so the 2 in the row can only come from the call below.
  board_->effectLevel = 1;
  gm_->hud->ShowScoreboard(true, true, 2);
  EXPECT_EQ(ShotsText(1), "2");
  EXPECT_EQ(ShotsColor(1), platform::Color::black());
  // The index counts from 0, hence the minus one: with par 2, two shots earn 2 + 3 - 2 = 3 stars
  // and the last index is 2.
  EXPECT_EQ(Panel(1).invokeMaxStarIndex, Level::GetStarCount(course_->GetLevelPar(1), 2) - 1);
}

TEST_F(ScoreboardLevel, TheControllerOffersTheNextLevelOnlyAfterTheReveal) {
  ScoreNow();
  // Waits for the state instead of a fixed number of frames, as the time between goal and board
  // belongs to the controller; 5 seconds is the limit.
  ASSERT_TRUE(
      world_.RunUntil([&] { return gm_->gameState == GameState::ShowingScoreboard; }, 5.0f));
  EXPECT_TRUE(board_->IsStarEffectActive());
  EXPECT_FALSE(gm_->hud->buttonNextLevelShown) << "no way on in the middle of the reveal";
  EXPECT_FALSE(gm_->hud->buttonQuitShown);
  // Pressed in the middle of the reveal on purpose. The scene name shows that the press did
  // nothing.
  world_.Press(GameManagement::kButtonNextLevel);
  world_.RunFrames(2);
  EXPECT_EQ(world_.runtime().activeSceneName(), "meadow_1");
  ASSERT_TRUE(world_.RunUntil([&] { return gm_->gameState == GameState::WaitForNextLevel; }, 5.0f));
  EXPECT_FALSE(board_->IsStarEffectActive());
  EXPECT_TRUE(gm_->hud->buttonNextLevelShown);
  EXPECT_TRUE(gm_->hud->buttonQuitShown);
  EXPECT_EQ(Panel(1).ShownStars(), Level::GetStarCount(course_->GetLevelPar(1), 1));
  // No shot was hit in this test, and the row still counts the goal as 1.
  EXPECT_EQ(ShotsText(1), "1");
}

// InfoText works without a panel or a level, so this test needs no fixture. 4 shots at par 3 are 1
// over, the one case with the singular "shot".
TEST(ScoreboardDialogs, BadResultCountsShotsOverParSingularForOne) {
  struct Case {
    int shots, par;
    const char* text;
  };
  const Case cases[] = {{4, 3, "You needed 1 shot over par"},
                        {5, 3, "You needed 2 shots over par"},
                        {12, 4, "You needed 8 shots over par"}};
  for (const Case& c : cases) EXPECT_EQ(PanelBadResult::InfoText(c.shots, c.par), c.text);
}

TEST_F(ScoreboardLevel, DialogsShowTheirContentsAndCoverTheGoalBanner) {
  Hud& hud = *gm_->hud;
  hud.ShowDialogBadResult(true, 5, 3);
  EXPECT_EQ(hud.labelBadResult->text(), "You needed 2 shots over par");
  hud.ShowDialogBadResult(false, 5, 3);

  // The record comes first, so the second round also shows that a badge once shown is taken away
  // again.
  for (bool record : {true, false}) {
    hud.ShowFinalResult(31, 17, record);
    auto* panel = hud.panelEndGame->GetComponent<PanelEndGame>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labelHeader->text(), "You completed " + course_->displayName + "!");
    EXPECT_EQ(panel->labelStarsCount->text(), ": 31");
    EXPECT_EQ(panel->labelShotsCount->text(), ": 17");
    EXPECT_EQ(panel->imageNewRecord->activeSelf(), record);
    hud.ShowDialogEndGame(false);
  }

  // Every dialog is opaque and drawn after both goal banners, so a banner never shows through.
  const int bannerIndex = std::max(hud.imageGoal->transform().GetSiblingIndex(),
                                   hud.imageGoalInOne->transform().GetSiblingIndex());
  // The list holds pointers to the HUD's handles, so reaching the panel takes two dereferences
  // below.
  for (auto* dialog : {&hud.panelBadResult, &hud.panelVideoForBalls, &hud.panelRestartLevel,
                       &hud.panelEndGame, &hud.panelRateDialog, &hud.panelMessage}) {
    platform::GameObject& go = **dialog;
    SCOPED_TRACE(go.name());
    EXPECT_GT(go.transform().GetSiblingIndex(), bannerIndex);
    ASSERT_NE(go.GetComponent<platform::Image>(), nullptr);
    EXPECT_EQ(go.GetComponent<platform::Image>()->color.a, 1.0f);
    // Only children named "Fill" that have an image are checked; a dialog without one passes on
    // its own background.
    for (platform::Transform* child : go.transform().children())
      if (auto* fill = child->gameObject().GetComponent<platform::Image>();
          fill && child->gameObject().name() == "Fill") {
        EXPECT_EQ(fill->color.a, 1.0f);
      }
  }
}

TEST_F(ScoreboardLevel, ANewRecordGetsARingThatSweepsRoundTheBadge) {
  Hud& hud = *gm_->hud;
  hud.ShowFinalResult(31, 17, true);
  auto* panel = hud.panelEndGame->GetComponent<PanelEndGame>();
  ASSERT_NE(panel, nullptr);
  RecordRing* ring = panel->recordRing.get();
  ASSERT_NE(ring, nullptr);
  // As a child of the badge, the ring is shown and hidden with it, which the check without a
  // record relies on.
  EXPECT_EQ(ring->transform().parent(), &panel->imageNewRecord->transform());
  const platform::Rect badge =
      panel->imageNewRecord->GetComponent<platform::RectTransform>()->rect();
  // The longer side plus a quarter, halved to a radius: a badge of 100 by 80 gives 62.5.
  const float outer = std::max(badge.width, badge.height) * 1.25f * 0.5f;

  struct Step {
    int frames;  // of 0.02 s
    size_t vertices;
  };
  // DrawCone: an outer and an inner vertex per angle, ceil(48 * swept) segments.
  const Step steps[] = {{0, 0}, {15, 2 * (24 + 1)}, {15, 2 * (48 + 1)}, {50, 2 * (48 + 1)}};
  // The frames add up: 0, 15, 30 and 80 frames are 0, 0.3, 0.6 and 1.6 s. Half the sweep has 24
  // segments and so 25 angles with 2 vertices each, 50 in all; the full ring has 98 and stays
  // there.
  for (const Step& st : steps) {
    world_.RunFrames(st.frames);
    const platform::UiMesh& mesh = ring->mesh();
    ASSERT_EQ(mesh.vertices.size(), st.vertices) << "after " << ring->age << " s";
    // Before the sweep begins there is no vertex to measure.
    if (mesh.vertices.empty()) continue;
    // The first two vertices are the outer and inner point of the same angle. The ring is centred
    // on its own origin, so their lengths are the two radii; with an outer radius of 62.5 and a
    // thickness of 0.2 the inner one would be 50.
    const platform::Vector2 o = mesh.vertices[0].position, i = mesh.vertices[1].position;
    EXPECT_NEAR(std::sqrt(o.x * o.x + o.y * o.y), outer, 0.01f) << "outer edge round the badge";
    EXPECT_NEAR(std::sqrt(i.x * i.x + i.y * i.y), outer * (1 - ring->thickness), 0.01f);
  }
  EXPECT_EQ(ring->Swept(), 1.0f);
  hud.ShowDialogEndGame(false);
  hud.ShowFinalResult(20, 30, false);
  // Asks about the hierarchy because the ring can be hidden through its parent, the badge.
  EXPECT_FALSE(ring->gameObject().activeInHierarchy()) << "no record, no ring";
  hud.ShowDialogEndGame(false);
  hud.ShowFinalResult(33, 15, true);
  EXPECT_EQ(panel->recordRing.get(), ring) << "made once";
  // No frame has run since the dialog opened, so the age must be exactly 0.
  EXPECT_EQ(ring->age, 0.0f) << "sweeps again";
}

TEST_F(ScoreboardLevel, BallVideoOfferNamesTheTypeAndTheAnswerDecides) {
  Ball& ball = *gm_->ball;
  BallSkin* spike = ball.GetSkin(BallSkinType::Spike);
  ASSERT_NE(spike, nullptr);
  ASSERT_FALSE(spike->unlimited);
  // The three answers share one level, so each round first puts back what the one before may have
  // changed: ball count, active skin, message dialog and message text.
  for (auto result : {RewardedVideoResult::Finished, RewardedVideoResult::NoVideo,
                      RewardedVideoResult::Aborted}) {
    SCOPED_TRACE(static_cast<int>(result));
    StorageManager::SaveBallCount(*spike, 0);
    ball.ActivateSkin(BallSkinType::Standard);
    gm_->hud->ShowDialogMessage(false, "");
    // Needed for the Aborted round, which expects an empty text and would otherwise find the
    // message left by NoVideo.
    gm_->hud->messageText.clear();
    ads_->result = result;
    world_.Press(GameManagement::kButtonSpike);
    world_.RunFrames(2);
    ASSERT_TRUE(gm_->hud->dialogVideoForBalls) << "no balls left: the refill is offered";
    platform::GameObject& panel = *gm_->hud->panelVideoForBalls;
    EXPECT_EQ(
        panel.transform().Find("InfoTop")->gameObject().GetComponent<platform::Text>()->text(),
        "You have no " + spike->displayName + " balls left.");
    EXPECT_EQ(
        panel.transform().Find("InfoBottom")->gameObject().GetComponent<platform::Text>()->text(),
        "Watch a video to get " + std::to_string(spike->amountForVideo) + " new ones?");
    world_.Press(GameManagement::kButtonVideoForBallsWatch);
    world_.RunFrames(2);
    EXPECT_FALSE(gm_->hud->dialogVideoForBalls);
    // The count was set to 0 above, so after a finished video it must equal the refill amount
    // exactly, and the ball that was asked for becomes the active one.
    if (result == RewardedVideoResult::Finished) {
      EXPECT_EQ(StorageManager::GetBallCount(*spike), spike->amountForVideo);
      EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Spike)) << "the new ball is ready for the shot";
      EXPECT_EQ(gm_->hud->messageText, "You have got " + std::to_string(spike->amountForVideo) +
                                           " new " + spike->displayName + " balls!");
    } else {
      EXPECT_EQ(StorageManager::GetBallCount(*spike), 0);
      EXPECT_FALSE(ball.IsSkinActive(BallSkinType::Spike));
      EXPECT_EQ(gm_->hud->messageText,
                result == RewardedVideoResult::NoVideo ? GameManagement::kNoVideoMessage : "")
          << "no video is said; a video the player closed is not";
    }
  }
}

TEST_F(ScoreboardLevel, RestartWithoutAVideoSaysSoAndKeepsTheShot) {
  // A value a fresh level would not have, so a restart would show in the last check. The ad port
  // keeps its default answer, NoVideo.
  gm_->shotNr = 3;
  gm_->hud->ShowGameElements(gm_->shotNr, true);
  world_.Press(GameManagement::kButtonRestart);
  world_.RunFrames(2);
  ASSERT_TRUE(gm_->hud->dialogRestartLevel);
  world_.Press(GameManagement::kButtonRestartVideo);  // the logging stand-in: no video
  world_.RunFrames(2);
  EXPECT_TRUE(gm_->hud->dialogMessage);
  EXPECT_EQ(gm_->hud->messageText, GameManagement::kNoVideoMessage);
  EXPECT_EQ(gm_->shotNr, 3) << "nothing restarted";
}

}  // namespace
}  // namespace kickabout::test
