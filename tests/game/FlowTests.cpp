// Scenario tests of the level controller on the real level scenes.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/GoalSpeedCollider.h"
#include "game/course/Hole.h"
#include "game/course/Level.h"
#include "game/course/StaticRemoteValues.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "menu/main/MainMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Screen.h"
#include "presentation/hud/Hud.h"

namespace kickabout::test {
namespace {

using platform::Vector3;

// An ads port that shows nothing. It counts the requests and answers a rewarded video with the
// preset result, so a test can choose how the video ends before it presses the button.
class RecordingAds final : public AdsPort {
 public:
  RewardedVideoResult result = RewardedVideoResult::NoVideo;
  int rewarded = 0;
  int interstitials = 0;
  void ShowRewardedVideo(const std::string&, std::function<void(RewardedVideoResult)> done) override {
    ++rewarded;
    // The answer comes inside the call, so the game's handler has already run when
    // ShowRewardedVideo returns.
    done(result);
  }
  void ShowInterstitial(const std::string&) override { ++interstitials; }
};

// Holds one world and the level loaded into it. GoogleTest builds a new fixture for each test, so
// every test has to call Load before it uses ball(), storage() or the placing helpers, which all
// go through gm_. Tests that loop over cases create their own world for each case and leave gm_
// null.
class GameFlowTest : public ::testing::Test {
 protected:
  GameManagement* Load(const std::string& scene) {
    gm_ = world_.LoadLevel(scene);
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. The caller asserts on the returned pointer instead.
    EXPECT_NE(gm_, nullptr) << scene;
    if (gm_) {
      // Each load gets a new recorder, so its counts start at zero for the level under test.
      ads_ = std::make_shared<RecordingAds>();
      gm_->SetAds(ads_);
    }
    return gm_;
  }
  Ball& ball() { return *gm_->ball; }
  CourseDefinition& course() { return *GameProfile::Instance()->courseDefinitions.front(); }
  StorageManager& storage() { return *gm_->storageManager; }
  /// Puts the ball somewhere and lets one physics step see it there.
  void PlaceBall(Vector3 p) {
    // This moves the ball without any flight between the two places, so colliders on the way are
    // not crossed.
    ball().transform().SetPosition(p);
    world_.RunFrames(1);
  }
  /// Puts the (frozen) ball into the goal's own trigger.
  void ScoreNow() {
    // The offset is measured from the goal's own position, so the helper works on any level. With
    // the frame inside PlaceBall the game gets two frames to react.
    PlaceBall(gm_->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
    world_.RunFrames(1);
  }

  GameWorld world_;
  GameManagement* gm_ = nullptr;
  std::shared_ptr<RecordingAds> ads_;
};

TEST_F(GameFlowTest, LevelStartPreparesTheFirstShotAtTheStartPosition) {
  ASSERT_TRUE(Load("meadow_1"));
  EXPECT_EQ(gm_->gameState, GameState::WaitForAdjust);
  EXPECT_EQ(gm_->shotNr, 1);
  EXPECT_FLOAT_EQ(gm_->angle, 45.0f) << "the level starts aiming right";
  EXPECT_EQ(gm_->levelNr(), 1);
  EXPECT_EQ(gm_->InfoText(), "Level 1 - Par 2");
  // No course was chosen before this scene was loaded. The tests that set activeCourseDefinition
  // first expect directStart to be false.
  EXPECT_TRUE(gm_->directStart);
  EXPECT_FALSE(gm_->isLastLevel);
  const Vector3 start = gm_->activeLevel()->GetStartPosition();
  EXPECT_LT(Vector3::Distance(ball().transform().position(), start), 0.05f);
}

// Crossing one speed collider names the other as the one that must follow. If the ball reaches
// that one in time it is a goal, whichever side came first; if not, the pending crossing is
// dropped.
TEST_F(GameFlowTest, GoalByTheTwoSpeedCollidersCountsOnlyWithinATenthOfASecond) {
  ASSERT_TRUE(Load("meadow_1"));
  Goal& goal = *gm_->goal;
  // Only the mouth's speed colliders: switch the goal's own trigger off.
  goal.GetComponent<platform::BoxCollider>()->SetEnabled(false);
  const Vector3 left = goal.speedColliderLeft->transform().position();
  const Vector3 right = goal.speedColliderRight->transform().position();
  // Four units to the left is outside the mouth, so the ball leaves the left collider without
  // touching the right one.
  const Vector3 away = left - Vector3{4, 0, 0};

  PlaceBall(left);
  // The field holds the collider that is still awaited, not the one just entered.
  EXPECT_EQ(goal.speedColliderToInvokeGoal.get(), goal.speedColliderRight.get());
  PlaceBall(away);
  world_.RunFrames(4);  // 0.1 s of physics time since the crossing began
  EXPECT_EQ(goal.speedColliderToInvokeGoal.get(), nullptr) << "the pending crossing expired";
  PlaceBall(right);
  EXPECT_FALSE(gm_->achievedGoal) << "too late: the right collider starts a new crossing";
  EXPECT_EQ(goal.speedColliderToInvokeGoal.get(), goal.speedColliderLeft.get());
  // The ball must leave the right collider before it is put into the left one. This takes one
  // frame, so the left is entered two steps of 0.02 s after the right, 0.04 s and well within the
  // limit.
  PlaceBall(right + Vector3{4, 0, 0});
  PlaceBall(left);
  EXPECT_TRUE(gm_->achievedGoal) << "right then left within 0.1 s counts";
  EXPECT_EQ(gm_->lastShotOutcome, ShotOutcome::Goal);
}

// The second entry comes two steps, 0.04 s, after the first, so the time limit has not run out.
// What refuses the goal is that the left collider is not the one awaited.
TEST_F(GameFlowTest, EnteringTheSameSpeedColliderAgainDoesNotCount) {
  ASSERT_TRUE(Load("meadow_1"));
  Goal& goal = *gm_->goal;
  goal.GetComponent<platform::BoxCollider>()->SetEnabled(false);
  const Vector3 left = goal.speedColliderLeft->transform().position();
  PlaceBall(left);
  PlaceBall(left - Vector3{2, 0, 0});
  PlaceBall(left);
  EXPECT_FALSE(gm_->achievedGoal);
  // The right collider is still the awaited one: entering the left again neither completes the
  // crossing nor turns it round.
  EXPECT_EQ(goal.speedColliderToInvokeGoal.get(), goal.speedColliderRight.get());
}

TEST_F(GameFlowTest, HoleTransferDisarmsTheExitUntilATenthOfASecondAfterTheBallLeftIt) {
  ASSERT_TRUE(Load("meadow_5"));
  Hole* in = nullptr;
  Hole* out = nullptr;
  // The conditional picks which pointer to set, so any hole not named "HoleIn" ends up in out.
  // That works for a level with a single pair.
  for (Hole* h : world_.runtime().FindObjectsOfType<Hole>()) (h->name() == "HoleIn" ? in : out) = h;
  ASSERT_TRUE(in && out);
  ball().Freeze(false);
  // A clear speed to the right gives the transfer a direction, which the check on x after the exit
  // relies on.
  ball().rigidBody->SetVelocity({3, 0, 0});
  ball().state = Ball::BallState::Flying;
  PlaceBall(in->transform().position());
  ASSERT_TRUE(ball().isLerping);
  // The exit is disarmed while the ball is still on its way. Armed, it would catch the arriving
  // ball and send it back to the entry.
  EXPECT_TRUE(out->collisionDisabled);
  EXPECT_FALSE(in->collisionDisabled);
  world_.RunUntil([&] { return !ball().isLerping; }, 2.0f);
  EXPECT_LT(Vector3::Distance(ball().transform().position(), out->GetExitPosition()), 0.1f);
  // The exit sets its own speed: the ball went in at 3 in x and 0 in y and comes out at 5 and 30.
  // Only the direction in x is taken over.
  EXPECT_NEAR(ball().rigidBody->velocity().y, 30.0f, 1e-3f);
  EXPECT_NEAR(ball().rigidBody->velocity().x, 5.0f, 1e-3f) << "it keeps travelling right";
  EXPECT_TRUE(out->collisionDisabled) << "still disarmed as the ball comes out";
  // Six steps of 0.02 s are 0.12 s, just past the 0.1 s after which the exit is armed again.
  world_.RunFrames(6);
  EXPECT_FALSE(out->collisionDisabled) << "re-armed 0.1 s after the exit";
  EXPECT_FALSE(ball().isLerping) << "the exit hole did not send the ball back";
}

// Plays one real shot per scene, written as angle:strength, and then lets the level recover. Going
// over a border and bursting must both cost a shot and bring the ball back to where it was kicked.
TEST(GameFailedShot, CostsAShotAndRepeatsFromTheKickPosition) {
  struct Case {
    const char* scene;
    const char* shot;
    ShotOutcome outcome;
  };
  const Case cases[] = {
      {"meadow_1", "170:40", ShotOutcome::Out},  // far back over the left border
      {"meadow_4", "35:22", ShotOutcome::Out},   // into the ravine, below the bottom border
      {"meadow_8", "45:28", ShotOutcome::Burst}, // onto the thorns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameWorld world;
    GameManagement* gm = world.LoadLevel(c.scene);
    ASSERT_NE(gm, nullptr);
    // Taken before the shot, because the ball has moved by the time the check needs it.
    const Vector3 kick = gm->ball->transform().position();
    std::ostringstream out;
    ASSERT_EQ(RunScriptedPlay(world.runtime(), c.scene, c.shot, out), 0) << out.str();
    // The scripted play is given the scene name as well, so the level controller is looked up
    // again instead of trusting the pointer from before the play.
    gm = world.runtime().FindObjectOfType<GameManagement>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->lastShotOutcome, c.outcome) << out.str();
    EXPECT_NE(out.str().find(std::string("\"outcome\":\"") + ShotOutcomeName(c.outcome) + "\""),
              std::string::npos);
    // The script returns once the shot's outcome is known. The ball is put back and the shot
    // counted by the time the level waits for aiming again.
    ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
    EXPECT_EQ(gm->shotNr, 2) << "the failed shot counts";
    EXPECT_TRUE(gm->lastShotFailed);
    EXPECT_FALSE(gm->ball->isBurst) << "the ball is whole again";
    EXPECT_LT(Vector3::Distance(gm->ball->transform().position(), kick), 0.01f);
    EXPECT_EQ(gm->InfoText(), "Shot 2");
  }
}

TEST_F(GameFlowTest, LockCheckPushesTheBallUntilBothSidesAreFree) {
  ASSERT_TRUE(Load("meadow_3"));
  // The plateau's face stands at x = 60; the ball rests against it.
  PlaceBall({59.45f, 0.5f, 0});
  // Entering the state by hand skips the shot that would lead to it, so the test controls exactly
  // where the ball lies.
  gm_->gameState = GameState::WaitForLockCheck;
  const int shot = gm_->shotNr;
  float lastX = ball().transform().position().x;
  int pushes = 0;
  // The condition also serves as a probe that runs between frames. It reads the state last, so the
  // push of the final frame is checked too.
  ASSERT_TRUE(world_.RunUntil([&] {
    const float x = ball().transform().position().x;
    EXPECT_LE(x, lastX + 1e-4f) << "only pushed away from the wall";
    if (x < lastX - 1e-4f) {
      ++pushes;
      // The push runs at 1.5 units per second, which is 1.5 * 0.02 = 0.03 per frame.
      EXPECT_NEAR(lastX - x, 1.5f * 0.02f, 1e-3f) << "a little each frame";
    }
    lastX = x;
    return gm_->gameState == GameState::WaitForAdjust;
  }, 10.0f));
  // More than 20 pushes of 0.03 mean over 0.6 units in small steps; a single jump to the free
  // place would fail here.
  EXPECT_GT(pushes, 20);
  EXPECT_LE(ball().transform().position().x, 60.0f - Ball::lockFreeDistance + 1e-3f);
  // The ball may end a little beyond the free distance, since it moves in steps of 0.03. The
  // margin of 0.05 allows for one step too many but not for two.
  EXPECT_GT(ball().transform().position().x, 60.0f - Ball::lockFreeDistance - 0.05f);
  // The shot number goes up when the lock check has finished, so the time spent pushing costs the
  // player nothing extra.
  EXPECT_EQ(gm_->shotNr, shot + 1);
  EXPECT_EQ(gm_->lastShotOutcome, ShotOutcome::Rest);
}

TEST_F(GameFlowTest, ParSavesAtOnceAndParPlusOneAsksFirst) {
  struct Case {
    int overPar;
    bool dialog;
  };
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{1, true}}) {
    SCOPED_TRACE(c.overPar);
    GameWorld world;
    GameManagement* gm = world.LoadLevel("meadow_1");
    ASSERT_NE(gm, nullptr);
    const int par = gm->activeLevel()->par();
    // Setting the shot number stands for the shots not played. With par 2 the three cases score in
    // 2, 1 and 3 shots.
    gm->shotNr = par + c.overPar;
    gm->ball->transform().SetPosition(gm->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
    world.RunFrames(2);
    ASSERT_TRUE(gm->achievedGoal);
    const CourseDefinition& course = *gm->GetCourseDefinition();
    if (!c.dialog) {
      EXPECT_EQ(gm->gameState, GameState::WaitForScoreboard);
      EXPECT_EQ(gm->storageManager->LoadShots(course, 1, true), gm->shotNr);
      // Exactly 1 in both cases that save at once, so the goal count must not carry over from the
      // world of the case before.
      EXPECT_EQ(gm->storageManager->GetAchievedGoals(), 1);
      gm->ball->Burst();
      world.RunFrames(1);
      EXPECT_EQ(gm->gameState, GameState::WaitForScoreboard) << "a burst after the goal changes nothing";
      // The rest of the loop is about the dialog, which these two cases do not open.
      continue;
    }
    EXPECT_EQ(gm->gameState, GameState::ReplayDialog);
    EXPECT_TRUE(gm->hud->dialogBadResult);
    // The last argument selects the running record and not the stored best; 0 means that nothing
    // is there.
    EXPECT_EQ(gm->storageManager->LoadShots(course, 1, true), 0) << "nothing saved yet";
    world.RunFrames(10);
    EXPECT_EQ(gm->gameState, GameState::ReplayDialog) << "waits for the player";
    world.Press(GameManagement::kButtonBadResultAccept);
    world.RunFrames(2);
    EXPECT_FALSE(gm->hud->dialogBadResult);
    EXPECT_EQ(gm->storageManager->LoadShots(course, 1, true), par + 1);
    // Compares by the order of the enum, because within the two frames the level may already have
    // gone on past WaitForScoreboard. Reordering GameState would change what this checks.
    EXPECT_GE(static_cast<int>(gm->gameState), static_cast<int>(GameState::WaitForScoreboard));
    ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForNextLevel; }));
    EXPECT_TRUE(gm->hud->buttonNextLevelShown);
  }
}

// Two shots over par open the dialog, and its replay button asks for a video. Only a finished one
// gives the level back; an aborted or unavailable video saves the result as if it had been
// accepted.
TEST_F(GameFlowTest, ReplayVideoRestartsTheLevelOnlyWhenWatched) {
  for (auto result : {RewardedVideoResult::Finished, RewardedVideoResult::Aborted,
                      RewardedVideoResult::NoVideo}) {
    SCOPED_TRACE(static_cast<int>(result));
    GameWorld world;
    GameManagement* gm = world.LoadLevel("meadow_1");
    ASSERT_NE(gm, nullptr);
    auto ads = std::make_shared<RecordingAds>();
    ads->result = result;
    gm->SetAds(ads);
    gm->shotNr = gm->activeLevel()->par() + 2;
    gm->ball->transform().SetPosition(gm->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
    world.RunFrames(2);
    ASSERT_EQ(gm->gameState, GameState::ReplayDialog);
    world.Press(GameManagement::kButtonBadResultReplay);
    world.RunFrames(3);
    // One press asks for one video, whatever its result, so a refusal does not lead to a second
    // request.
    EXPECT_EQ(ads->rewarded, 1);
    const int saved = gm->storageManager->LoadShots(*gm->GetCourseDefinition(), 1, true);
    if (result == RewardedVideoResult::Finished) {
      EXPECT_EQ(saved, 0);
      EXPECT_EQ(gm->shotNr, 1) << "the level starts over";
      EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
      EXPECT_EQ(gm->hud->messageText, "Let's try this level again.");
    } else {
      EXPECT_EQ(saved, gm->activeLevel()->par() + 2) << "the result counts";
    }
  }
}

TEST_F(GameFlowTest, EveryButtonPressClicksOnce) {
  // Clicks are counted where they sound, at the audio backend, which outlives the level: a quick
  // background load may replace the level within a frame of the next-level press.
  ASSERT_TRUE(platform::StartAudio(world_.runtime(), platform::AudioBackendKind::Null));
  platform::NullAudioBackend* audio = world_.runtime().GetSubsystem<platform::AudioSystem>()->nullBackend();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(Load("meadow_1"), nullptr);
  // In order on one level: the restart dialog opened, cancelled, opened and its video asked
  // for (no video: the level goes on), the overview button (no click), then after a goal the
  // next-level button, which used to click a second time on its way to the next scene.
  struct Step {
    int button;
    int clicks;
  };
  const Step steps[] = {{GameManagement::kButtonRestart, 1},       {GameManagement::kButtonRestartCancel, 1},
                        {GameManagement::kButtonRestart, 1},       {GameManagement::kButtonRestartVideo, 1},
                        {GameManagement::kButtonMessageOk, 1},     {GameManagement::kButtonZoom, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    // The counter runs on through all steps, so each step is judged by the difference and not by
    // the total.
    const int before = gm_->clicksPlayed;
    world_.Press(step.button);
    world_.RunFrames(2);
    EXPECT_EQ(gm_->clicksPlayed - before, step.clicks);
  }
  ScoreNow();
  ASSERT_TRUE(world_.RunUntil([&] { return gm_->gameState == GameState::WaitForNextLevel; }));
  // From here the clicks are read at the backend. gm_ belongs to the level that the next press may
  // replace, so it is not used again after that press.
  const int before = audio->CountPlayed("click");
  world_.Press(GameManagement::kButtonNextLevel);
  world_.RunFrames(5);
  EXPECT_EQ(audio->CountPlayed("click") - before, 1) << "the next-level button clicks once";
}

/// Plays the last level's goal after levels 1..8 of a run.
struct LastLevelRun {
  GameWorld world;
  GameManagement* gm = nullptr;
  std::shared_ptr<CourseDefinition> course;

  // Prepares the saved numbers, loads level nine and scores there. finalShots holds the stored
  // best for each level, with level n at index n - 1, and is left empty for a course never
  // finished. runningShots is one number used for levels 1 to 8, and lastShots is the count for
  // the ninth.
  void Start(const std::vector<int>& finalShots, int runningShots, int lastShots) {
    GameProfile::Initialize();
    course = GameProfile::Instance()->courseDefinitions.front();
    for (int level = 1; level <= Course::MAX_HOLES; ++level) {
      if (!finalShots.empty()) SaveSystem::SetInt(StorageManager::GetShotKey(*course, level, false), finalShots[static_cast<size_t>(level - 1)]);
      // Level nine gets no running record here, because the game itself has to write it when the
      // goal falls.
      if (level < Course::MAX_HOLES) SaveSystem::SetInt(StorageManager::GetShotKey(*course, level, true), runningShots);
    }
    // Must be set before the level loads: it makes this a run of the course and not a direct
    // start, as the check on directStart below confirms.
    GameProfile::Instance()->activeCourseDefinition = course;
    gm = world.LoadLevel(course->key + "_9");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->isLastLevel);
    EXPECT_FALSE(gm->directStart);
    gm->shotNr = lastShots;
    gm->ball->transform().SetPosition(gm->goal->transform().position() + Vector3{0.5f, 1.2f, 0});
    world.RunFrames(2);
    ASSERT_TRUE(gm->achievedGoal);
    // Whether the dialog opens depends on the par of level nine, so the helper handles both ways.
    // Accepting makes the result count.
    if (gm->gameState == GameState::ReplayDialog) {
      world.Press(GameManagement::kButtonBadResultAccept);
      world.RunFrames(2);
    }
  }
};

TEST(GameLastLevel, FirstCompletionIsANewRecordAndBecomesTheStoredBest) {
  LastLevelRun run;
  run.Start({}, 2, 3);
  GameManagement& gm = *run.gm;
  EXPECT_TRUE(gm.newRecord);
  EXPECT_EQ(gm.courseStarsFinalPrevious, 0);
  EXPECT_GT(gm.courseStarsRunning, 0);
  // Eight levels of 2 shots and the ninth with 3 make 19, the same number the final dialog shows
  // at the end.
  EXPECT_EQ(gm.courseShotsRunning, 8 * 2 + 3);
  StorageManager& storage = *gm.storageManager;
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    // The whole run has become the stored best, so levels 1 to 8 hold the 2 shots of the run and
    // level nine the 3 just played.
    EXPECT_EQ(storage.LoadShots(*run.course, level, false), level < 9 ? 2 : 3) << level;
    EXPECT_EQ(storage.LoadShots(*run.course, level, true), 0) << "running records removed";
  }
  // The running records are already gone after a new record, so nothing is left to remove when the
  // player goes to the menu.
  EXPECT_FALSE(gm.deleteRunningOnBackToMenu);
  ASSERT_TRUE(run.world.RunUntil([&] { return gm.gameState == GameState::WaitBackToMenu; }));
  EXPECT_TRUE(gm.hud->buttonFinalResultShown);
  EXPECT_FALSE(gm.hud->buttonNextLevelShown) << "no next level after the last one";
  run.world.Press(GameManagement::kButtonFinalResult);
  run.world.RunFrames(2);
  EXPECT_TRUE(gm.hud->dialogEndGame);
  EXPECT_TRUE(gm.hud->finalNewRecord);
  EXPECT_EQ(gm.hud->finalShots, 19);
}

TEST(GameLastLevel, AWorseRunKeepsTheStoredBestAndIsDroppedOnTheWayToTheMenu) {
  LastLevelRun run;
  // The stored best is 1 shot on each level, 9 in all, while the run takes 6 on each, 54 in all,
  // so it can't be a new record.
  run.Start(std::vector<int>(9, 1), 6, 6);
  GameManagement& gm = *run.gm;
  EXPECT_FALSE(gm.newRecord);
  EXPECT_TRUE(gm.deleteRunningOnBackToMenu);
  StorageManager& storage = *gm.storageManager;
  EXPECT_EQ(storage.LoadShots(*run.course, 9, false), 1) << "the best stays";
  // Unlike after a record, the run stays readable for as long as the player is on this level and
  // is removed on the way out.
  EXPECT_EQ(storage.LoadShots(*run.course, 9, true), 6) << "the run is kept until leaving";
  run.world.Press(GameManagement::kButtonToMenu);
  run.world.RunFrames(2);
  ASSERT_EQ(run.world.runtime().activeSceneName(), "Menu");
  // The menu opens on course selection (and takes the request back once it has).
  MainMenu* menu = run.world.runtime().FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  // The menu needs some frames to reach this state, and the profile's request is cleared by then,
  // so the flag is checked after the wait.
  ASSERT_TRUE(run.world.RunUntil([&] { return menu->state == MainMenu::MenuState::CourseSelect; }, 2.0f));
  EXPECT_FALSE(GameProfile::Instance()->showCourseSelectionInMainMenu);
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    // Read straight from SaveSystem, since gm and its storage belong to the level scene that the
    // menu has replaced.
    EXPECT_EQ(SaveSystem::GetInt(StorageManager::GetShotKey(*run.course, level, true), 0), 0);
    EXPECT_EQ(SaveSystem::GetInt(StorageManager::GetShotKey(*run.course, level, false), 0), 1);
  }
}

TEST_F(GameFlowTest, InterstitialPacingFollowsSkipAndEvery) {
  ASSERT_TRUE(Load("meadow_1"));
  auto remote = std::make_shared<StaticRemoteValues>();
  GameProfile::Instance()->SetRemoteValues(remote);
  struct Case {
    bool present;
    bool hasAds;
    int skip, every;
    std::vector<int> requestedAt;  // achieved-goal counts 1..9 that request one
  };
  // The goal count must be above skip, and every sets the spacing. With 0 and 3 the requests come
  // at 3, 6 and 9; with 2 and -1 at each goal from the third on; an every of 0 turns them off. The
  // last two rows have no usable ad settings and request nothing.
  const Case cases[] = {
      {true, true, 0, 3, {3, 6, 9}},
      {true, true, 2, -1, {3, 4, 5, 6, 7, 8, 9}},
      {true, true, 4, 1, {5, 6, 7, 8, 9}},
      {true, true, 0, 0, {}},
      {true, false, 0, 1, {}},
      {false, true, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skip " + std::to_string(c.skip) + " every " + std::to_string(c.every));
    // New values for each case, so neither a key nor the download mark of the previous row stays
    // behind.
    auto values = std::make_shared<StaticRemoteValues>();
    if (c.hasAds) {
      values->SetInt("Ads/SkipFirstRequests", c.skip);
      values->SetInt("Ads/ShowAfterRequests", c.every);
    } else {
      // Some other key is set, so the row tests a configuration that was downloaded but has no ad
      // settings, and not an empty one.
      values->SetInt("Game/RatingSkips", 5);
    }
    // Without the mark the keys are there but must not be used, which is the point of the last
    // row.
    if (c.present) values->MarkDownloaded();
    GameProfile::Instance()->SetRemoteValues(values);
    std::vector<int> requested;
    for (int n = 1; n <= 9; ++n) {
      // ShowAds reads the number of goals from the save, so writing it there replaces playing n
      // levels.
      SaveSystem::SetInt(StorageManager::keyAchievedGoals, n);
      const int before = ads_->interstitials;
      gm_->ShowAds();
      if (ads_->interstitials > before) requested.push_back(n);
    }
    EXPECT_EQ(requested, c.requestedAt);
  }
}

// The first prompt comes at result 3, from ratingFirstSkips, and each prompt starts a new count of
// 2 from ratingSkips. Seven results therefore prompt at 3, 5 and 7.
TEST_F(GameFlowTest, RatingPromptComesAtTheConfiguredCountAndRestartsIt) {
  ASSERT_TRUE(Load("meadow_1"));
  GameProfile& profile = *GameProfile::Instance();
  profile.ratingFirstSkips = 3;
  profile.ratingSkips = 2;
  std::vector<bool> prompts;
  for (int result = 1; result <= 7; ++result) {
    // Calling the result step directly stands for a finished level, so no goal has to be scored
    // seven times.
    gm_->ShowLevelResult(false, 0.0f);
    const bool prompt = gm_->gameState == GameState::WaitForRating;
    prompts.push_back(prompt);
    if (prompt) {
      world_.RunUntil([&] { return gm_->gameState == GameState::ShowingRating; });
      EXPECT_TRUE(gm_->hud->panelRate);
      world_.Press(GameManagement::kButtonRateLater);
      world_.RunFrames(2);
      EXPECT_FALSE(gm_->hud->panelRate);
      EXPECT_GE(static_cast<int>(gm_->gameState), static_cast<int>(GameState::WaitForScoreboard))
          << "the scoreboard follows";
      // The upper bound makes sure that the level is somewhere between the scoreboard and the wait
      // for the next level, and not back in a rating state.
      EXPECT_LE(static_cast<int>(gm_->gameState), static_cast<int>(GameState::WaitForNextLevel));
    }
  }
  EXPECT_EQ(prompts, (std::vector<bool>{false, false, true, false, true, false, true}));
  EXPECT_EQ(storage().GetRatingsShown(), 3);
  // Rating done: never again.
  gm_->ShowLevelResult(false, 0.0f);
  // The prompt at result 7 started the count again, so the second of these two results brings the
  // next one.
  gm_->ShowLevelResult(false, 0.0f);
  ASSERT_EQ(gm_->gameState, GameState::WaitForRating);
  world_.RunUntil([&] { return gm_->gameState == GameState::ShowingRating; });
  world_.Press(GameManagement::kButtonRateNow);
  world_.RunFrames(2);
  EXPECT_TRUE(storage().GetRatingDone());
  EXPECT_EQ(gm_->ratePagesOpened, 1);
  // Five results would reach a count of 2 twice, so a prompt that was merely delayed would show up
  // here.
  for (int i = 0; i < 5; ++i) {
    gm_->ShowLevelResult(false, 0.0f);
    EXPECT_NE(gm_->gameState, GameState::WaitForRating);
  }
}

// Remote values act at two moments. The profile's own settings change as soon as the values are
// marked as downloaded, while a level's par is replaced when that level loads.
TEST_F(GameFlowTest, RemoteParReplacesTheContentParWhenTheLevelLoads) {
  GameProfile::Initialize();
  auto values = std::make_shared<StaticRemoteValues>();
  values->SetInt("Courses/meadow/Levels/2/Par", 5);
  values->SetBool("Game/AllowSelectBalls", true);
  values->SetInt("Game/RatingFirstSkips", 9);
  GameProfile& profile = *GameProfile::Instance();
  // Set to the opposite of the remote value, so that the change can be seen.
  profile.allowBallSelection = false;
  profile.SetRemoteValues(values);
  EXPECT_FALSE(profile.allowBallSelection) << "no configuration yet";
  // No other call follows before the next check, so the mark itself has to bring the values into
  // the profile.
  values->MarkDownloaded();
  EXPECT_TRUE(profile.allowBallSelection);
  EXPECT_EQ(profile.ratingFirstSkips, 9);
  const int contentPar = course().GetLevelPar(2);
  // A guard: if the content already had par 5, the checks after loading would pass without any
  // replacement.
  EXPECT_NE(contentPar, 5);
  ASSERT_TRUE(Load("meadow_2"));
  EXPECT_EQ(gm_->activeLevel()->par(), 5);
  EXPECT_EQ(course().GetLevelPar(2), 5) << "the shared record changed for the run";
  EXPECT_EQ(course().GetLevelPar(3), course().levelDefinitions[2]->par);
}

TEST(GameProfileUnlocks, CourseToUnlockStaysOnceChosen) {
  GameWorld world;
  GameProfile& profile = *GameProfile::Instance();
  auto a = std::make_shared<CourseDefinition>();
  a->key = "a";
  a->starsToUnlock = 0;
  auto b = std::make_shared<CourseDefinition>();
  b->key = "b";
  b->starsToUnlock = 10;
  auto c = std::make_shared<CourseDefinition>();
  c->key = "c";
  c->starsToUnlock = 20;
  // Replaces the real courses with three that need 0, 10 and 20 stars, so the star counts below
  // have known results.
  profile.courseDefinitions = {a, b, c};
  profile.UpdateCourseUnlocks(5);
  EXPECT_TRUE(a->isUnlocked);
  EXPECT_FALSE(b->isUnlocked);
  // 12 stars are enough for b but not for c. This call only chooses the course to show as
  // unlocking; the locks themselves change in UpdateCourseUnlocks.
  profile.UpdateCourseToUnlockInMenu(12);
  EXPECT_EQ(profile.courseToVisuallyUnlockInMenu, b);
  // 25 stars would be enough for c too, yet the choice stays with b until it is cleared.
  profile.UpdateCourseToUnlockInMenu(25);
  EXPECT_EQ(profile.courseToVisuallyUnlockInMenu, b) << "already chosen";
  profile.ClearCourseToUnlockInMenu();
  // The locks are brought up to date first. With all three courses open there is none left to
  // choose, so the next call leaves the choice empty.
  profile.UpdateCourseUnlocks(25);
  profile.UpdateCourseToUnlockInMenu(25);
  EXPECT_EQ(profile.courseToVisuallyUnlockInMenu, nullptr) << "everything is unlocked";
  // The locks are worked out again from the stars given, and 3 stars are below the 20 that c
  // needs.
  profile.UpdateCourseUnlocks(3);
  EXPECT_FALSE(c->isUnlocked) << "a course can lock again";
}

}  // namespace
}  // namespace kickabout::test

namespace kickabout::test {
namespace {

// Level scenes are read on a worker thread: run frames with a little real time between them
// (a loaded machine may need many), up to a generous bound.
bool WaitForScene(GameWorld& world, const std::string& scene) {
  for (int i = 0; i < 5000 && world.runtime().activeSceneName() != scene; ++i) {
    world.RunFrames(1);
    // Frames alone can run faster than the worker reads the file. With 1 ms per round the 5000
    // rounds give it at least five seconds of real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The loop also ends when the rounds run out, so the name is compared again to tell success from
  // giving up.
  return world.runtime().activeSceneName() == scene;
}

// Starting a course the way the menu does (its own input is covered by the menu's tests).
TEST(GameCourseFlow, ACourseStartedFromTheMenuMovesOnWithTheNextLevelButton) {
  GameWorld world;
  GameProfile::Initialize();
  ASSERT_TRUE(world.runtime().LoadScene("Menu"));
  world.RunFrames(2);
  GameProfile& profile = *GameProfile::Instance();
  ASSERT_FALSE(profile.courseDefinitions.empty());
  // The course has to be chosen before LoadLevel, as the level reads it on its start and then does
  // not count as a direct start.
  profile.activeCourseDefinition = profile.courseDefinitions.front();
  StorageManager* menuStorage = world.runtime().FindObjectOfType<StorageManager>();
  ASSERT_NE(menuStorage, nullptr);
  menuStorage->LoadLevel(*profile.activeCourseDefinition, 1);
  ASSERT_TRUE(WaitForScene(world, "meadow_1"));
  ASSERT_NE(profile.activeCourseDefinition, nullptr);
  EXPECT_EQ(profile.activeCourseDefinition->key, "meadow");

  GameManagement* gm = world.runtime().FindObjectOfType<GameManagement>();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  EXPECT_FALSE(gm->directStart);
  // On a course start the same button closes the opening card. It must not move on to the next
  // level before a goal has been scored.
  world.Press(GameManagement::kButtonNextLevel);
  world.RunFrames(2);
  EXPECT_EQ(world.runtime().activeSceneName(), "meadow_1") << "no goal yet: the button only closes the card";

  // The ball is put into the goal on the first shot, so the level is saved with 1 shot and no
  // dialog comes in between.
  gm->ball->transform().SetPosition(gm->goal->transform().position() + platform::Vector3{0.5f, 1.2f, 0});
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForNextLevel; }));
  EXPECT_EQ(gm->storageManager->LoadShots(*profile.activeCourseDefinition, 1, true), 1);
  world.Press(GameManagement::kButtonNextLevel);
  ASSERT_TRUE(WaitForScene(world, "meadow_2"));
  EXPECT_EQ(profile.level, 2);
  // The former controller went away with the scene of level 1, so the pointer must be fetched
  // again before use.
  gm = world.runtime().FindObjectOfType<GameManagement>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->levelNr(), 2);
  // With level 1 saved the run continues at 2. Had the scene change dropped the record, the run
  // would begin again at 1.
  EXPECT_EQ(gm->storageManager->GetRunningLevel(*profile.activeCourseDefinition), 2)
      << "the run of level 1 survived the scene change";
}

}  // namespace
}  // namespace kickabout::test

namespace kickabout::test {
namespace {

TEST(GameGoal, ScreenPositionGoesThroughTheMainCamera) {
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  const platform::Vector3 p = gm->goal->GetScreenPosition();
  // The depth along the camera's view is dropped, so the result can be used as a flat point on the
  // screen.
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  // The camera stands left of the goal at the start, so the goal is right of the screen's middle.
  EXPECT_GT(p.x, platform::Screen::width() * 0.5f);
}

}  // namespace
}  // namespace kickabout::test

namespace kickabout::test {
namespace {

// Three sources are asked in order: the level's own direction at the start position, then the side
// a failed shot was aimed at, then the side on which the goal lies. The result is 45 for right or
// 135 for left, not the old angle itself: a failed 100 gives 135.
TEST(GameAiming, StartAngleFollowsTheStartDirectionThenTheFailedShotThenTheGoalSide) {
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  const float goalX = gm->activeLevel()->GetGoalPosition().x;
  struct Case {
    float ballX;
    bool failed;
    float failedAngle;
    float expected;
  };
  const Case cases[] = {
      {0.0f, true, 100.0f, 45.0f},            // at the start: the level's direction wins
      {30.0f, true, 100.0f, 135.0f},          // after a failed shot aimed left of vertical
      {goalX + 10, true, 80.0f, 45.0f},       // ... or right of it, whatever the side
      {30.0f, false, 0.0f, 45.0f},            // left of the goal
      {goalX + 10, false, 0.0f, 135.0f},      // right of the goal
  };
  // Not the first shot, and still the first row gets the level's direction, so it is the ball's
  // place that counts as the start and not the shot number.
  gm->shotNr = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ballX);
    gm->ball->transform().SetPosition({c.ballX, 0.5f, 0});
    gm->lastShotFailed = c.failed;
    gm->lastFailedShotAngle = c.failedAngle;
    // No frame runs between setting the fields and asking, so the game can't move the ball or
    // change the flags.
    EXPECT_FLOAT_EQ(gm->GetStartAngleForNextShot(), c.expected);
  }
}

TEST(GameAiming, ADragBelowTheHorizontalAimsFlatAndTheDragLengthSetsTheStrength) {
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  platform::InputSystem& input = world.input();
  const float w = static_cast<float>(platform::Screen::width());
  input.InjectTouchBegin(0, {600, 400});
  // Injected touches are read when a frame runs, so each one is followed by a frame before the
  // next is sent or a result is checked.
  world.RunFrames(1);
  ASSERT_EQ(gm->gameState, GameState::AdjustAngle);
  // The drag is measured from this point and not from where the finger came down, so the moves
  // below are given relative to it.
  const platform::Vector2 ref{gm->trajectoryRefPoint.x, gm->trajectoryRefPoint.y};
  // Down and to the left, far beyond a sixth of the screen width.
  input.InjectTouchMove(0, ref + platform::Vector2{-w / 4, -w / 4});
  world.RunFrames(1);
  input.InjectTouchMove(0, ref + platform::Vector2{-w / 3, -w / 3});
  world.RunFrames(1);
  // A drag to the lower left is held at the flat angle on the left, the upper end of the range; to
  // the lower right it is held at MIN_SHOOT_ANGLE.
  EXPECT_FLOAT_EQ(gm->angle, GameManagement::MAX_SHOOT_ANGLE);
  // A quarter of the width in both directions is already about 0.35 of the width in length, more
  // than twice the sixth that gives full strength.
  EXPECT_FLOAT_EQ(gm->strength, gm->maxShotStrength);
  // Down and to the right, back at the reference point.
  input.InjectTouchMove(0, ref + platform::Vector2{10, -1});
  world.RunFrames(1);
  input.InjectTouchMove(0, ref);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(gm->angle, GameManagement::MIN_SHOOT_ANGLE);
  // With no length at all the strength is the minimum and not zero, so the ball can still be shot.
  EXPECT_FLOAT_EQ(gm->strength, gm->minShotStrength);
  // A second finger ends the gesture with what was reached.
  input.InjectTouchBegin(1, {900, 300});
  world.RunFrames(2);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
  // The reached angle is kept as the base for the next gesture, so aiming goes on from there.
  EXPECT_FLOAT_EQ(gm->shootAngleAtTouchStart, GameManagement::MIN_SHOOT_ANGLE);
}

}  // namespace
}  // namespace kickabout::test

namespace kickabout::test {
namespace {

// Follows the saved count of each type through two ways of paying: Spike is taken off at the kick,
// Explodable at the moment it is chosen. After the shot the ball goes back to Standard, and a type
// with none left leads to the video offer.
TEST(GameBallTypes, SwitchingCountsAndConsumesBallsAndLastsOneShot) {
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  Ball& ball = *gm->ball;
  ASSERT_EQ(ball.skins.size(), 6u) << "every ball type is in the ball's template";
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Standard));
  EXPECT_TRUE(ball.IsBallSkinUnlimited(BallSkinType::Standard));
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Spike), 3);

  // A type consumed at the kick.
  world.Press(GameManagement::kButtonSpike);
  world.RunFrames(2);
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Spike));
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Spike), 3) << "not yet consumed";
  world.Press(GameManagement::kButtonSpike);
  world.RunFrames(2);
  // Pressing the active type again must neither switch back to Standard nor take a ball.
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Spike)) << "the active type's button does nothing";
  world.Press(GameManagement::kButtonShoot);
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::BallFlying; }, 5.0f));
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Spike), 2) << "one spent by the kick";
  // The whole shot has to end, with flight, rolling and lock check, before the type is reset,
  // hence the long limit.
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }, 60.0f));
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Standard)) << "a special ball lasts one shot";

  // A type consumed when chosen.
  const int explosive = ball.GetCountForSkin(BallSkinType::Explodable);
  // The check on explosive - 1 below needs at least one ball to spend; with none the press would
  // bring the video offer.
  ASSERT_GT(explosive, 0);
  world.Press(GameManagement::kButtonExplodable);
  world.RunFrames(2);
  EXPECT_TRUE(ball.IsExplodable());
  EXPECT_EQ(ball.GetCountForSkin(BallSkinType::Explodable), explosive - 1);

  // None left: the video offer instead of a switch.
  world.Press(GameManagement::kButtonStandard);
  world.RunFrames(2);
  // Emptying the saved count through the type's own key is quicker than using up the balls, and
  // the button reads the new number on its next press.
  SaveSystem::SetInt(ball.GetSkin(BallSkinType::Bouncer)->key, 0);
  world.Press(GameManagement::kButtonBouncer);
  world.RunFrames(2);
  EXPECT_TRUE(ball.IsSkinActive(BallSkinType::Standard));
  EXPECT_TRUE(gm->hud->dialogVideoForBalls);
}

}  // namespace
}  // namespace kickabout::test
