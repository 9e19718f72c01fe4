/*
 * Runs one level as a state machine, from aiming through the kick and the flight to the result and
 * the way to the next level. Update handles tutorials and buttons first, then reads the touch, and
 * finally lets StepState do the work of the current state. Some states end only through a call
 * from elsewhere, such as the striker's hit, the end of a camera move or a button. A shot that
 * fails or comes to rest leads back to ResetShot, where PrepareShot counts the next one. A goal
 * leads through SaveResult to the rating prompt or the scoreboard, and an interstitial may follow.
 * Angles are in degrees, with 0 to the right and 90 straight up.
 */
#include "game/flow/GameManagement.h"

#include "platform/core/GameObject.h"
#include "ui/input/GameEngineInput.h"
#include "ui/localization/GameEngineLocalization.h"

#include <cmath>
#include <type_traits>

#include "framework/core/GameEngine.h"
#include "game/ball/Ball.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameEngineAdsPort.h"
#include "game/flow/PlayInput.h"
#include "game/flow/Striker.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "game/tutorial/DynamicTutorial.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "game/ball/BallSkin.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/aiming/TrajectoryProjectorSimple.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/ShootButtonPosition.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "presentation/tutorial/Tutorial.h"

namespace kickabout {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kLockFreeDistance = 1.6f;
constexpr float kLockPushSpeed = 1.5f;      // units per second along x
constexpr float kLockTurnSpeed = 120.0f;    // degrees per second about z
constexpr float kOutOfBoundsWhistle = 1.0f;  // seconds
// Must stay above kOutOfBoundsWhistle, so that the whistle is heard before the ball is put back.
constexpr float kOutOfBoundsRepeat = 1.5f;   // seconds
constexpr float kBurstRepeat = 1.0f;         // seconds
constexpr float kLockCheckWait = 1.0f;       // seconds
constexpr float kGoalCountdown = 1.5f;       // seconds before the scoreboard

// Asked anew at each use. Without a profile the level plays as WYSIWYG.
ControlMethod Scheme() {
  GameProfile* profile = GameProfile::Instance();
  return profile ? profile->controlMethod : ControlMethod::WYSIWYG;
}

// Falls back to the untranslated text, so messages still appear without a localization object.
std::string Tr(const std::string& text) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  return l ? l->Translate(text) : text;
}

// Unit vector for an aim angle: 0 gives (1, 0), 90 gives (0, 1), and 135 points up and to the
// left.
Vector2 Direction(float degrees) {
  return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
}

Vector3 Direction3(float degrees) {
  const Vector2 d = Direction(degrees);
  return {d.x, d.y, 0};
}

// Maps the strength range linearly onto needle speeds from 25 to 250. A strength halfway between
// the limits gives 25 + 112.5 = 137.5. The two limits must differ, as their difference is the
// divisor.
float NeedleSpeed(float strength, float minStrength, float maxStrength) {
  return 25.0f + (strength - minStrength) * 225.0f / (maxStrength - minStrength);
}

// None means that the id is not a ball button. HandleButton uses this to decide whether to play
// the click itself.
BallSkinType SkinForButton(int id) {
  switch (id) {
    case GameManagement::kButtonSpike: return BallSkinType::Spike;
    case GameManagement::kButtonStandard: return BallSkinType::Standard;
    case GameManagement::kButtonPredictor: return BallSkinType::Predictor;
    case GameManagement::kButtonBouncer: return BallSkinType::Bouncer;
    case GameManagement::kButtonResistor: return BallSkinType::Resistor;
    case GameManagement::kButtonExplodable: return BallSkinType::Explodable;
    default: return BallSkinType::None;
  }
}

// The platform's own frame hooks mean "this component has none" and switch themselves off, so
// the panel base's frame hook is called only once a class between Component and us defines one
// (the menu framework's panel does).
constexpr bool kMenuHasUpdate =
    !std::is_same_v<decltype(&Menu::Update), void (platform::Component::*)()>;
// The same test for LateUpdate: the member pointer's type names the class that defines the method,
// so the comparison fails as soon as a class nearer than Component has its own.
constexpr bool kMenuHasLateUpdate =
    !std::is_same_v<decltype(&Menu::LateUpdate), void (platform::Component::*)()>;

}  // namespace

void GameManagement::Describe(platform::TypeBuilder<GameManagement>& t) {
  t.Field("hud", &GameManagement::hud)
      .Field("ball", &GameManagement::ball)
      .Field("striker", &GameManagement::striker)
      .Field("gameCamera", &GameManagement::gameCamera)
      .Field("storageManager", &GameManagement::storageManager)
      .Field("tutorial", &GameManagement::tutorial)
      .Field("minShotStrength", &GameManagement::minShotStrength)
      .Field("maxShotStrength", &GameManagement::maxShotStrength)
      .Field("defaultShotStrength", &GameManagement::defaultShotStrength)
      .Method("StartNextLevel", &GameManagement::StartNextLevel)
      .Method("BackToMenu", &GameManagement::BackToMenu)
      .Method("ShowFinalResult", &GameManagement::ShowFinalResult);
}

// ---------------------------------------------------------------- creation

void GameManagement::Awake() {
  Menu::Awake();
  gameState = GameState::WaitForStart;
  // References that are already set are kept. Only the empty ones are looked up in the scene.
  if (!hud) hud = platform::FindObjectOfType<Hud>(true);
  if (!ball) ball = platform::FindObjectOfType<Ball>(true);
  if (!striker) striker = platform::FindObjectOfType<Striker>(true);
  if (!gameCamera) gameCamera = platform::FindObjectOfType<GameCamera>(true);
  if (!storageManager) storageManager = platform::FindObjectOfType<StorageManager>(true);
  goal = platform::FindObjectOfType<Goal>(true);
  GameProfile* profile = GameProfile::Instance();
  // True when no course was chosen beforehand. Start then initializes the save system itself, and
  // GetCourseDefinition finds the course through the level.
  directStart = !profile || !profile->activeCourseDefinition;
  // A port set before Awake stays in use, which lets a caller supply its own ad answers.
  if (!ads_) ads_ = std::make_shared<GameEngineAdsPort>();
  if (!tutorial) tutorial = platform::FindObjectOfType<Tutorial>(true);
  dynamicTutorials.clear();
  for (DynamicTutorial* area : platform::Runtime::Current().FindObjectsOfType<DynamicTutorial>(true))
    dynamicTutorials.emplace_back(area);
  if (hud) {
    hud->ShowAimHint(false);
    hud->ShowZoomHint(false);
  }
  // Before the WYSIWYG scaling below: the hint asks for 82.5 % of the unscaled strongest shot.
  aimTutorialRequiredShotStrength = 0.825f * maxShotStrength;
  // The limits are scaled in place, so this must run once per object: 10 becomes 11.5, and a
  // second pass would make it 13.2. defaultShotStrength stays as it is.
  if (Scheme() == ControlMethod::WYSIWYG) {
    minShotStrength *= 1.15f;
    maxShotStrength *= 1.15f;
  }
  if (!hud || !ball || !gameCamera || !storageManager || !striker)
    platform::Log::Error("GameManagement: the level scene lacks a collaborator (hud, ball, "
                         "striker, camera or storage manager); the level cannot be played");
}

void GameManagement::Start() {
  Menu::Start();
  StartLevelMusic();
  // Leaving here keeps the state at WaitForStart, where Update returns early. The step methods
  // rely on this and use hud, ball, striker, camera and storage without checking them.
  if (!hud || !ball || !gameCamera || !storageManager || !striker || !activeLevel()) return;
  if (Speedometer* s = hud->GetSpeedometer()) s->wysiwyg = Scheme() == ControlMethod::WYSIWYG;
  GameProfile* profile = GameProfile::Instance();
  hud->ShowGameElements(shotNr, profile && profile->IsBallSelectionEnabled());
  Neutralize();
  // Comes before the skin counts and the running scoreboard are shown below.
  if (directStart) SaveSystem::Initialize();
  hud->UpdateSkinsCount(*ball);
  auto course = GetCourseDefinition();
  if (hud->scoreboard) hud->scoreboard->LoadRunning(course.get(), true);
  if (tutorial) tutorial->Initialize();
  Level* level = activeLevel();
  // Decides later whether SaveResult closes the course and whether the scoreboard offers the final
  // result instead of the next level.
  isLastLevel = course && course->IsLastLevel(level->levelDefinition.get());
  gameCamera->SetBackgroundSprite(course.get());
  gameCamera->SecureBorderBottom(level->GetStartPosition(), level->initialShootDirection);
}

// ---------------------------------------------------------------- queries

GameManagement* GameManagement::FindInScene() {
  // Gives null without a runtime, without a tagged object, or when that object lacks this
  // component, so callers have to check.
  if (!platform::Runtime::HasCurrent()) return nullptr;
  platform::GameObject* go = platform::Runtime::Current().FindWithTag("GameManagement");
  return go ? go->GetComponent<GameManagement>() : nullptr;
}

// Searches again on each call until a level is found and then keeps it. The result can be null.
Level* GameManagement::activeLevel() {
  if (!activeLevel_) activeLevel_ = platform::FindObjectOfType<Level>(true);
  return activeLevel_.get();
}

int GameManagement::levelNr() {
  // -1 stands for not known yet. The number is asked for again on later calls until it is known,
  // so callers must be ready for -1.
  if (levelNr_ == -1) {
    Level* level = activeLevel();
    GameProfile* profile = GameProfile::Instance();
    if (level && profile) levelNr_ = profile->GetLevelNumber(level->levelDefinition.get());
  }
  return levelNr_;
}

std::shared_ptr<CourseDefinition> GameManagement::GetCourseDefinition() const {
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return nullptr;
  // The chosen course comes first. Only without one is the course derived from the level's
  // definition.
  if (profile->activeCourseDefinition) return profile->activeCourseDefinition;
  // activeLevel() stores what it finds, so it is not const. The cast lets this query share that
  // lookup.
  Level* level = const_cast<GameManagement*>(this)->activeLevel();
  if (!level) return nullptr;
  return profile->GetCourseDefinitionForLevelDefinition(level->levelDefinition.get());
}

// Compares the numeric values, so the states from WaitForAdjust to WaitForKick must stay next to
// each other in the enum. A state inserted between them counts as before the kick.
bool GameManagement::IsGameStateBeforeKick() const {
  const int s = static_cast<int>(gameState);
  return s >= static_cast<int>(GameState::WaitForAdjust) &&
         s <= static_cast<int>(GameState::WaitForKick);
}

std::string GameManagement::InfoText() {
  Level* level = activeLevel();
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  auto tr = [&](const char* text, std::vector<std::string> parameters) {
    std::string out;
    if (l) return l->Translate(text, parameters);
    // Without localization the placeholders are filled in the source text. If that fails, the raw
    // text is shown.
    return GameEngineLocalization::Format(text, parameters, out) ? out : std::string(text);
  };
  // Covers shot 0 as well, because Neutralize asks for the text before PrepareShot has counted the
  // first shot. From the second shot on the line reads "Shot 2" and so forth.
  if (shotNr < 2) return tr("Level {0} - Par {1}", {std::to_string(levelNr()), std::to_string(level ? level->par() : 0)});
  return tr("Shot {0}", {std::to_string(shotNr)});
}

bool GameManagement::DialogOpen() const { return hud && hud->IsDialogOpen(); }

bool GameManagement::InSand() const { return ball && ball->inSandBunker; }

bool GameManagement::ButtonDown(int id) const { return PlayInput::ButtonDown(id); }
bool GameManagement::ButtonUp(int id) const { return PlayInput::ButtonUp(id); }


// ---------------------------------------------------------------- level start

void GameManagement::Neutralize() {
  // Puts the level back to the moment before its first shot. Start uses it, and so do the replay
  // and restart videos, so whatever must not survive a restart has to be reset here or in
  // PrepareShot.
  Level* level = activeLevel();
  if (!level || !ball || !hud || !gameCamera) return;
  shotNr = 0;
  lastShotFailed = false;
  hud->ShowScoreboard(false, false, 0);
  GameProfile* profile = GameProfile::Instance();
  hud->ShowGameElements(shotNr, profile && profile->IsBallSelectionEnabled());

  // Drawn anew at each restart. The ball and the display get the same value, so the wind shown is
  // the wind that acts.
  wind = level->GetRandomWind();
  ball->wind = wind;
  hud->ShowWind(wind);

  const Vector3 start = level->GetStartPosition();
  ball->ResetOnPosition(start);

  ShootDirection dir = level->initialShootDirection;
  // The camera is given a definite side even when the level names none.
  if (dir == ShootDirection::None) dir = ShootDirection::Right;
  gameCamera->Reset();
  gameCamera->SetBorders(*level);
  gameCamera->ForceSetPosition(start, dir, true);

  // The next StepState runs PrepareShot, which raises shotNr from 0 to 1.
  gameState = GameState::ResetShot;
  PositionPlayerToBall();
  hud->ShowInfo(true, InfoText(), false);
}

// ---------------------------------------------------------------- frame

void GameManagement::Update() {
  if constexpr (kMenuHasUpdate) Menu::Update();
  // Holds everything back until Neutralize has set up the level.
  if (gameState == GameState::WaitForStart) return;
  Level* level = activeLevel();
  if (level && level->hasAimTutorial && aimTutorialState != AimTutorialState::Idle) {
    hud->ShowButtonShoot(false);
    HandleAimTutorial();
  }
  if (level && level->hasZoomTutorial && zoomTutorialState != ZoomTutorialState::Idle) HandleZoomTutorial();
  // The hints never hold back the buttons; an open card or the start cards still to come do.
  if (!allStartTutorialsShown)
    HandleStartTutorials();
  else if (!TutorialShowing())
    CheckButtons();
  // Read after the buttons and right before the state step, because touchDown and touchUp are
  // rebuilt each frame and the steps must see this frame's values.
  ReadTouch();
  StepState();
}

void GameManagement::LateUpdate() {
  if constexpr (kMenuHasLateUpdate) Menu::LateUpdate();
  // Runs after Update, so the camera gets the angle and strength this frame ended with.
  if (gameCamera && ball)
    gameCamera->MoveWithReference(angle, strength, static_cast<int>(ball->state));
}

// Does one step per frame. A state set inside a step is acted on in the next frame, unless a call
// from elsewhere changes it first.
void GameManagement::StepState() {
  switch (gameState) {
    case GameState::ResetShot:
      PrepareShot();
      gameState = GameState::WaitForAdjust;
      break;
    case GameState::WaitForAdjust: WaitForAdjustStep(); break;
    case GameState::AdjustAngle: AdjustAngleStep(); break;
    case GameState::AdjustKickStrength: gameState = GameState::WaitForKick; break;
    case GameState::StartKick: StartKickStep(); break;
    case GameState::BallFlying: BallFlyingStep(); break;
    case GameState::WaitForLockCheck:
      timeWaitForLockCheck += platform::Time::deltaTime();
      // Gives the resting ball a moment before its surroundings are checked. The timer starts from
      // zero for each shot, as PrepareShot clears it.
      if (timeWaitForLockCheck > kLockCheckWait) gameState = GameState::LockCheckLeft;
      break;
    case GameState::LockCheckLeft: LockCheck(true); break;
    case GameState::LockCheckRight: LockCheck(false); break;
    case GameState::WaitAfterGoal: timeWaitingAfterGoal += platform::Time::deltaTime(); break;
    case GameState::Burst:
      burstTime += platform::Time::deltaTime();
      // Both conditions must hold: more than a second since the burst, and no camera move under
      // way that the return to the last position would cut across.
      if (burstTime > kBurstRepeat && !gameCamera->IsLerping()) RepeatShot(ShotOutcome::Burst);
      break;
    case GameState::WaitForScoreboard: WaitForScoreboardStep(); break;
    case GameState::ShowingScoreboard: ShowingScoreboardStep(); break;
    case GameState::WaitForRating: WaitForRatingStep(); break;
    // States without a step wait for a call. KickAnimationToBall ends in StrikerHitBall,
    // RepeatShotCameraLerp in FinishedLerping, and ReplayDialog, ShowingRating and
    // WaitForNextLevel through buttons.
    default: break;
  }
}

// ---------------------------------------------------------------- buttons

void GameManagement::CheckButtons() {
  // The order is the priority, since the first button found pressed ends the check for this frame.
  // Dialog buttons come first, so they win over ball buttons pressed in the same frame.
  static constexpr int kOrder[] = {kButtonBadResultReplay, kButtonBadResultAccept,
                                   kButtonVideoForBallsWatch, kButtonVideoForBallsClose,
                                   kButtonMessageOk, kButtonSpike, kButtonStandard,
                                   kButtonPredictor, kButtonBouncer, kButtonResistor,
                                   kButtonExplodable, kButtonScoreboard};
  for (int id : kOrder)
    if (ButtonDown(id)) {
      HandleButton(id);
      return;
    }
  // Zoom needs both press and release, so it is handled here and not in HandleButton.
  if (ButtonDown(kButtonZoom)) {
    // Once the kick has started, the press is used up without any effect.
    if (IsGameStateBeforeKick()) {
      if (Level* level = activeLevel()) gameCamera->StartZoomIn(level->GetMiddlePositionForZoom());
      if (goal) goal->ShowIndicator(true);
    }
    return;
  }
  // The release has no state check, so a zoom still held when the state changes can end. The
  // indicator goes back to its usual rule, visible on the first shot only.
  if (ButtonUp(kButtonZoom)) {
    gameCamera->StartZoomOut();
    if (goal) goal->ShowIndicator(shotNr == 1);
    return;
  }
  // The shoot button is in neither list. WaitForAdjustStep reads it, so it counts only while the
  // player is aiming.
  static constexpr int kLater[] = {kButtonNextLevel,    kButtonQuit,         kButtonFinalResult,
                                   kButtonToMenu,       kButtonRestart,      kButtonRestartCancel,
                                   kButtonRestartVideo, kButtonFinalResultClose,
                                   kButtonRateLater,    kButtonRateNow};
  for (int id : kLater)
    if (ButtonDown(id)) {
      HandleButton(id);
      return;
    }
}

// Returns true for each id it knows, even when the current state makes the press do nothing, and
// false for others, including shoot and zoom.
bool GameManagement::HandleButton(int id) {
  // Ball buttons are left out because SwitchBallSkin plays the click itself, and only when the
  // switch succeeds.
  if (id != kButtonShoot && id != kButtonZoom && SkinForButton(id) == BallSkinType::None)
    Click();
  switch (id) {
    case kButtonBadResultReplay:
      // Closed before the video is requested, because the answer may come at once and open the
      // next message.
      hud->ShowDialogBadResult(false, shotNr, activeLevel()->par());
      OfferReplayVideo();
      return true;
    case kButtonBadResultAccept:
      hud->ShowDialogBadResult(false, shotNr, activeLevel()->par());
      // No countdown: the goal is over and the player has already spent time in the dialog. This
      // is also where a result above par gets saved.
      ShowLevelResult(true, 0.0f);
      return true;
    case kButtonVideoForBallsWatch:
      hud->ShowDialogVideoForBalls(false);
      ShowRewardedForBalls();
      return true;
    case kButtonVideoForBallsClose: hud->ShowDialogVideoForBalls(false); return true;
    case kButtonMessageOk: hud->ShowDialogMessage(false, ""); return true;
    case kButtonSpike:
    case kButtonStandard:
    case kButtonPredictor:
    case kButtonBouncer:
    case kButtonResistor:
    case kButtonExplodable: SwitchBallSkin(SkinForButton(id), true); return true;
    case kButtonScoreboard:
      // After a goal the scoreboard belongs to the result flow, and toggling it would disturb that
      // sequence.
      if (achievedGoal) return true;
      if (!hud->IsScoreboardActive()) {
        if (!hud->IsDialogOpen()) hud->ShowScoreboard(true, false, 0);
      } else {
        hud->ShowScoreboard(false, false, 0);
      }
      return true;
    case kButtonNextLevel:
      // The press has clicked already; StartNextLevel's own click is for other callers.
      if (achievedGoal) {
        // WaitForNextLevel is set only after the stars have been revealed, so an earlier press
        // does not load anything. Before a goal the same button just closes the scoreboard.
        if (gameState == GameState::WaitForNextLevel) LoadNextLevel();
      } else
        hud->ShowScoreboard(false, false, 0);
      return true;
    case kButtonQuit:
    case kButtonToMenu: BackToMenu(); return true;
    case kButtonFinalResult: ShowFinalResult(); return true;
    case kButtonRestart:
      if (!hud->IsDialogOpen() && !hud->IsScoreboardActive()) hud->ShowDialogRestartLevel(true);
      return true;
    case kButtonRestartCancel: hud->ShowDialogRestartLevel(false); return true;
    case kButtonRestartVideo:
      hud->ShowDialogRestartLevel(false);
      OfferRestartVideo();
      return true;
    case kButtonFinalResultClose: hud->ShowDialogEndGame(false); return true;
    case kButtonRateLater: CloseRatingPrompt(); return true;
    case kButtonRateNow:
      // Recorded before the page is opened and even if it cannot be. From then on IsRatingPossible
      // answers false.
      storageManager->SetRatingDone(true);
      CloseRatingPrompt();
      ++ratePagesOpened;
      // Asks whether the engine is running before touching its instance, so a level without it
      // logs a warning instead.
      if (GameEngine::IsAwake()) {
        if (GameEngine* engine = GameEngine::Instance()) engine->OpenRatePage();
      } else {
        platform::Log::Warning("GameManagement: no GameEngine running; the rating page stays closed");
      }
      return true;
    default: return false;
  }
}

void GameManagement::Click() {
  ++clicksPlayed;
  PlayClick();
}

void GameManagement::OfferReplayVideo() {
  // The answer may arrive after the level has gone, so the callback holds a Ref and checks it
  // before doing anything.
  platform::Ref<GameManagement> self(this);
  ads_->ShowRewardedVideo("", [self](RewardedVideoResult result) {
    GameManagement* gm = self.get();
    if (!gm) return;
    // A finished video discards the goal: nothing has been saved yet, and Neutralize starts again
    // at shot 1. With a different result the goal stands, so 5 shots on a par of 3 are saved as 5.
    if (result == RewardedVideoResult::Finished) {
      gm->Neutralize();
      gm->hud->ShowDialogMessage(true, Tr("Let's try this level again."));
    } else {
      gm->ShowLevelResult(true, 0.0f);
    }
  });
}

void GameManagement::OfferRestartVideo() {
  platform::Ref<GameManagement> self(this);
  // Unlike the replay offer, this one interrupts a running level. Without a finished video the
  // level simply goes on as it was.
  ads_->ShowRewardedVideo("", [self](RewardedVideoResult result) {
    GameManagement* gm = self.get();
    if (!gm) return;
    if (result == RewardedVideoResult::Finished) {
      gm->Neutralize();
      gm->hud->ShowDialogMessage(true, Tr("Let's restart this level."));
    } else {
      gm->TellNoVideo(result);
    }
  });
}

void GameManagement::ShowRewardedForBalls() {
  // The watch button has already closed the dialog, so the hud must still name its skin after
  // closing. The skin is held here so that the reward matches the offer, whatever the hud shows by
  // the time the answer comes.
  platform::Ref<BallSkin> skin(hud->VideoForBallsSkin());
  platform::Ref<GameManagement> self(this);
  ads_->ShowRewardedVideo("", [self, skin](RewardedVideoResult result) {
    GameManagement* gm = self.get();
    if (!gm) return;
    if (result != RewardedVideoResult::Finished) {
      gm->TellNoVideo(result);
      return;
    }
    BallSkin* s = skin.get();
    if (!s || !gm->ball) return;
    // Credited first, so that the refreshed count includes the new balls and the type is in stock
    // when it becomes active.
    gm->ball->CreditSkin(s->ballSkinType, s->amountForVideo);
    gm->hud->UpdateSkinsCount(*gm->ball);
    gm->ball->ActivateSkin(s->ballSkinType);
    // Redraws the aimed path now that another ball is active.
    gm->UpdateTrajectory();
    gm->hud->ShowDialogMessage(true, "You have got " + std::to_string(s->amountForVideo) + " new " +
                                         s->displayName + " balls!");
  });
}

void GameManagement::TellNoVideo(RewardedVideoResult result) {
  // A player who closed the video knows why nothing happened; otherwise say so, or the button
  // would seem to do nothing.
  if (result == RewardedVideoResult::Aborted) return;
  hud->ShowDialogMessage(true, Tr(kNoVideoMessage));
}

// ---------------------------------------------------------------- touch and aiming

void GameManagement::ReadTouch() {
  // Both flags last for one frame. Without the reset, one touch would start or end a drag again
  // and again.
  touchDown = false;
  touchUp = false;
  const int count = PlayInput::TouchCount();
  // A second finger ends the drag, so a two-finger gesture does not go on turning the aim.
  if (count > 1) {
    touchUp = true;
    aimingFingerId_ = -1;
    return;
  }
  if (count != 1) return;
  const platform::Touch t = PlayInput::GetTouch(0);
  switch (t.phase) {
    case platform::TouchPhase::Began:
      // A touch that begins outside the touch area leaves touchDown false and starts no drag.
      if (hud && hud->TouchAreaContainsPoint(t.position)) {
        touchDown = true;
        aimingFingerId_ = t.fingerId;
        // All three positions start equal, so a drag has zero length until the finger moves.
        initialTouchPosition = lastTouchPosition = currentTouchPosition = t.position;
      }
      break;
    case platform::TouchPhase::Moved:
      // The last position stays one move behind the current one. After moves to A, B and C, last
      // is B and current is C. AdjustAngleStep takes the angle from the last and the distance from
      // the current position.
      lastTouchPosition = currentTouchPosition;
      currentTouchPosition = t.position;
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      touchUp = true;
      aimingFingerId_ = -1;
      break;
    case platform::TouchPhase::Stationary: break;
  }
}

// Changes the state as well as the flag, because the next ReadTouch clears touchUp, possibly
// before AdjustAngleStep has seen it.
void GameManagement::EndAdjustAngle() {
  touchUp = true;
  if (gameState == GameState::AdjustAngle) gameState = GameState::WaitForAdjust;
}

void GameManagement::ZoomStarted() {
  // Ends a running drag first, so that the zoom gesture does not also move the aim.
  EndAdjustAngle();
  if (gameCamera) gameCamera->ZoomStarted();
  // From now on PrepareShot no longer starts the zoom tutorial.
  hasOnceZoomed = true;
}

void GameManagement::UpdateTrajectoryRefpoint() {
  const float w = static_cast<float>(platform::Screen::width());
  // Puts the reference point behind the finger, so that a new drag carries on from the present aim
  // without a jump. With a width of 1200, half strength and 45 degrees, d is 100 and the point
  // lies about 71 pixels left of and below the finger. AdjustAngleStep then reads back 45 degrees
  // and 100 / 200, which is half strength.
  const float d = Mathf::Clamp(
      (strength - minShotStrength) / (maxShotStrength - minShotStrength), 0.0f, 1.0f) * (w / 6.0f);
  const Vector2 p = lastTouchPosition - Direction(angle) * d;
  trajectoryRefPoint = {p.x, p.y, 0};
}

void GameManagement::WaitForAdjustStep() {
  Speedometer* speedometer = hud->GetSpeedometer();
  TrajectoryProjector* preview = hud->trajectoryProjector.get();
  TrajectoryProjectorSimple* ghost = hud->trajectoryProjectorSimple.get();
  // After a failed shot, the needle mark and the old path remain visible as a guide. They are
  // refreshed even while a card or dialog is open.
  if (speedometer) speedometer->ShowLastStrengthIndicator(lastShotFailed);
  if (ghost) {
    ghost->Show(lastShotFailed);
    if (lastShotFailed)
      ghost->CreateTrajectory();
    else
      ghost->Reset();
  }
  // An open card or dialog blocks aiming and kicking.
  if (TutorialShowing() || DialogOpen()) return;
  // While aim keys are held, this frame looks at neither the kick nor a new touch.
  if (KeyAimStep()) return;
  if (ButtonDown(kButtonShoot) || SubmitKicks()) {
    hud->HideGameElements();
    // The gauge is fixed at the press, because ShotValue reads it only later, when the striker
    // reaches the ball.
    if (speedometer) speedometer->Fix();
    // The aimed path stays as the reference should this shot fail.
    if (ghost && preview) ghost->positionsCount = preview->SaveTrajectory(ghost->positions);
    if (preview) preview->Show(false);
    if (ghost) ghost->Show(false);
    if (speedometer) speedometer->ShowLastStrengthIndicator(false);
    gameState = GameState::StartKick;
    return;
  }
  if (touchDown) {
    gameState = GameState::AdjustAngle;
    // Simple needs no reference point: its angle comes from the sideways drag alone.
    if (Scheme() != ControlMethod::Simple) {
      UpdateTrajectoryRefpoint();
      hud->ShowTrajectoryRefPoint(true, trajectoryRefPoint);
    }
    hud->ShowInfo(false, "", false);
    if (goal) goal->ShowIndicator(activeLevel()->alwaysShowGoalIndicator);
  }
}

bool GameManagement::SubmitKicks() const {
  // Return, Enter and controller A kick as Space does, unless they press a focused control.
  GameEngineInput* input = GameEngineInput::Instantiated() ? GameEngineInput::Instance() : nullptr;
  if (!input || (hud && hud->IsScoreboardActive())) return false;
  // A focused, visible control takes the key press for itself, so confirming a button does not
  // also kick.
  if (platform::GameObject* s = input->selectedObject(); s && s->activeInHierarchy()) return false;
  return input->GetButtonDown("UISubmit");
}

bool GameManagement::KeyAimStep() {
  GameEngineInput* input = GameEngineInput::Instantiated() ? GameEngineInput::Instance() : nullptr;
  if (!input || (hud && hud->IsScoreboardActive())) return false;
  // A control of a dialog or panel has the focus: the arrows move that focus instead.
  if (platform::GameObject* s = input->selectedObject(); s && s->activeInHierarchy()) return false;
  const float turn = input->GetAxis("AimAngle");
  const float push = input->GetAxis("AimStrength");
  const bool held = std::fabs(turn) > 0.0f || std::fabs(push) > 0.0f;
  // No key is held. The end of key aiming is handled once, and false lets the caller go on to the
  // kick and the touch.
  if (!held) {
    if (keyAiming) {
      // The keys were let go: as a drag that ends.
      keyAiming = false;
      HandleShootTutorial();
      // The angle reached with the keys becomes the base for the next Simple drag.
      shootAngleAtTouchStart = angle;
    }
    return false;
  }
  if (!keyAiming) {
    // Marks the first frame of a key press, so the info line and goal indicator are changed once
    // and not in each frame.
    keyAiming = true;
    hud->ShowInfo(false, "", false);
    if (goal && activeLevel()) goal->ShowIndicator(activeLevel()->alwaysShowGoalIndicator);
  }
  const float dt = platform::Time::deltaTime();
  // Right turns the kick towards the right (smaller angles), left towards the left.
  angle = Mathf::Clamp(angle - turn * KEY_AIM_ANGLE_SPEED * dt, MIN_SHOOT_ANGLE, MAX_SHOOT_ANGLE);
  const ControlMethod scheme = Scheme();
  // In Simple the keys turn the angle only, as the needle sets the strength there.
  if (scheme != ControlMethod::Simple) {
    strength = Mathf::Clamp(strength + push * KEY_AIM_STRENGTH_SPEED * dt, minShotStrength, maxShotStrength);
    if (Speedometer* sp = hud->GetSpeedometer()) sp->speed = NeedleSpeed(strength, minShotStrength, maxShotStrength);
  }
  PositionPlayerToBall();
  UpdateTrajectory();
  return true;
}

void GameManagement::AdjustAngleStep() {
  // Handled before the tutorial check, so a drag can end even while a card is open. The aim stays
  // as the last frame left it.
  if (touchUp) {
    gameState = GameState::WaitForAdjust;
    hud->ShowTrajectoryRefPoint(false);
    HandleShootTutorial();
    shootAngleAtTouchStart = angle;
    return;
  }
  if (TutorialShowing()) return;
  const Vector2 ref{trajectoryRefPoint.x, trajectoryRefPoint.y};
  const Vector2 toLast = lastTouchPosition - ref;
  // At zero distance there is no direction, so the previous angle is kept.
  if (toLast.SqrMagnitude() > 0.0f) {
    // atan2 gives angles from -180 to 180 degrees. A drag pointing to -30 therefore becomes
    // MIN_SHOOT_ANGLE, and one pointing to -120 becomes MAX_SHOOT_ANGLE.
    float a = std::atan2(toLast.y, toLast.x) * Mathf::Rad2Deg;
    // A drag below the horizontal aims flat towards its own side, never downwards.
    if (a < 0.0f) a = a < -90.0f ? MAX_SHOOT_ANGLE : MIN_SHOOT_ANGLE;
    angle = a;
  }
  const ControlMethod scheme = Scheme();
  // Simple replaces the angle computed above with one relative to the start of the drag.
  if (scheme == ControlMethod::Simple) {
    const float w = static_cast<float>(platform::Screen::width());
    // A drag across the full width is worth 325 degrees. With a width of 1300 that is 4 pixels per
    // degree, so moving 40 pixels to the right turns 45 into 35. Dragging right lowers the angle,
    // as the right arrow key does.
    angle = shootAngleAtTouchStart + (initialTouchPosition.x - currentTouchPosition.x) / (w / 325.0f);
  }
  angle = Mathf::Clamp(angle, MIN_SHOOT_ANGLE, MAX_SHOOT_ANGLE);
  const float w = static_cast<float>(platform::Screen::width());
  const float dist = Vector2::Distance(ref, currentTouchPosition);
  // A sixth of the screen width stands for full strength. With a width of 1200, a distance of 50
  // pixels is 50 / 200, a quarter of the way from minimum to maximum. An unknown width gives the
  // minimum.
  strength = Mathf::Lerp(minShotStrength, maxShotStrength, w > 0 ? dist / (w / 6.0f) : 0.0f);
  PositionPlayerToBall();
  UpdateTrajectory();
  // In Simple the needle keeps the fixed speed set by ResetAim.
  if (scheme != ControlMethod::Simple)
    if (Speedometer* s = hud->GetSpeedometer()) s->speed = NeedleSpeed(strength, minShotStrength, maxShotStrength);
}

void GameManagement::UpdateTrajectory() {
  TrajectoryProjector* preview = hud ? hud->trajectoryProjector.get() : nullptr;
  if (!preview || !ball) return;
  // Sand scales both the kick and its upper limit, so the preview keeps the same share of full
  // strength.
  const float sand = InSand() ? SAND_STRENGTH_FACTOR : 1.0f;
  preview->CreateTrajectory(ball->transform(), Direction3(angle) * (strength * sand), ball->predictionTimeStep(),
                            maxShotStrength * sand);
}

void GameManagement::PositionPlayerToBall() {
  if (!striker || !ball) return;
  // Above 90 degrees the kick goes left, so the striker stands on the right. Exactly 90 counts as
  // a kick to the right.
  striker->PositionToBall(angle > 90.0f ? Striker::StrikerPosition::RightFromBall
                                        : Striker::StrikerPosition::LeftFromBall,
                          *ball);
}

bool GameManagement::IsBallAtStartPosition() {
  Level* level = activeLevel();
  // The first shot counts as a start position without measuring. Later shots qualify if the ball
  // lies less than 0.1 units from the start, for instance after a failed first shot.
  if (shotNr == 1) return true;
  return level && ball &&
         Vector3::Distance(ball->transform().position(), level->GetStartPosition()) < 0.1f;
}

float GameManagement::GetStartAngleForNextShot() {
  Level* level = activeLevel();
  // The level's own direction rules at the start position. If it names neither side, the choice
  // falls through to the rules below.
  if (IsBallAtStartPosition() && level) {
    if (level->initialShootDirection == ShootDirection::Right) return 45.0f;
    if (level->initialShootDirection == ShootDirection::Left) return 135.0f;
  }
  // A failed shot keeps the side the player chose: 60 degrees gives 45 again, and 120 gives 135.
  if (lastShotFailed) return lastFailedShotAngle < 90.0f ? 45.0f : 135.0f;
  const float goalX = level ? level->GetGoalPosition().x : 0.0f;
  // Otherwise the aim faces the goal: a ball at x = 3 with the goal at x = 10 starts at 45
  // degrees.
  return ball && ball->transform().position().x < goalX ? 45.0f : 135.0f;
}

void GameManagement::ResetAim() {
  // Sets the base for relative drags too, so that a Simple drag starts from the new angle and not
  // from that of the last shot.
  angle = shootAngleAtTouchStart = GetStartAngleForNextShot();
  strength = defaultShotStrength;
  const ControlMethod scheme = Scheme();
  PositionPlayerToBall();
  hud->ActivateShootButton(ShootButtonPosition::Right);
  Speedometer* speedometer = hud->GetSpeedometer();
  if (speedometer)
    speedometer->speed = scheme == ControlMethod::Simple ? 100.0f : NeedleSpeed(strength, minShotStrength, maxShotStrength);
  if (TrajectoryProjector* preview = hud->trajectoryProjector.get()) {
    preview->Show(true);
    const float sand = InSand() ? SAND_STRENGTH_FACTOR : 1.0f;
    preview->CreateTrajectory(ball->transform(), Direction3(angle) * defaultShotStrength, ball->predictionTimeStep(),
                              maxShotStrength * sand);
  }
  if (speedometer) {
    // Set for each shot, so the limit goes away once the ball has left the sand.
    speedometer->limitedStrength = scheme == ControlMethod::Simple && InSand();
    speedometer->Pulsate(Speedometer::MAX_NEEDLE_ANGLE);
  }
}

// ---------------------------------------------------------------- ball types

void GameManagement::ActivateNextBallSkin() {
  if (!ball) return;
  // A type remembered for after a tutorial is used for one shot and then forgotten. Without one,
  // each shot starts with the standard ball, so a special ball does not carry over.
  ball->ActivateSkin(skinToSelectAfterTutorial == BallSkinType::None ? BallSkinType::Standard
                                                                     : skinToSelectAfterTutorial);
  skinToSelectAfterTutorial = BallSkinType::None;
}

bool GameManagement::CanSwitchToBallSkin(BallSkinType type) const {
  // The type can change only while the player is aiming, so the ball in flight is the one the path
  // was shown for.
  if (!ball || (gameState != GameState::WaitForAdjust && gameState != GameState::AdjustAngle)) return false;
  if (ball->IsSkinActive(type) || !ball->GetSkin(type)) return false;
  return ball->GetCountForSkin(type) > 0 || ball->IsBallSkinUnlimited(type);
}

bool GameManagement::CanIncreaseBallCountByVideo(BallSkinType type) const {
  if (!ball || (gameState != GameState::WaitForAdjust && gameState != GameState::AdjustAngle)) return false;
  // Needs an empty, limited stock, whereas CanSwitchToBallSkin needs balls or an unlimited type.
  // At most one of the two is true, so SwitchBallSkin either switches or offers the video.
  return !ball->IsSkinActive(type) && ball->GetSkin(type) && ball->GetCountForSkin(type) == 0 &&
         !ball->IsBallSkinUnlimited(type);
}

void GameManagement::SwitchBallSkin(BallSkinType type, bool suggestVideoIfConsumed) {
  if (CanSwitchToBallSkin(type)) {
    Click();
    ball->ActivateSkin(type);
    // Payment is split in two: this call covers the types redeemed at once, and StartKickStep
    // redeems the others when the kick begins.
    ball->RedeemImmediateSkin(type);
    UpdateTrajectory();
    hud->UpdateSkinsCount(*ball);
    return;
  }
  if (suggestVideoIfConsumed && CanIncreaseBallCountByVideo(type)) hud->ShowDialogVideoForBalls(true, ball->GetSkin(type));
}

// ---------------------------------------------------------------- shot cycle

void GameManagement::PrepareShot() {
  Level* level = activeLevel();
  ball->Freeze(true);
  // Counts the shot now beginning, so at a goal shotNr is the number of shots taken. Failed shots
  // count too, because they come back through here.
  ++shotNr;
  if (goal) goal->ShowIndicator(shotNr == 1);
  hud->ShowShots(shotNr, level->par());
  // Opens the goal check again: AchievedGoal ignores further calls while this is true.
  achievedGoal = false;
  // The state timers are cleared together here, so the steps can simply add to them.
  burstTime = timeOutOfBounds = timeWaitingAfterGoal = timeWaitForLockCheck = 0.0f;
  playedOutOfBounceWhistle = false;
  // Must come before ResetAim, which draws the preview for the ball now active.
  ActivateNextBallSkin();
  // Needed again after a burst, because OnBallBurst takes the ball away from the camera.
  gameCamera->SetReferenceObject(&ball->transform());
  lastCameraShootPosition = gameCamera->transform().position();
  ResetAim();
  gameCamera->ResetShifts();
  // A card opened this frame keeps the line hidden; it comes back when the card closes.
  if (TutorialShowing()) infoActiveBeforeTutorial = true;
  hud->ShowInfo(!TutorialShowing(), InfoText(), false);
  GameProfile* profile = GameProfile::Instance();
  hud->ShowGameElements(shotNr, profile && profile->IsBallSelectionEnabled());
  // The zoom tutorial comes back with each shot until the player has zoomed once.
  if (level->hasZoomTutorial && !hasOnceZoomed) zoomTutorialState = ZoomTutorialState::Init;
}

void GameManagement::StartKickStep() {
  // Cleared at the kick and set again only by RepeatShot, so the guide marks of a failed shot last
  // until the next kick.
  lastShotFailed = false;
  ball->RedeemNonImmediateActiveSkin();
  hud->UpdateSkinsCount(*ball);
  striker->Shoot();
  // RepeatShot puts the ball and the camera back to the positions stored here, so they must be
  // taken before the ball moves.
  lastBallShootPosition = ball->transform().position();
  lastCameraShootPosition = gameCamera->GetShiftYNormalizedPosition();
  gameCamera->SaveSettings();
  // The ball is not moving yet. StrikerHitBall starts the flight when the foot reaches it.
  gameState = GameState::KickAnimationToBall;
}

// Returns the strength the ball is really kicked with. Simple takes it from the gauge alone and
// uses the aimed strength only if there is no gauge. Standard multiplies the aimed strength by the
// sand factor and by the gauge's deviation, while WYSIWYG leaves the deviation out.
float GameManagement::ShotValue() const {
  Speedometer* speedometer = hud ? hud->GetSpeedometer() : nullptr;
  if (Scheme() == ControlMethod::Simple)
    return speedometer ? speedometer->GetSimpleStrength(SIMPLE_MIN_STRENGTH, SIMPLE_MAX_STRENGTH) : strength;
  float s = strength;
  if (InSand()) s *= SAND_STRENGTH_FACTOR;
  // WYSIWYG: what is aimed is what is kicked, whichever gauge is showing.
  if (speedometer && Scheme() == ControlMethod::Standard)
    s *= speedometer->GetDeviation(MAX_STRENGTH_DEVIATION, MIN_STRENGTH_DEVIATION);
  return s;
}

void GameManagement::StrikerHitBall() {
  // A hit reported in a different state is ignored, so one kick cannot shoot the ball twice.
  if (gameState != GameState::KickAnimationToBall) return;
  gameCamera->neutralizeZoomAndShift = true;
  ball->Shoot(angle, ShotValue());
  gameState = GameState::BallFlying;
}

void GameManagement::BallFlyingStep() {
  if (achievedGoal) return;
  const float dt = platform::Time::deltaTime();
  // Only unbroken time outside counts. With 0.9 seconds outside, a return and another 0.9 seconds
  // outside, there is no whistle.
  if (gameCamera->IsReferenceObjectOutOfBorders())
    timeOutOfBounds += dt;
  else
    timeOutOfBounds = 0.0f;
  // The flag limits the whistle to one per shot, although the condition stays true in the
  // following frames.
  if (timeOutOfBounds > kOutOfBoundsWhistle && !playedOutOfBounceWhistle) {
    playedOutOfBounceWhistle = true;
    PlaySound(Sounds::Whistle, 1, 1);
  }
  // The ball may still be moving here. Ending the shot by time keeps the player from waiting for a
  // ball that no longer matters.
  if (timeOutOfBounds > kOutOfBoundsRepeat && !gameCamera->IsLerping()) {
    RepeatShot(ShotOutcome::Out);
    return;
  }
  // Waits until both the camera and the ball have finished. Water and burst send the ball back,
  // while a ball at rest goes on to the lock check and keeps its new position.
  if (gameCamera->IsFinished() && ball->HasRollOut()) {
    if (ball->isInWater)
      RepeatShot(ShotOutcome::Water);
    else if (ball->isBurst)
      RepeatShot(ShotOutcome::Burst);
    else
      gameState = GameState::WaitForLockCheck;
  }
}

// Records how and where the shot ended. It has to run before the ball is moved, as
// lastShotEndPosition is read from the ball.
void GameManagement::EndShot(ShotOutcome outcome) {
  lastShotOutcome = outcome;
  ++finishedShots;
  if (ball) lastShotEndPosition = ball->transform().position();
}

void GameManagement::RepeatShot(ShotOutcome reason) {
  EndShot(reason);
  lastShotFailed = true;
  // Kept so that GetStartAngleForNextShot can aim to the same side again.
  lastFailedShotAngle = angle;
  ball->ResetOnPosition(lastBallShootPosition);
  gameCamera->LerpTo(lastCameraShootPosition, true, true);
  // FinishedLerping leaves this state once the camera has arrived.
  gameState = GameState::RepeatShotCameraLerp;
}

void GameManagement::FinishedLerping() {
  // Ends of other camera moves are ignored, so they cannot start a new shot.
  if (gameState != GameState::RepeatShotCameraLerp) return;
  gameState = lastShotFailed ? GameState::ResetShot : GameState::WaitForAdjust;
}

void GameManagement::CreateWaterRings(Vector3 position) {
  ++waterRingsCreated;
  lastWaterRingsPosition = position;
}

void GameManagement::OnBallBurst() {
  // The camera lets go of the burst ball. PrepareShot hands it back for the next shot.
  if (gameCamera) gameCamera->SetReferenceObject(nullptr);
  // A burst after the goal must not pull the state out of the result flow.
  if (!achievedGoal) gameState = GameState::Burst;
}

void GameManagement::LockCheck(bool left) {
  // Casts two rays towards one side, at offset 0 and at half the difference between striker height
  // and ball diameter. With a height of 2 and a diameter of 0.4 the second offset is 0.8. The aim
  // is room for the striker beside the ball, and one hit is enough to count as blocked.
  const float offsets[kCountRaycastsForLockCheck] = {
      0.0f, (striker->height - ball->diameter()) / 2.0f};
  bool hit = false;
  for (float offset : offsets) {
    bool hits = false;
    (void)ball->RayHits(left ? Ball::BallLock::Left : Ball::BallLock::Right, offset, hits);
    hit = hit || hits;
  }
  const float dt = platform::Time::deltaTime();
  if (hit) {
    platform::Transform& t = ball->transform();
    // Moves the ball away from the obstacle a little each frame until the rays are free. Half a
    // second shifts it by 0.75 units and turns it by 60 degrees, clockwise when it moves right, so
    // that it seems to roll.
    t.SetPosition(t.position() + Vector3{(left ? 1.0f : -1.0f) * kLockPushSpeed * dt, 0, 0});
    t.Rotate({0, 0, (left ? -1.0f : 1.0f) * kLockTurnSpeed * dt}, false);
    return;
  }
  if (left) {
    gameState = GameState::LockCheckRight;
  } else {
    // Both sides have been passed, so the shot ends where the ball now lies. This comes after the
    // pushing, so the recorded position includes it.
    EndShot(ShotOutcome::Rest);
    OfferDynamicTutorial();
    gameState = GameState::ResetShot;
  }
}

// ---------------------------------------------------------------- goal and result

void GameManagement::AchievedGoal() {
  // A goal counts once per shot, however often it is reported.
  if (achievedGoal) return;
  PlaySound(Sounds::Goal, 1, 1);
  if (striker) striker->Cheer();
  if (gameCamera) gameCamera->FixPosition();
  // Set before the result is shown, as OnBallBurst and the scoreboard button behave differently
  // from now on.
  achievedGoal = true;
  if (ball) ball->isInGoal = true;
  EndShot(ShotOutcome::Goal);
  Level* level = activeLevel();
  const int par = level ? level->par() : 0;
  // With a par of 3, a goal on shot 3 goes straight to the result, while shot 4 opens the dialog.
  // In that case nothing is saved until the player accepts or the replay video does not finish.
  if (shotNr > par) {
    hud->ShowDialogBadResult(true, shotNr, par);
    gameState = GameState::ReplayDialog;
  } else {
    ShowLevelResult(true, kGoalCountdown);
  }
}

void GameManagement::ShowLevelResult(bool save, float countdown) {
  // Saving comes first, because ShowAds later reads the goal count that SaveResult raises.
  if (save) SaveResult();
  // Both timers get the countdown, since the branch below decides which of them runs first.
  timeBeforeShowScoreboard = timeBeforeShowRating = countdown;
  if (hud->scoreboard) hud->scoreboard->effectLevel = levelNr();
  hud->ShowInfo(true, "", true);
  hud->ShowGoal(shotNr == 1);
  PlaySound(Sounds::Cannon, 0.75f, 1.1f);
  if (IsRatingPossible(false)) {
    gameState = GameState::WaitForRating;
    // Tells CloseRatingPrompt to go on to the scoreboard, which would otherwise not appear.
    hud->SetPanelRateShowScoreboardAfterClose(true);
    storageManager->IncreaseRatingsShown(false);
    storageManager->ResetRatingChecksSincleLastShow(false);
  } else {
    gameState = GameState::WaitForScoreboard;
  }
  // One save at the end covers the counters changed above.
  storageManager->SavePreferences();
}

void GameManagement::SaveResult() {
  auto course = GetCourseDefinition();
  // Also catches -1, the unknown level number. The result is still shown but leaves no trace in
  // the storage.
  if (!course || levelNr() < 1) {
    platform::Log::Error("GameManagement: this level belongs to no course; its result is not saved");
    return;
  }
  storageManager->IncreaseAchievedGoals(false);
  // Stored before the totals are loaded, so that the course sums below include this level.
  storageManager->SaveShots(*course, levelNr(), true, shotNr, false);
  if (isLastLevel) {
    // The old final stars must be read before ConvertRunningToFinal can replace them. With 20
    // stars before, 24 now is a record. Another 20 is not, and the running values are then marked
    // for deletion.
    courseStarsFinalPrevious = storageManager->LoadOverallStars(*course, false);
    courseStarsRunning = storageManager->LoadOverallStars(*course, true);
    courseShotsRunning = storageManager->LoadOverallShots(*course, true);
    newRecord = courseStarsFinalPrevious < courseStarsRunning;
    if (newRecord)
      storageManager->ConvertRunningToFinal(*course);
    else
      deleteRunningOnBackToMenu = true;
  }
  storageManager->SaveToDisk();
  // Runs after saving, so the stars just won can already unlock a course.
  if (GameProfile* profile = GameProfile::Instance())
    profile->UpdateCourseToUnlockInMenu(storageManager->LoadOverallStarsEx());
}

bool GameManagement::IsRatingPossible(bool saveChanges) {
  if (storageManager->GetRatingDone()) return false;
  // Asking has a side effect: each call counts as a check. Call it once per result, or the prompt
  // comes too early.
  const int checks = storageManager->IncreaseRatingChecksSinceLastShow(saveChanges);
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return false;
  // The first prompt has its own threshold, and later ones use ratingSkips.
  if (storageManager->GetRatingsShown() == 0) return checks >= profile->ratingFirstSkips;
  return checks >= profile->ratingSkips;
}

void GameManagement::CloseRatingPrompt() {
  hud->ShowPanelRate(false);
  if (hud->panelRateShowScoreboardAfterClose) {
    // The scoreboard timer stood still while the rating was open. Only a fifth of it is left to
    // wait, so 1.5 seconds become 0.3.
    timeBeforeShowScoreboard *= 0.2f;
    hud->SetPanelRateShowScoreboardAfterClose(false);
    gameState = GameState::WaitForScoreboard;
  }
}

void GameManagement::WaitForScoreboardStep() {
  timeBeforeShowScoreboard -= platform::Time::deltaTime();
  // The countdown runs on under an open dialog, so the scoreboard appears as soon as that dialog
  // closes.
  if (timeBeforeShowScoreboard > 0.0f || hud->IsDialogOpen()) return;
  // The card opens without its buttons: they come once the stars have been revealed, so the
  // player cannot move on in the middle of the reveal.
  hud->ShowScoreboard(true, true, achievedGoal ? shotNr : 0);
  gameState = GameState::ShowingScoreboard;
  // Requested after the scoreboard is open and the state has moved on, so this happens once per
  // scoreboard.
  ShowAds();
}

void GameManagement::ShowingScoreboardStep() {
  // Holds the state until the star effect has ended, or passes at once when there is no scoreboard
  // object.
  if (hud->scoreboard && hud->scoreboard->IsStarEffectActive()) return;
  if (isLastLevel) {
    hud->ShowButtonToFinalResult(true);
    gameState = GameState::WaitBackToMenu;
  } else {
    hud->ShowButtonQuit(true);
    hud->ShowButtonNextLevel(true);
    gameState = GameState::WaitForNextLevel;
  }
}

void GameManagement::WaitForRatingStep() {
  timeBeforeShowRating -= platform::Time::deltaTime();
  // The prompt waits for open dialogs in the same way as the scoreboard does.
  if (timeBeforeShowRating > 0.0f || hud->IsDialogOpen()) return;
  hud->ShowPanelRate(true);
  gameState = GameState::ShowingRating;
  ShowAds();
}

void GameManagement::ShowAds() {
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return;
  // The remote "Ads" values when a configuration holds them, else what the build ships (the
  // ad service's template); without either no level-end interstitial.
  const RemoteValues& remote = profile->remoteValues();
  LevelEndAdPacing pacing;
  // Once the remote configuration has an "Ads" dictionary, the shipped pacing is not used, not
  // even for single missing values. Those become 0 skipped goals and an interstitial after each
  // goal.
  if (remote.IsPresent() && remote.HasDictionary("Ads")) {
    pacing.skipFirstRequests = remote.GetInt("Ads/SkipFirstRequests").value_or(0);
    pacing.showAfterRequests = remote.GetInt("Ads/ShowAfterRequests").value_or(1);
  } else if (auto shipped = ads_->ShippedLevelEndPacing()) {
    pacing = *shipped;
  } else {
    return;
  }
  const int n = storageManager->GetAchievedGoals();
  // The rating prompt and the scoreboard after it both check: one interstitial per goal count.
  if (n == lastInterstitialGoalCount_) return;
  const int every = pacing.showAfterRequests;
  // For 0 the goal count itself is the remainder, which avoids a division by zero and keeps
  // positive counts from matching. For -1 the remainder is 0 for each goal. Skipping 3 and showing
  // every 2 gives goals 4, 6 and 8.
  const int remainder = every == 0 ? n : n % every;
  if (n > pacing.skipFirstRequests && remainder == 0) {
    // Noted at the request, whether or not an ad appears, so the second check for the same goal
    // does not ask again.
    lastInterstitialGoalCount_ = n;
    ++interstitialsRequested;
    platform::Log::Info("GameManagement: level-end interstitial after goal " + std::to_string(n) +
                        " on " +
                        (gameObject().scene() ? gameObject().scene()->name() : std::string("?")));
    ads_->ShowInterstitial("");
  }
}

// For callers other than the next-level button. It skips that button's state check, so the caller
// chooses the right moment.
void GameManagement::StartNextLevel() {
  Click();
  LoadNextLevel();
}

void GameManagement::LoadNextLevel() {
  const int nr = levelNr();
  // Without a known number there is no next level to work out, so the current one stays open.
  if (nr == -1) {
    platform::Log::Error("ERROR - could not find level number for actual level");
    return;
  }
  // Stops at the last hole, so nr + 1 cannot go past Course::MAX_HOLES.
  if (nr >= Course::MAX_HOLES) {
    platform::Log::Error("FINISHED - implement final result");
    return;
  }
  auto course = GetCourseDefinition();
  if (course) storageManager->LoadLevel(*course, nr + 1);
}

void GameManagement::ShowFinalResult() {
  // These values are filled by SaveResult on the last level, so this belongs after that level's
  // result.
  hud->ShowFinalResult(courseStarsRunning, courseShotsRunning, newRecord);
  PlaySound(Sounds::Goal, 1, 1);
}

void GameManagement::BackToMenu() {
  auto course = GetCourseDefinition();
  // The running values of a course without a new record are removed only here, on leaving for the
  // menu.
  if (deleteRunningOnBackToMenu && course) storageManager->DeleteRunning(*course);
  // Set before the scene changes, so that the menu can find it when it starts.
  if (GameProfile* profile = GameProfile::Instance()) profile->showCourseSelectionInMainMenu = true;
  if (!platform::Runtime::Current().LoadScene("Menu"))
    platform::Log::Error("GameManagement: the scene \"Menu\" could not be loaded");
}

}  // namespace kickabout
