/*
 * Keeps a flag beside most play-screen elements and dialogs, so their state can be asked for even
 * when the scene object is not wired. Awake fills in missing references, Start hides the dialogs
 * and result elements, and the camera gestures are registered once the active level is known.
 * Those gestures act directly on the game controller and its camera, while the Show and Hide
 * methods change the elements. The scoreboard and the tutorial hints depend on each other: hints
 * are put away while the board is open and return from two remembered flags when it closes.
 */
#include "presentation/hud/Hud.h"

#include "game/ball/Ball.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/PlayInput.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PanGestureRecognizer.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "game/ball/BallSkin.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/aiming/TrajectoryProjectorSimple.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/BallSkinButton.h"
#include "presentation/hud/GlitterManager.h"
#include "presentation/hud/InfoPanel.h"
#include "game/striker/TouchArea.h"
#include "presentation/scoreboard/PanelBadResult.h"
#include "presentation/scoreboard/PanelEndGame.h"
#include "presentation/scoreboard/PanelMessage.h"
#include "presentation/scoreboard/PanelRate.h"
#include "presentation/scoreboard/PanelVideoForBalls.h"
#include "presentation/scoreboard/Scoreboard.h"

namespace kickabout {

// The field names are not always the member names: "touchAreaRects" binds touchAreas, "touchAreas"
// binds screenTouchAreas, and "panelRate" binds panelRateDialog, because panelRate is the dialog's
// shown flag.
void Hud::Describe(platform::TypeBuilder<Hud>& t) {
  t.Field("imageTrajectoryRefPoint", &Hud::imageTrajectoryRefPoint)
      .Field("buttonZoomIn", &Hud::buttonZoomIn)
      .Field("panelBadResult", &Hud::panelBadResult)
      .Field("panelVideoForBalls", &Hud::panelVideoForBalls)
      .Field("panelRestartLevel", &Hud::panelRestartLevel)
      .Field("panelEndGame", &Hud::panelEndGame)
      .Field("panelRate", &Hud::panelRateDialog)
      .Field("panelMessage", &Hud::panelMessage)
      .Field("touchAreaRects", &Hud::touchAreas)
      .Field("touchAreas", &Hud::screenTouchAreas)
      .Field("buttonShootLeft", &Hud::buttonShootLeft)
      .Field("buttonShootRight", &Hud::buttonShootRight)
      .Field("activeShootButton", &Hud::activeShootButton)
      .Field("buttonQuit", &Hud::buttonQuit)
      .Field("buttonScoreboard", &Hud::buttonScoreboard)
      .Field("buttonRestart", &Hud::buttonRestart)
      .Field("buttonNextLevel", &Hud::buttonNextLevel)
      .Field("buttonToMenu", &Hud::buttonToMenu)
      .Field("buttonFinalResult", &Hud::buttonFinalResult)
      .Field("ballPanel", &Hud::ballPanel)
      .Field("tutorialFinger", &Hud::tutorialFinger)
      .Field("tutorialTwoFinger", &Hud::tutorialTwoFinger)
      .Field("infoPanel", &Hud::infoPanel)
      .Field("scoreboard", &Hud::scoreboard)
      .Field("gameManagment", &Hud::gameManagment)
      .Field("imageGoal", &Hud::imageGoal)
      .Field("imageGoalInOne", &Hud::imageGoalInOne)
      .Field("labelInfo", &Hud::labelInfo)
      .Field("glitterManager", &Hud::glitterManager)
      .Field("labelMessage", &Hud::labelMessage)
      .Field("labelBadResult", &Hud::labelBadResult)
      .Field("trajectoryProjector", &Hud::trajectoryProjector)
      .Field("trajectoryProjectorSimple", &Hud::trajectoryProjectorSimple)
      .Field("speedometer", &Hud::speedometer);
}

// The flag is set even without an element, so the logic that reads the flags does not depend on
// how the scene is wired.
void Hud::SetShown(ObjectRef& element, bool& flag, bool show) {
  flag = show;
  if (element) element->SetActive(show);
}

// An element that is active itself but sits under an inactive parent counts as not visible.
bool Hud::IsVisible(const ObjectRef& element) { return element && element->activeInHierarchy(); }

// References already set are kept; the searches fill only the gaps.
void Hud::Awake() {
  if (!gameManagment) gameManagment = platform::FindObjectOfType<GameManagement>();
  if (!scoreboard) scoreboard = GetComponentInChildren<Scoreboard>(true);
  if (!infoPanel) infoPanel = GetComponentInChildren<InfoPanel>(true);
  if (!glitterManager) glitterManager = GetComponentInChildren<GlitterManager>(true);
  if (!trajectoryProjector) trajectoryProjector = platform::FindObjectOfType<TrajectoryProjector>(true);
  if (!trajectoryProjectorSimple)
    trajectoryProjectorSimple = platform::FindObjectOfType<TrajectoryProjectorSimple>(true);
  // The right-hand button is preferred, the left one is used when there is no right one. This must
  // come before the speedometer lookup, which depends on whether a shoot button was found.
  if (!activeShootButton) activeShootButton = buttonShootRight ? buttonShootRight : buttonShootLeft;
  // With a shoot button present, GetSpeedometer looks below that button first, so no search over
  // the whole HUD is made here.
  if (!speedometer && !activeShootButton) speedometer = GetComponentInChildren<Speedometer>(true);
  // Start does not set the zoom button, so its flag is taken from the state the scene gives it.
  if (buttonZoomIn) zoomButtonShown = buttonZoomIn->activeSelf();
  ballSkinButtons.clear();
  for (BallSkinButton* b : gameObject().GetComponentsInChildren<BallSkinButton>(true)) ballSkinButtons.emplace_back(b);
}

// Closing the scoreboard here also turns the shoot button on and sets the tutorial hints from
// their remembered flags, as any other closing does.
void Hud::Start() {
  ShowDialogBadResult(false, 0, 0);
  ShowTrajectoryRefPoint(false);
  // A negative time means that no burst is running; zero or more is the burst's age in seconds.
  timeGlitter = -1.0f;
  ShowInfo(false, "", false);
  ShowScoreboard(false, false, 0);
  ShowButtonNextLevel(false);
  ShowButtonToMenu(false);
  ShowButtonToFinalResult(false);
  ShowDialogEndGame(false);
  ShowPanelRate(false);
  ShowDialogMessage(false, "");
  ShowDialogVideoForBalls(false);
  ShowDialogRestartLevel(false);
  ShowButtonQuit(false);
  HideGoal();
  if (scoreboard) scoreboard->Initialize();
  CreateGestures();
  std::shared_ptr<CourseDefinition> course;
  if (gameManagment) course = gameManagment->GetCourseDefinition();
  if (labelInfo && course) labelInfo->color = course->infoTextColor;
  GameProfile* profile = GameProfile::Instance();
  SetShown(ballPanel, ballPanelShown, profile && profile->IsBallSelectionEnabled());
  ActivateTouchAreasForShootButton();
}

void Hud::Update() {
  if (!gesturesChecked_) CreateGestures();
  if (timeGlitter >= 0.0f) {
    timeGlitter += platform::Time::deltaTime();
    // Only the emission ends here; pieces already thrown fall on and hide themselves.
    if (timeGlitter > GLITTER_DURATION) {
      timeGlitter = -1.0f;
      if (glitterManager) glitterManager->isEmitting = false;
    }
  }
}

void Hud::OnDestroy() { RemoveGestures(); }

// ---------------------------------------------------------------- gestures

void Hud::CreateGestures() {
  // The level may not be known yet when the HUD starts (start order); try again next frame.
  Level* level = gameManagment ? gameManagment->activeLevel() : nullptr;
  if (!level) return;
  // Set before the remaining exits, so a level with zoom disabled or an absent input system is not
  // asked about again in every Update.
  gesturesChecked_ = true;
  if (level->zoomDisabled) return;
  platform::InputSystem* input = PlayInput::System();
  if (!input) return;

  panGesture = std::make_shared<platform::PanGestureRecognizer>();
  // Two fingers are required so that a one-finger drag is not taken for a camera pan.
  panGesture->minimumTouchCount = 2;
  panGesture->allowSimultaneousWithAll = true;
  // The callbacks hold this reference instead of a bare this pointer and test it on each call,
  // because the input system is handed the recognizers as well.
  platform::Ref<Hud> self(this);
  panGesture->onStateUpdated = [self](platform::GestureRecognizer& g) {
    Hud* hud = self.get();
    if (!hud || !hud->gameManagment) return;
    GameManagement& gm = *hud->gameManagment;
    GameCamera* cam = gm.gameCamera.get();
    auto& pan = static_cast<platform::PanGestureRecognizer&>(g);
    // The start of a two-finger pan ends the angle adjustment, so the same touch does not move
    // both the aim and the camera.
    if (g.state() == platform::GestureState::Began) {
      gm.EndAdjustAngle();
      if (cam) cam->neutralizeZoomAndShift = false;
    } else if (g.state() == platform::GestureState::Executing && cam) {
      // Dividing by the zoom factor turns pixels into camera shift, and the minus sign moves the
      // camera against the fingers. With k at 100, a drag of 50 pixels to the right shifts by
      // -0.5. A zoom factor of zero would divide by zero, so it is skipped.
      const float k = cam->GetZoomFactor() * PAN_PIXELS_PER_UNIT;
      if (k > 0.0f) cam->AddExtraShift(-pan.delta().x / k, -pan.delta().y / k);
    }
  };

  scaleGesture = std::make_shared<platform::ScaleGestureRecognizer>();
  scaleGesture->thresholdUnits = 0.15f;
  scaleGesture->allowSimultaneousWithAll = true;
  scaleGesture->onStateUpdated = [self](platform::GestureRecognizer& g) {
    Hud* hud = self.get();
    if (!hud || !hud->gameManagment) return;
    GameManagement& gm = *hud->gameManagment;
    auto& pinch = static_cast<platform::ScaleGestureRecognizer&>(g);
    // While the pinch runs its multiplier is mirrored around 1: 1.1 scales the reference distance
    // by 0.9, and 0.8 scales it by 1.2.
    if (g.state() == platform::GestureState::Began) {
      gm.ZoomStarted();
    } else if (g.state() == platform::GestureState::Executing && gm.gameCamera) {
      // Spreading the fingers (multiplier above 1) brings the camera closer.
      gm.gameCamera->MultiplyReferenceZ(2.0f - pinch.scaleMultiplier());
    }
  };

  doubleTapGesture = std::make_shared<platform::TapGestureRecognizer>();
  doubleTapGesture->numberOfTapsRequired = 2;
  // Acts only when the double tap has ended, and undoes both camera gestures together: the pinch's
  // distance and the pan's shift.
  doubleTapGesture->onStateUpdated = [self](platform::GestureRecognizer& g) {
    Hud* hud = self.get();
    if (!hud || !hud->gameManagment || g.state() != platform::GestureState::Ended) return;
    if (GameCamera* cam = hud->gameManagment->gameCamera.get()) {
      cam->ResetReferenceZ();
      cam->ResetExtraShift();
    }
  };
  input->AddGesture(panGesture);
  input->AddGesture(scaleGesture);
  input->AddGesture(doubleTapGesture);
}

// The recognizers are released even if the input system is already gone. gesturesChecked_ stays
// set, so Update does not create them again.
void Hud::RemoveGestures() {
  platform::InputSystem* input = PlayInput::System();
  // The casts give the three recognizers one common pointer type for the list. The raw pointers
  // stay valid because the owning pointers are reset only after the loop.
  for (platform::GestureRecognizer* g :
       {static_cast<platform::GestureRecognizer*>(panGesture.get()),
        static_cast<platform::GestureRecognizer*>(scaleGesture.get()),
        static_cast<platform::GestureRecognizer*>(doubleTapGesture.get())})
    if (g && input) input->RemoveGesture(g);
  panGesture.reset();
  scaleGesture.reset();
  doubleTapGesture.reset();
}

// ---------------------------------------------------------------- game elements

void Hud::ShowGameElements(int shotNr, bool ballSelectionEnabled) {
  gameElementsShown = true;
  SetShown(ballPanel, ballPanelShown, ballSelectionEnabled);
  if (infoPanel) infoPanel->gameObject().SetActive(true);
  infoPanelShown = true;
  SetShown(buttonScoreboard, scoreboardButtonShown, true);
  // Restart is offered from shot number 3 onwards.
  SetShown(buttonRestart, restartButtonShown, shotNr > 2);
  if (activeShootButton) activeShootButton->SetActive(true);
  shootButtonShown = true;
}

void Hud::HideGameElements() {
  gameElementsShown = false;
  SetShown(ballPanel, ballPanelShown, false);
  if (infoPanel) infoPanel->gameObject().SetActive(false);
  infoPanelShown = false;
  SetShown(buttonScoreboard, scoreboardButtonShown, false);
  SetShown(buttonRestart, restartButtonShown, false);
  SetShown(buttonZoomIn, zoomButtonShown, false);
  // Goes through ShowButtonShoot, which switches off both the left and the right button, not just
  // the active one.
  ShowButtonShoot(false);
}

void Hud::ShowMenu() {
  SetShown(ballPanel, ballPanelShown, false);
  SetShown(buttonScoreboard, scoreboardButtonShown, false);
  SetShown(buttonRestart, restartButtonShown, false);
  SetShown(buttonZoomIn, zoomButtonShown, false);
  ShowButtonShoot(false);
  // Passes the stored numbers back in, since ShowDialogBadResult overwrites them even when it
  // hides the dialog.
  ShowDialogBadResult(false, badResultShots, badResultPar);
}

// Both buttons go off first, so at most one is on afterwards, whichever side was active before.
void Hud::ShowButtonShoot(bool show) {
  if (buttonShootLeft) buttonShootLeft->SetActive(false);
  if (buttonShootRight) buttonShootRight->SetActive(false);
  if (show && activeShootButton) activeShootButton->SetActive(true);
  shootButtonShown = show;
}

// Swaps the active button and hands its visibility on to the new one, so changing sides does not
// reveal a hidden button. A position that is neither left nor right, or a side without a button,
// keeps the current one.
void Hud::ActivateShootButton(ShootButtonPosition position) {
  ObjectRef next;
  if (position == ShootButtonPosition::Left) next = buttonShootLeft;
  else if (position == ShootButtonPosition::Right) next = buttonShootRight;
  if (next && next.get() != activeShootButton.get()) {
    // Read before the old button is switched off; without an old button the flag stands in for it.
    const bool wasShown = activeShootButton ? activeShootButton->activeSelf() : shootButtonShown;
    if (activeShootButton) activeShootButton->SetActive(false);
    activeShootButton = next;
    activeShootButton->SetActive(wasShown);
  }
  ActivateTouchAreasForShootButton();
}

// Leaves on only the areas linked to the active shoot button. Areas without a TouchArea marker or
// without a linked button keep the state they have.
void Hud::ActivateTouchAreasForShootButton() {
  for (auto& area : touchAreas) {
    if (!area) continue;
    TouchArea* marker = area->GetComponent<TouchArea>();
    if (!marker || !marker->connectedShootButton) continue;
    area->gameObject().SetActive(marker->connectedShootButton.get() == activeShootButton.get());
  }
}

// Tries the sources in a fixed order: area rectangles in the scene, then the screen fractions in
// screenTouchAreas, then the whole screen. As soon as one area rectangle exists the later sources
// are ignored, even if that area is inactive, so switching areas off really does block touches.
bool Hud::TouchAreaContainsPoint(platform::Vector2 screenPoint) const {
  bool anyArea = false;
  for (const auto& area : touchAreas) {
    if (!area) continue;
    anyArea = true;
    if (!area->gameObject().activeInHierarchy()) continue;
    if (area->ContainsScreenPoint(screenPoint)) return true;
  }
  if (anyArea) return false;
  if (!screenTouchAreas.empty()) {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // Guards the division below. On a 1920 x 1080 screen the point (480, 270) is tested as (0.25,
    // 0.25).
    if (w <= 0 || h <= 0) return false;
    for (const auto& r : screenTouchAreas)
      if (r.Contains({screenPoint.x / w, screenPoint.y / h})) return true;
    return false;
  }
  // A level without any touch area would be unplayable by touch: aiming may start anywhere.
  return true;
}

// The gauge below the active shoot button wins, so the answer can change after
// ActivateShootButton; the speedometer field is the fallback.
Speedometer* Hud::GetSpeedometer() const {
  if (activeShootButton)
    if (Speedometer* s = activeShootButton->GetComponentInChildren<Speedometer>(true)) return s;
  return speedometer.get();
}

void Hud::ShowShots(int shotNr, int par) {
  shotsShown = shotNr;
  parShown = par;
  if (infoPanel) infoPanel->ShowShots(shotNr, par);
}

void Hud::ShowWind(int wind) {
  windShown = wind;
  if (infoPanel) infoPanel->ShowWind(wind);
}

void Hud::ShowInfo(bool show, const std::string& info, bool glitter) {
  infoShown = show;
  infoText = info;
  if (labelInfo) {
    labelInfo->SetText(info);
    labelInfo->gameObject().SetActive(show);
  }
  // Restarts the clock, so a second burst gets its full duration. Passing false does not stop a
  // burst that is already running.
  if (glitter) {
    timeGlitter = 0.0f;
    if (glitterManager) glitterManager->isEmitting = true;
  }
}

// Takes a screen point and remembers it even without a marker. If it cannot be converted, the
// marker keeps its last place but still follows show.
void Hud::ShowTrajectoryRefPoint(bool show, platform::Vector3 position) {
  trajectoryRefPoint = position;
  if (imageTrajectoryRefPoint) {
    // The marker sits under a full-screen parent with centred anchors: its anchored position is
    // the point in the parent's local space.
    if (auto* parent = imageTrajectoryRefPoint->transform().parent())
      if (auto* parentRect = parent->gameObject().GetComponent<platform::RectTransform>()) {
        platform::Vector2 local;
        if (parentRect->ScreenPointToLocalPoint({position.x, position.y}, local))
          imageTrajectoryRefPoint->SetAnchoredPosition(local);
      }
  }
  ShowTrajectoryRefPoint(show);
}

void Hud::ShowTrajectoryRefPoint(bool show) {
  trajectoryRefPointShown = show;
  if (imageTrajectoryRefPoint) imageTrajectoryRefPoint->gameObject().SetActive(show);
}

// Sets both images on each call, so the two goal pictures are not shown together.
void Hud::ShowGoal(bool inOne) {
  SetShown(imageGoalInOne, goalInOneShown, inOne);
  SetShown(imageGoal, goalShown, !inOne);
}

void Hud::HideGoal() {
  SetShown(imageGoal, goalShown, false);
  SetShown(imageGoalInOne, goalInOneShown, false);
}

// ---------------------------------------------------------------- scoreboard and dialogs

void Hud::ShowScoreboard(bool show, bool forceHideButtons, int shotCount) {
  // Remembered only when the scoreboard opens: a second open would otherwise remember the
  // hints it hid itself and lose them for good.
  if (show && !IsScoreboardActive()) {
    tutorialFingerActiveOnShowScoreboard = IsVisible(tutorialFinger);
    tutorialTwoFingerActiveOnShowScoreboard = IsVisible(tutorialTwoFinger);
  }
  if (show) {
    if (tutorialFinger) tutorialFinger->SetActive(false);
    if (tutorialTwoFinger) tutorialTwoFinger->SetActive(false);
  } else {
    if (tutorialFinger) tutorialFinger->SetActive(tutorialFingerActiveOnShowScoreboard);
    if (tutorialTwoFinger) tutorialTwoFinger->SetActive(tutorialTwoFingerActiveOnShowScoreboard);
  }
  // Quit and next level appear only with an open board whose buttons are not suppressed. This runs
  // before the exits below, so calling again with the board open can still change the buttons.
  ShowButtonQuit(show && !forceHideButtons);
  ShowButtonNextLevel(show && !forceHideButtons);
  // The shoot button is the board's opposite: opening hides it and closing brings it back.
  ShowButtonShoot(!show);
  if (!scoreboard) return;
  // An open board is not filled again; closing always goes through to Show.
  if (show && IsScoreboardActive()) return;
  std::shared_ptr<CourseDefinition> course;
  if (gameManagment) course = gameManagment->GetCourseDefinition();
  // Stars are loaded from storage only when opening with a known course; otherwise the board
  // receives 0.
  int overall = 0;
  if (show && course)
    if (auto* storage = platform::FindObjectOfType<StorageManager>()) overall = storage->LoadOverallStarsEx(*course);
  scoreboard->Show(course.get(), show, overall, shotCount);
  // The scoreboard may sit on the HUD's own object, and deactivating that would switch off the
  // whole HUD.
  if (&scoreboard->gameObject() != &gameObject()) scoreboard->gameObject().SetActive(show);
}

// Needs the board's own flag as well as an active object, because a board on the HUD's object
// stays active while closed.
bool Hud::IsScoreboardActive() const {
  return scoreboard && scoreboard->isShown && scoreboard->gameObject().activeInHierarchy();
}

void Hud::ShowFinalResult(int stars, int shots, bool newRecord) {
  if (panelEndGame)
    if (auto* panel = panelEndGame->GetComponent<PanelEndGame>()) {
      std::shared_ptr<CourseDefinition> course;
      if (gameManagment) course = gameManagment->GetCourseDefinition();
      panel->SetInfo(course.get(), shots, stars, newRecord);
    }
  // Closed directly and not through ShowScoreboard, which would bring back the tutorial hints and
  // the shoot button.
  if (scoreboard) {
    scoreboard->Show(nullptr, false, 0, 0);
    if (&scoreboard->gameObject() != &gameObject()) scoreboard->gameObject().SetActive(false);
  }
  ShowButtonToFinalResult(false);
  ShowButtonToMenu(true);
  finalStars = stars;
  finalShots = shots;
  finalNewRecord = newRecord;
  ShowDialogEndGame(true);
  HideGoal();
  ShowButtonShoot(false);
  platform::Log::Info("Hud: final result: " + std::to_string(stars) + " stars, " + std::to_string(shots) +
                      " shots" + (newRecord ? ", new record" : ""));
}

// The text is written on hiding too. The panel component is preferred, and the plain label is used
// only when there is none.
void Hud::ShowDialogBadResult(bool show, int shots, int par) {
  badResultShots = shots;
  badResultPar = par;
  SetShown(panelBadResult, dialogBadResult, show);
  PanelBadResult* panel = panelBadResult ? panelBadResult->GetComponent<PanelBadResult>() : nullptr;
  if (panel)
    panel->SetInfo(shots, par);
  else if (labelBadResult)
    labelBadResult->SetText(PanelBadResult::InfoText(shots, par));
}

void Hud::ShowDialogVideoForBalls(bool show, BallSkin* ballSkin) {
  SetShown(panelVideoForBalls, dialogVideoForBalls, show);
  // Closing without a skin keeps the last one, so VideoForBallsSkin can still name it afterwards.
  if (!ballSkin) return;
  videoForBallsSkin_ = ballSkin;
  if (panelVideoForBalls)
    if (auto* panel = panelVideoForBalls->GetComponent<PanelVideoForBalls>()) panel->SetInfo(ballSkin);
}

// The panel's own skin takes precedence, even when it is null; the remembered skin serves only a
// HUD without that panel component.
BallSkin* Hud::VideoForBallsSkin() const {
  if (panelVideoForBalls)
    if (auto* panel = panelVideoForBalls->GetComponent<PanelVideoForBalls>()) return panel->ballSkin.get();
  return videoForBallsSkin_.get();
}

// Kept here and copied to the panel, so the choice is also held when no rate panel is wired.
void Hud::SetPanelRateShowScoreboardAfterClose(bool value) {
  panelRateShowScoreboardAfterClose = value;
  if (panelRateDialog)
    if (auto* panel = panelRateDialog->GetComponent<PanelRate>()) panel->showScoreboardAfterClose = value;
}

void Hud::ShowDialogMessage(bool show, const std::string& message) {
  SetShown(panelMessage, dialogMessage, show);
  // An empty message leaves the previous text in place, so the dialog can be closed with ""
  // without wiping it.
  if (!message.empty()) {
    messageText = message;
    PanelMessage* panel = panelMessage ? panelMessage->GetComponent<PanelMessage>() : nullptr;
    if (panel)
      panel->SetInfo(message);
    else if (labelMessage)
      labelMessage->SetText(message);
  }
}

// Reads the flags and not the scene objects, so a dialog counts as open even if its panel is
// missing. The scoreboard is not a dialog here.
bool Hud::IsDialogOpen() const {
  return dialogBadResult || dialogEndGame || dialogVideoForBalls || dialogMessage || dialogRestartLevel ||
         panelRate;
}

void Hud::ShowAimHint(bool show, platform::Vector3 screenPoint) {
  aimHintShown = show;
  if (!tutorialFinger) return;
  // The hint is moved even under an open scoreboard, so it is already in place when the board
  // closes. A failed conversion leaves it where it was.
  if (show)
    if (auto* hint = tutorialFinger->GetComponent<platform::RectTransform>())
      if (auto* parent = hint->transform().parent())
        if (auto* parentRect = parent->gameObject().GetComponent<platform::RectTransform>()) {
          platform::Vector2 local;
          if (parentRect->ScreenPointToLocalPoint({screenPoint.x, screenPoint.y}, local))
            hint->SetAnchoredPosition(local);
        }
  // A hint asked for while the scoreboard covers the field comes back when it closes.
  if (IsScoreboardActive())
    tutorialFingerActiveOnShowScoreboard = show;
  else
    tutorialFinger->SetActive(show);
}

// Follows the same rule as ShowAimHint: under an open scoreboard only the remembered flag changes,
// and closing the board applies it.
void Hud::ShowZoomHint(bool show) {
  zoomHintShown = show;
  if (!tutorialTwoFinger) return;
  if (IsScoreboardActive())
    tutorialTwoFingerActiveOnShowScoreboard = show;
  else
    tutorialTwoFinger->SetActive(show);
}

// Refreshes all the buttons gathered in Awake; a button added to the HUD later is not in that
// list.
void Hud::UpdateSkinsCount(const Ball& ball) {
  for (auto& button : ballSkinButtons)
    if (button)
      button->ShowCount(ball.IsBallSkinUnlimited(button->skinType), ball.GetCountForSkin(button->skinType));
}

}  // namespace kickabout
