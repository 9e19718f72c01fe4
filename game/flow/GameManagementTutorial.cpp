// The tutorial share of the level controller: the aim and zoom hints, the tutorial cards at
// level start, after the first aim and when the ball rests in a marked area.
#include <algorithm>

#include "game/ball/Ball.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/StorageManager.h"
#include "game/tutorial/DynamicTutorial.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/Hud.h"
#include "presentation/tutorial/Tutorial.h"

namespace kickabout {

using platform::Vector3;

bool GameManagement::TutorialShowing() const { return tutorial && tutorial->IsActive(); }

bool GameManagement::IsTutorialCompleted(const std::string& id) const {
  return std::find(completedTutorials.begin(), completedTutorials.end(), id) != completedTutorials.end();
}

// Both conditions must hold: zooming alone or panning alone does not count. Without a camera the
// answer is false, so the zoom hint can then end only through a kick.
bool GameManagement::HasZoomedAndPositionShifted() const {
  if (!gameCamera) return false;
  const Vector3 shift = gameCamera->extraShift;
  return !gameCamera->HasStandardZoom() && (shift.x != 0.0f || shift.y != 0.0f || shift.z != 0.0f);
}

// ---------------------------------------------------------------- aim hint

void GameManagement::HandleAimTutorial() {
  // The comparison is strict, so a strength exactly at the required value does not yet count.
  const bool strongEnough = strength > aimTutorialRequiredShotStrength;
  // Each call advances by at most one state, so the work of a state runs on the call after the one
  // that chose it. Hide is the only way to Idle.
  switch (aimTutorialState) {
    case AimTutorialState::Init:
      // A hint that is not needed still goes through Hide instead of straight to Idle, because
      // Hide is the state that brings up the shoot button.
      if (strongEnough || storageManager->GetTutorialAimCompleted()) {
        aimTutorialState = AimTutorialState::Hide;
      } else {
        timeBeforeAimTutorial = kTutorialHintDelay;
        aimTutorialState = AimTutorialState::Countdown;
      }
      break;
    case AimTutorialState::Countdown:
      timeBeforeAimTutorial -= platform::Time::deltaTime();
      if (timeBeforeAimTutorial <= 0.0f) aimTutorialState = AimTutorialState::Start;
      // Tested after the timer so that it overrides Start: a player who aims strongly enough in
      // the very frame the delay runs out never sees the hint.
      if (strongEnough) aimTutorialState = AimTutorialState::Hide;
      break;
    case AimTutorialState::Start: {
      // Stays zero when no camera component is found; the hint is shown all the same. The position
      // is worked out once, on passing through Start.
      Vector3 screen{};
      if (auto* cam = gameCamera ? gameCamera->GetComponent<platform::Camera>() : nullptr)
        screen = cam->WorldToScreenPoint(ball->transform().position() + Vector3{kAimHintOffsetX, kAimHintOffsetY, 0});
      hud->ShowAimHint(true, screen);
      aimTutorialState = AimTutorialState::Show;
      break;
    }
    case AimTutorialState::Show:
      if (strongEnough) aimTutorialState = AimTutorialState::Hide;
      break;
    case AimTutorialState::Hide:
      hud->ShowAimHint(false);
      hud->ShowButtonShoot(true);
      storageManager->SetTutorialAimCompleted();
      aimTutorialState = AimTutorialState::Idle;
      break;
    case AimTutorialState::Idle: break;
  }
}

// ---------------------------------------------------------------- zoom hint

void GameManagement::HandleZoomTutorial() {
  // Starting a kick also ends the hint, even if the player never zoomed.
  const bool done = HasZoomedAndPositionShifted() || gameState == GameState::StartKick;
  switch (zoomTutorialState) {
    case ZoomTutorialState::Init:
      // hasOnceZoomed matters only here; once the countdown runs, only the camera's current state
      // or a kick finishes the hint.
      if (done || hasOnceZoomed || storageManager->GetTutorialZoomCompleted()) {
        zoomTutorialState = ZoomTutorialState::Hide;
      } else {
        timeBeforeZoomTutorial = kTutorialHintDelay;
        zoomTutorialState = ZoomTutorialState::Countdown;
      }
      break;
    case ZoomTutorialState::Countdown:
      // With 0.1 s frames the 0.25 s delay goes 0.15, 0.05, -0.05: the third countdown call
      // selects Start and the following call shows the hint.
      timeBeforeZoomTutorial -= platform::Time::deltaTime();
      if (timeBeforeZoomTutorial <= 0.0f) zoomTutorialState = ZoomTutorialState::Start;
      if (done) zoomTutorialState = ZoomTutorialState::Hide;
      break;
    case ZoomTutorialState::Start:
      hud->ShowZoomHint(true);
      zoomTutorialState = ZoomTutorialState::Show;
      break;
    case ZoomTutorialState::Show:
      if (done) zoomTutorialState = ZoomTutorialState::Hide;
      break;
    case ZoomTutorialState::Hide:
      hud->ShowZoomHint(false);
      // Stored however Hide was reached, so a kick without any zooming also marks the hint as
      // completed.
      storageManager->SetTutorialZoomCompleted();
      zoomTutorialState = ZoomTutorialState::Idle;
      break;
    case ZoomTutorialState::Idle: break;
  }
}

// ---------------------------------------------------------------- cards

void GameManagement::HandleStartTutorials() {
  // Opens at most one card per call. With cards A and B, the first call shows A, the call from
  // OnTutorialOk shows B, and a call after B is closed finds nothing left and sets the flag.
  if (allStartTutorialsShown) return;
  Level* level = activeLevel();
  if (!level || level->tutorialsOnStart.empty()) {
    allStartTutorialsShown = true;
    return;
  }
  if (TutorialShowing()) return;
  // While a first-aim card is still pending the button is not shown here; ShowTutorial shows it
  // together with that card.
  if (level->tutorialOnFirstAim.empty() || IsTutorialCompleted(level->tutorialOnFirstAim)) hud->ShowButtonShoot(true);
  for (const std::string& id : level->tutorialsOnStart)
    if (!IsTutorialCompleted(id)) {
      // ShowTutorial returns nothing, so growth of the list is the sign that the card opened. This
      // works only because true is passed for addToCompleted.
      const std::size_t before = completedTutorials.size();
      ShowTutorial(id, true);
      // A card id the panel does not carry would be asked for every frame: count it as done.
      if (completedTutorials.size() == before) {
        platform::Log::Warning("GameManagement: no tutorial card for '" + id + "'; skipped");
        completedTutorials.push_back(id);
      }
      return;
    }
  allStartTutorialsShown = true;
}

void GameManagement::ShowTutorial(const std::string& tutorialID, bool addToCompleted) {
  // When the panel is missing or refuses the id, nothing changes: no sound, no completed entry,
  // and the info text stays as it was.
  if (!tutorial || !tutorial->ShowTutorial(tutorialID)) return;
  PlaySound(Sounds::PopUp, 1, 1);
  // Must be read before the info is hidden, since OnTutorialOk relies on it to decide whether to
  // bring the info back.
  infoActiveBeforeTutorial = hud->infoShown;
  hud->ShowInfo(false, hud->infoText, false);
  if (addToCompleted) completedTutorials.push_back(tutorialID);
  Level* level = activeLevel();
  if (level && tutorialID == level->tutorialOnFirstAim) hud->ShowButtonShoot(true);
}

void GameManagement::OnTutorialOk() {
  // The card has to be closed before HandleStartTutorials runs, as that returns early while a card
  // is showing.
  if (tutorial) tutorial->CloseTutorial();
  // Restored before the next card is requested, so that ShowTutorial again records the info as
  // active and the last OK still brings it back.
  if (infoActiveBeforeTutorial) hud->ShowInfo(true, hud->infoText, false);
  Click();
  HandleStartTutorials();
}

void GameManagement::HandleShootTutorial() {
  Level* level = activeLevel();
  if (!level || level->tutorialOnFirstAim.empty() || IsTutorialCompleted(level->tutorialOnFirstAim)) return;
  GameProfile* profile = GameProfile::Instance();
  const bool simple = profile && profile->controlMethod == ControlMethod::Simple;
  // In the Simple scheme any change of angle since the touch began counts as aiming; otherwise the
  // strength must exceed the aim hint's threshold. A touch that fails the test records nothing, so
  // the next one can try again.
  const bool aimed = simple ? angle != shootAngleAtTouchStart : strength > aimTutorialRequiredShotStrength;
  if (aimed) ShowTutorial(level->tutorialOnFirstAim, true);
}

// ---------------------------------------------------------------- marked areas

bool GameManagement::OfferDynamicTutorial() {
  GameProfile* profile = GameProfile::Instance();
  // Without a profile, ball selection counts as not allowed.
  const bool selection = profile && profile->allowBallSelection;
  for (auto& ref : dynamicTutorials) {
    DynamicTutorial* area = ref.get();
    // Completion is tracked by card id, so areas sharing an id are credited once between them.
    if (!area || IsTutorialCompleted(area->tutorialID)) continue;
    // Skipped without being marked as completed, so the area stays available.
    if (area->needsBallSelection && !selection) continue;
    if (!area->ContainsBall()) continue;
    if (area->skinToCredit != BallSkinType::None && ball) {
      ball->CreditSkin(area->skinToCredit, area->skinCountToCredit);
      // The credited type is also remembered as the choice for the next shot.
      skinToSelectAfterTutorial = area->skinToCredit;
      hud->UpdateSkinsCount(*ball);
    }
    ShowTutorial(area->tutorialID, true);
    // An area whose card is missing still counts once, or it would credit at every rest.
    if (!IsTutorialCompleted(area->tutorialID)) completedTutorials.push_back(area->tutorialID);
    // One area per call: if the ball lies in two overlapping areas, the second has to wait for a
    // later call.
    return true;
  }
  return false;
}

}  // namespace kickabout
