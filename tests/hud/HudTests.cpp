// The play screen: what the HUD shows at each point of a shot, its touch areas, its buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudTestSupport.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "game/flow/PlayInput.h"
#include "game/flow/ScriptedPlay.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/aiming/TrajectoryProjectorSimple.h"
#include "platform/render/LineRenderer.h"
#include <sstream>
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/input/PanGestureRecognizer.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/InfoPanel.h"
#include "presentation/hud/BallSkinButton.h"
#include "presentation/hud/Glitter.h"
#include "presentation/hud/GlitterManager.h"
#include "presentation/scoreboard/Scoreboard.h"

namespace kickabout::test {
namespace {

// A null reference counts as not visible, so a test that needs the element to exist has to assert
// that separately.
bool Visible(const platform::Ref<platform::GameObject>& go) { return go && go->activeInHierarchy(); }

// The HUD alone in an empty scene: no level is loaded, so the tests call its Show methods
// themselves, in the order they want to check.
class HudScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    world.runtime().CreateEmptyScene("Screen");
    hud = world.PlaceHud();
    ASSERT_NE(hud, nullptr);
  }
  HudWorld world;
  // Points into the world's scene; the fixture never deletes it.
  Hud* hud = nullptr;
};

TEST_F(HudScreen, StartsWithOnlyThePlayElementsAndTheKickButton) {
  EXPECT_FALSE(hud->IsDialogOpen());
  EXPECT_FALSE(hud->IsScoreboardActive());
  for (auto* e : {&hud->panelBadResult, &hud->panelEndGame, &hud->panelMessage, &hud->panelRestartLevel,
                  &hud->panelVideoForBalls, &hud->panelRateDialog, &hud->buttonQuit, &hud->buttonNextLevel,
                  &hud->buttonToMenu, &hud->buttonFinalResult, &hud->imageGoal, &hud->imageGoalInOne}) {
    // Visible would also report false for an element that is not wired, so the reference is
    // asserted first.
    ASSERT_TRUE(*e) << "the template wires every element";
    EXPECT_FALSE(Visible(*e)) << (*e)->name();
  }
  // These two read the object's own switch, not the inherited state, so a hidden parent cannot
  // make them pass.
  EXPECT_FALSE(hud->imageTrajectoryRefPoint->gameObject().activeSelf());
  EXPECT_FALSE(hud->labelInfo->gameObject().activeSelf());
  EXPECT_EQ(hud->activeShootButton.get(), hud->buttonShootRight.get());
  EXPECT_NE(hud->GetSpeedometer(), nullptr) << "the active kick button carries the gauge";
}

TEST_F(HudScreen, ElementsFollowTheShotPhases) {
  // Shot set-up of the first shot.
  hud->ShowShots(1, 3);
  hud->ShowInfo(true, "Level 1 - Par 3", false);
  hud->ShowGameElements(1, true);
  EXPECT_TRUE(Visible(hud->buttonShootRight));
  EXPECT_FALSE(Visible(hud->buttonShootLeft));
  EXPECT_TRUE(hud->infoPanel->gameObject().activeInHierarchy());
  EXPECT_TRUE(Visible(hud->buttonScoreboard));
  EXPECT_FALSE(Visible(hud->buttonRestart)) << "no restart on the first two shots";
  // The label is the shot number over par: shot 1 of par 3 gives ": 1/3".
  EXPECT_EQ(hud->infoPanel->labelShots->text(), ": 1/3");
  EXPECT_EQ(hud->labelInfo->text(), "Level 1 - Par 3");
  EXPECT_TRUE(hud->labelInfo->gameObject().activeInHierarchy());
  hud->ShowGameElements(3, true);
  EXPECT_TRUE(Visible(hud->buttonRestart)) << "restart from the third shot on";

  // Dragging: info line away, anchor marker at the drag anchor.
  hud->ShowInfo(false, "", false);
  // The point is in screen pixels, offset from the middle of the 1280x720 screen: 640 + 100 = 740
  // and 360 - 50 = 310, where the marker's centre must land to within a pixel.
  hud->ShowTrajectoryRefPoint(true, {640 + 100, 360 - 50, 0});
  EXPECT_FALSE(hud->labelInfo->gameObject().activeInHierarchy());
  ASSERT_TRUE(hud->imageTrajectoryRefPoint->gameObject().activeInHierarchy());
  const platform::Rect marker = hud->imageTrajectoryRefPoint->worldRect();
  EXPECT_NEAR(marker.center().x, 740.0f, 1.0f);
  EXPECT_NEAR(marker.center().y, 310.0f, 1.0f);
  hud->ShowTrajectoryRefPoint(false);
  EXPECT_FALSE(hud->imageTrajectoryRefPoint->gameObject().activeInHierarchy());

  // Kick: everything of play goes, the overview button too, for the rest of the level.
  hud->HideGameElements();
  for (auto* e : {&hud->buttonShootRight, &hud->buttonShootLeft, &hud->buttonScoreboard, &hud->buttonRestart,
                  &hud->buttonZoomIn, &hud->ballPanel})
    EXPECT_FALSE(Visible(*e)) << (*e)->name();
  EXPECT_FALSE(hud->infoPanel->gameObject().activeInHierarchy());
  // Asks for the play elements again, as for a second shot; the zoom button has to stay hidden
  // even so.
  hud->ShowGameElements(2, true);
  EXPECT_FALSE(Visible(hud->buttonZoomIn));

  // Goal: empty info line with confetti, the right banner.
  hud->ShowInfo(true, "", true);
  EXPECT_TRUE(hud->glitterManager->isEmitting);
  hud->ShowGoal(true);
  EXPECT_TRUE(Visible(hud->imageGoalInOne));
  EXPECT_FALSE(Visible(hud->imageGoal));
  // Changing the argument must also take the other banner down, because the two exclude each
  // other.
  hud->ShowGoal(false);
  EXPECT_TRUE(Visible(hud->imageGoal));
  EXPECT_FALSE(Visible(hud->imageGoalInOne));
  // 20 frames of 0.02 s are 0.4 s, comfortably past the quarter second the burst lasts.
  world.RunFrames(20);
  EXPECT_FALSE(hud->glitterManager->isEmitting) << "the burst lasts a quarter second";
  // -1 is the timer's value once no burst is running.
  EXPECT_FLOAT_EQ(hud->timeGlitter, -1.0f);

  // Dialogs count as open while shown.
  hud->ShowDialogBadResult(true, 6, 3);
  EXPECT_TRUE(Visible(hud->panelBadResult));
  EXPECT_TRUE(hud->IsDialogOpen());
  // Closed again so that the last IsDialogOpen check of this part depends on the message panel
  // alone.
  hud->ShowDialogBadResult(false, 6, 3);
  hud->ShowDialogMessage(true, "Let's restart this level.");
  hud->ShowDialogMessage(true, "");
  EXPECT_EQ(hud->labelMessage->text(), "Let's restart this level.") << "an empty message keeps the text";
  hud->ShowDialogMessage(false, "");
  EXPECT_FALSE(hud->IsDialogOpen());

  // Final result.
  hud->ShowFinalResult(20, 27, true);
  EXPECT_TRUE(Visible(hud->panelEndGame));
  EXPECT_TRUE(Visible(hud->buttonToMenu));
  EXPECT_FALSE(Visible(hud->buttonFinalResult));
  // ShowGoal(false) turned this banner on earlier in the test, so the check is about taking it
  // down and not about a start state.
  EXPECT_FALSE(Visible(hud->imageGoal));
  EXPECT_FALSE(Visible(hud->buttonShootRight));
}

TEST_F(HudScreen, ScoreboardCoversTheHintsAndChoosesItsButtons) {
  // One hint is on and the other stays off before the scoreboard opens. Closing it must restore
  // exactly that, which a version that simply switched both hints on would fail.
  hud->tutorialFinger->SetActive(true);
  hud->ShowGameElements(1, true);
  hud->ShowScoreboard(true, false, 0);
  EXPECT_TRUE(hud->IsScoreboardActive());
  EXPECT_FALSE(Visible(hud->tutorialFinger));
  EXPECT_TRUE(Visible(hud->buttonQuit));
  EXPECT_TRUE(Visible(hud->buttonNextLevel));
  EXPECT_FALSE(Visible(hud->buttonShootRight));
  hud->ShowScoreboard(true, true, 0);  // already open: buttons change, no reload
  EXPECT_FALSE(Visible(hud->buttonQuit)) << "last level of a course: neither button";
  EXPECT_FALSE(Visible(hud->buttonNextLevel));
  hud->ShowScoreboard(false, false, 0);
  EXPECT_FALSE(hud->IsScoreboardActive());
  EXPECT_TRUE(Visible(hud->tutorialFinger)) << "the hint comes back as it was";
  EXPECT_FALSE(Visible(hud->tutorialTwoFinger));
  EXPECT_TRUE(Visible(hud->buttonShootRight));
}

TEST_F(HudScreen, TouchAreasLeaveTheButtonsAndFollowTheActiveShootButton) {
  // The two flags are the expected answers with the right and with the left kick button active.
  struct Case { float x, y; bool right, left; };
  // Right kick button active: the middle of the screen; not the right column, the top bar or
  // the ball panel on the left. The left kick button's areas mirror that.
  const Case cases[] = {
      {200, 100, true, false}, {640, 360, true, true}, {1200, 100, false, false}, {640, 700, false, false},
      {1000, 300, false, true}, {60, 360, false, false}, {200, 500, true, false},
  };
  // The same points are asked twice, first with the right button the HUD starts with. (200, 100)
  // belongs to a touch area only now and (1000, 300) only after the switch, so areas that did not
  // follow the button would fail in one of the loops.
  for (const Case& c : cases)
    EXPECT_EQ(hud->TouchAreaContainsPoint({c.x, c.y}), c.right) << c.x << "," << c.y;
  hud->ActivateShootButton(ShootButtonPosition::Left);
  EXPECT_TRUE(Visible(hud->buttonShootLeft)) << "takes over the old button's visibility";
  EXPECT_FALSE(Visible(hud->buttonShootRight));
  for (const Case& c : cases)
    EXPECT_EQ(hud->TouchAreaContainsPoint({c.x, c.y}), c.left) << "left: " << c.x << "," << c.y;
}

TEST_F(HudScreen, BallButtonsShowWhatIsLeft) {
  ASSERT_EQ(hud->ballSkinButtons.size(), 6u) << "one per selectable skin";
  BallSkinButton& b = *hud->ballSkinButtons[0];
  struct Case { bool unlimited; int count; const char* shown; };
  // The unlimited flag outranks the count: with it even 7 shows nothing. Without it, 0 becomes a
  // plus sign and 3 is printed as it is.
  for (Case c : {Case{true, 0, ""}, Case{true, 7, ""}, Case{false, 0, "+"}, Case{false, 3, "3"}}) {
    b.ShowCount(c.unlimited, c.count);
    EXPECT_EQ(b.labelCount->text(), c.shown) << c.unlimited << " " << c.count;
  }
}

TEST_F(HudScreen, WindIndicatorSwaysOnTheWindsSide) {
  InfoPanel& panel = *hud->infoPanel;
  hud->ShowGameElements(1, true);
  hud->ShowWind(0);
  EXPECT_EQ(panel.labelWindSpeed->text(), ": 0");
  EXPECT_FLOAT_EQ(panel.rotation, 0.0f);
  // 100 frames are 2 s, long enough for a sway to show if calm air produced one.
  world.RunFrames(100);
  EXPECT_FLOAT_EQ(panel.rotation, 0.0f) << "no wind, no sway";
  struct Case { int wind; float start, low, high; };
  // The label shows only the strength, so -5 and 5 both read ": 5". The sign decides the side
  // instead: -5 starts at 90 and stays around 70 to 100, and 5 mirrors that from -90.
  for (Case c : {Case{-5, 90.0f, 70.0f, 100.0f}, Case{5, -90.0f, -100.0f, -70.0f}}) {
    hud->ShowWind(c.wind);
    EXPECT_EQ(panel.labelWindSpeed->text(), ": 5");
    EXPECT_FLOAT_EQ(panel.rotation, c.start);
    // The range is checked after each of 1000 frames (20 s), not just at the end, so a single
    // swing too far is caught. A quarter of a degree beyond either limit is tolerated.
    for (int i = 0; i < 1000; ++i) {
      world.RunFrames(1);
      ASSERT_GE(panel.rotation, c.low - 0.25f);
      ASSERT_LE(panel.rotation, c.high + 0.25f);
    }
  }
}

TEST_F(HudScreen, GlitterAttemptOnAPieceInTheAirProducesNothing) {
  GlitterManager& g = *hud->glitterManager;
  ASSERT_EQ(static_cast<int>(g.pool.size()), GlitterManager::MAX_CNT_GLITTER);
  // TryActivateNext moves on from the last index used, so 0 here makes it take piece 1.
  g.lastActivatedIndex = 0;
  g.TryActivateNext();
  EXPECT_TRUE(g.pool[1]->gameObject().activeSelf());
  g.lastActivatedIndex = 0;  // the cursor lands on the piece still in the air
  // Counts the active pieces of the whole pool instead of looking at piece 1, since a search for a
  // free piece would show up as some other piece switched on.
  int before = 0;
  for (auto& p : g.pool) before += p->gameObject().activeSelf() ? 1 : 0;
  g.TryActivateNext();
  int after = 0;
  for (auto& p : g.pool) after += p->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(after, before) << "no search for another piece";
  // Reset has to hide every piece, including the one that was still in the air.
  g.Reset();
  for (auto& p : g.pool) EXPECT_FALSE(p->gameObject().activeSelf());
}

// A confetti piece falls until it has left the bottom of the screen, wherever the burst sits
// (the emitter is at the top, far above the cut-off): not 25 pixels below its emitter.
TEST_F(HudScreen, GlitterFallsUntilItLeavesTheBottomOfTheScreen) {
  GlitterManager& g = *hud->glitterManager;
  ASSERT_FALSE(g.pool.empty());
  const float emitterY = g.transform().position().y;
  // With the emitter above 400, the bound emitterY - 400 used further down is still on the screen,
  // so the piece has to fall visibly to reach it.
  ASSERT_GT(emitterY, 400.0f) << "the burst sits over the info line at the top";
  Glitter& piece = *g.pool[0];
  piece.gameObject().SetActive(true);
  piece.Activate(0, 0, 0, -25);
  // Set after Activate, so whatever speeds that call chose are replaced and the piece falls
  // straight down from rest.
  piece.sideSpeed = 0;
  piece.fallSpeed = 0;
  float lowestVisible = piece.transform().position().y;
  // The height is sampled before each frame and only while the piece is active, so lowestVisible
  // ends as the last height at which it was still shown. The limit of 1000 frames (20 s) keeps a
  // piece that never hides from looping forever.
  for (int n = 0; n < 1000 && piece.gameObject().activeSelf(); ++n) {
    lowestVisible = std::min(lowestVisible, piece.transform().position().y);
    world.RunFrames(1);
  }
  ASSERT_FALSE(piece.gameObject().activeSelf()) << "the piece never hid";
  EXPECT_LT(lowestVisible, emitterY - 400.0f) << "cut off near its emitter";
  EXPECT_LT(lowestVisible, 40.0f) << "hidden while still on the screen";
  // The piece must hide in the first frame that takes it to -25 or below. At a speed of 1500 one
  // 0.02 s frame covers 30, so with 1 to spare it may not end below -56.
  EXPECT_GT(piece.transform().position().y, -25.0f - 1500.0f * 0.02f - 1.0f);
  EXPECT_LE(piece.transform().position().y, -25.0f);
}

TEST_F(HudScreen, KickButtonPressesTheShootNumberWhileHeld) {
  auto* events = platform::EventSystem::current();
  ASSERT_NE(events, nullptr);
  // The press goes to the centre of the button's laid-out rectangle, so the test does not depend
  // on where the template puts it.
  const platform::Rect r = hud->buttonShootRight->GetComponent<platform::RectTransform>()->worldRect();
  events->InjectPointerDown(7, r.center());
  world.RunFrames(2);  // handled in one frame, seen by the controller from the next
  EXPECT_TRUE(PlayInput::Button(GameManagement::kButtonShoot));
  // The same pointer id as in the press, so that this release ends it.
  events->InjectPointerUp(7, r.center());
  world.RunFrames(2);
  EXPECT_FALSE(PlayInput::Button(GameManagement::kButtonShoot));
}

// On a real level with the controller: only a touch in a touch area starts aiming.
class HudOnLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = world.LoadLevel("meadow_1");
    ASSERT_NE(gm, nullptr);
    world.UseTemplateHud(*gm);
    // Read only after the swap, because UseTemplateHud may have destroyed the HUD the level came
    // with.
    hud = gm->hud.get();
    ASSERT_NE(hud, nullptr);
  }
  HudWorld world;
  // Both pointers refer to objects of the loaded scene, so a test that loads a level again must
  // look them up anew.
  GameManagement* gm = nullptr;
  Hud* hud = nullptr;
};

TEST_F(HudOnLevel, TouchOutsideEveryTouchAreaDoesNotStartAiming) {
  auto& input = world.input();
  input.InjectTouchBegin(1, {1200, 450});  // the right column, between its buttons
  world.RunFrames(2);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
  EXPECT_FALSE(hud->trajectoryRefPointShown);
  // The first touch is lifted and given two frames before the next begins; otherwise the second
  // would arrive as another finger of the same gesture.
  input.InjectTouchEnd(1);
  world.RunFrames(2);
  // The counter-check: a touch at (400, 300) dragged by (-20, -10) does start aiming, so the first
  // half cannot pass just because the level ignores touches altogether.
  input.InjectTouchBegin(2, {400, 300});
  world.RunFrames(1);
  input.InjectTouchMove(2, {380, 290});
  world.RunFrames(1);
  EXPECT_EQ(gm->gameState, GameState::AdjustAngle);
  input.InjectTouchEnd(2);
  world.RunFrames(2);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
}

TEST_F(HudOnLevel, PinchAndTwoFingerDragMoveTheCameraAndDoubleTapResetsIt) {
  ASSERT_TRUE(hud->panGesture && hud->scaleGesture && hud->doubleTapGesture);
  // Pan and pinch watch the same two fingers. Without these flags the first one to begin would
  // shut the other out, and the drag below follows the spread without lifting a finger.
  EXPECT_TRUE(hud->panGesture->allowSimultaneousWithAll);
  EXPECT_TRUE(hud->scaleGesture->allowSimultaneousWithAll);
  GameCamera& cam = *gm->gameCamera;
  // The untouched distance, kept as the value the double tap has to restore.
  const float standard = cam.distanceToReference.z;
  auto& input = world.input();
  input.InjectTouchBegin(1, {500, 360});
  input.InjectTouchBegin(2, {700, 360});
  world.RunFrames(1);
  // The gap grows from 200 to 500 pixels while the midpoint stays at (600, 360), so this part
  // zooms without panning.
  for (int i = 1; i <= 10; ++i) {  // spread
    input.InjectTouchMove(1, {500.0f - 15.0f * i, 360.0f});
    input.InjectTouchMove(2, {700.0f + 15.0f * i, 360.0f});
    world.RunFrames(1);
  }
  EXPECT_LT(cam.distanceToReference.z, standard) << "spreading brings the camera closer";
  EXPECT_TRUE(gm->hasOnceZoomed);
  float shiftBefore = cam.extraShift.y;
  // The fingers stay 500 pixels apart here, so only the pan has anything to report.
  for (int i = 1; i <= 8; ++i) {  // both fingers up, 10 px a frame
    input.InjectTouchMove(1, {350.0f, 360.0f + 10.0f * i});
    input.InjectTouchMove(2, {850.0f, 360.0f + 10.0f * i});
    world.RunFrames(1);
    // Taken again in the frame the pan is recognised, so that any shift up to then is not credited
    // to the drag.
    if (hud->panGesture->state() == platform::GestureState::Began) shiftBefore = cam.extraShift.y;

  }
  EXPECT_LT(cam.extraShift.y, shiftBefore - 0.5f) << "dragging up moves the view down";
  EXPECT_NE(gm->gameState, GameState::AdjustAngle) << "two fingers never aim";
  input.InjectTouchEnd(1);
  input.InjectTouchEnd(2);
  world.RunFrames(2);
  // Each tap is one frame down and one frame up at the same point, so the second begins two frames
  // after the first.
  for (int tap = 0; tap < 2; ++tap) {
    input.InjectTouchBegin(3, {640, 200});
    world.RunFrames(1);
    input.InjectTouchEnd(3);
    world.RunFrames(1);
  }
  EXPECT_FLOAT_EQ(cam.distanceToReference.z, standard) << "a double tap resets the zoom";
  EXPECT_FLOAT_EQ(cam.extraShift.y, 0.0f);
}

TEST_F(HudOnLevel, GhostOfAFailedShotShowsOnlyAfterTheFailure) {
  TrajectoryProjector* preview = hud->trajectoryProjector.get();
  TrajectoryProjectorSimple* ghost = hud->trajectoryProjectorSimple.get();
  ASSERT_TRUE(preview && ghost);
  world.RunFrames(2);
  EXPECT_TRUE(preview->isShown()) << "the path of the start shot is shown at set-up";
  EXPECT_FALSE(ghost->isShown()) << "no ghost before any kick";

  // Scripted play loads the level afresh: find the controller and the HUD again after it.
  auto refresh = [&] {
    gm = GameManagement::FindInScene();
    ASSERT_NE(gm, nullptr);
    hud = gm->hud.get();
    ASSERT_NE(hud, nullptr);
    // Only the ghost is looked up again; the preview is not used after the level has been
    // reloaded.
    ghost = hud->trajectoryProjectorSimple.get();
    ASSERT_NE(ghost, nullptr);
  };
  std::ostringstream out;
  ASSERT_EQ(RunScriptedPlay(world.runtime(), "meadow_1", "170:40", out), 0) << out.str();  // over the left border
  refresh();
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  world.RunFrames(1);
  // The ghost checks mean something only if the shot really failed, so that is asserted first.
  ASSERT_TRUE(gm->lastShotFailed) << out.str();
  EXPECT_TRUE(ghost->isShown()) << "the failed shot's path comes back as a ghost";
  // More than three points means a real path was drawn, not just a visible but nearly empty line.
  EXPECT_GT(ghost->lineRenderer->positionCount(), 3);

  // A shot that does not fail clears the ghost for the next one (both shots in one level run).
  ASSERT_EQ(RunScriptedPlay(world.runtime(), "meadow_1", "170:40,45:20", out), 0) << out.str();
  refresh();
  // Also stops on a goal, so that an unexpected one is reported by the assertion below and not as
  // a wait that ran out.
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust || gm->achievedGoal; }));
  world.RunFrames(1);
  ASSERT_FALSE(gm->achievedGoal) << "a short shot that lands in play";
  EXPECT_FALSE(gm->lastShotFailed) << out.str();
  EXPECT_FALSE(ghost->isShown());
  // The stored path must be emptied too, not merely switched off.
  EXPECT_EQ(ghost->positionsCount, 0);
}

}  // namespace
}  // namespace kickabout::test
