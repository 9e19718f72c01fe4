#pragma once
// The controller of one level scene: starts the level, runs the shot cycle (aim, kick, flight,
// rest), repeats failed shots, frees a ball stuck at a wall, counts shots, reacts to the goal,
// saves the result, shows the scoreboard, paces interstitials and the rating prompt, and moves
// on to the next level, the final result or the menu. Exactly one per level scene (tag
// "GameManagement"); all its fields start fresh with every level.
//
// Input: the touch that aims arrives through the platform's touches; every on-screen button
// arrives as a numbered button of the input mapping's custom controller 0 (ids below).
#include <memory>
#include <string>
#include <vector>

#include "game/ball/BallSkinType.h"
#include "game/course/CourseDefinition.h"
#include "game/flow/AdsPort.h"
#include "game/flow/GameState.h"
#include "game/flow/Menu.h"
#include "game/flow/ShotOutcome.h"
#include "game/tutorial/TutorialStates.h"
#include "game/sound/Sounds.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class Ball;
class Goal;
class GameCamera;
class Hud;
class Level;
class StorageManager;
class Striker;
class Speedometer;
class Tutorial;
class DynamicTutorial;

class GameManagement : public Menu {
  KB_COMPONENT(GameManagement, Menu)

 public:
  static constexpr int kCountRaycastsForLockCheck = 2;
  static constexpr float kInitialBallAngle = 45.0f;
  // Button ids of the play screen (custom controller 0).
  static constexpr int kButtonZoom = 0;
  static constexpr int kButtonShoot = 3;
  static constexpr int kButtonSpike = 4;
  static constexpr int kButtonStandard = 5;
  static constexpr int kButtonPredictor = 6;
  static constexpr int kButtonBouncer = 7;
  static constexpr int kButtonResistor = 8;
  static constexpr int kButtonBadResultReplay = 10;
  static constexpr int kButtonBadResultAccept = 11;
  static constexpr int kButtonExplodable = 12;
  static constexpr int kButtonScoreboard = 13;
  static constexpr int kButtonNextLevel = 20;
  static constexpr int kButtonQuit = 21;
  static constexpr int kButtonFinalResult = 22;
  static constexpr int kButtonToMenu = 23;
  static constexpr int kButtonTutorialOk = 24;
  static constexpr int kButtonVideoForBallsWatch = 25;
  static constexpr int kButtonVideoForBallsClose = 26;
  static constexpr int kButtonMessageOk = 27;
  static constexpr int kButtonRestart = 28;
  static constexpr int kButtonRestartCancel = 29;
  static constexpr int kButtonRestartVideo = 30;
  static constexpr int kButtonFinalResultClose = 31;
  static constexpr int kButtonRateLater = 32;
  static constexpr int kButtonRateNow = 33;
  /// Shown when a rewarded video (restart, balls) could not be played.
  static constexpr const char* kNoVideoMessage = "No video is available right now. Please try again later.";

  // Aiming tuning (shot strengths are launch speeds before the ball's gravity compensation).
  static constexpr float MIN_SHOOT_ANGLE = 5.0f;
  static constexpr float MAX_SHOOT_ANGLE = 175.0f;
  static constexpr float MIN_STRENGTH_DEVIATION = 0.85f;
  static constexpr float MAX_STRENGTH_DEVIATION = 1.15f;
  static constexpr float SAND_STRENGTH_FACTOR = 0.75f;
  /// Shot strengths the Simple scheme's gauge gives: its strongest at the needle's low end.
  static constexpr float SIMPLE_MIN_STRENGTH = 10.0f;
  static constexpr float SIMPLE_MAX_STRENGTH = 69.0f;

  // Collaborators (content references; looked up in the scene when empty).
  platform::Ref<Hud> hud;
  platform::Ref<Ball> ball;
  platform::Ref<Striker> striker;
  platform::Ref<GameCamera> gameCamera;
  platform::Ref<StorageManager> storageManager;
  platform::Ref<Goal> goal;
  /// The play screen's tutorial panel (content reference; found in the scene when empty).
  platform::Ref<Tutorial> tutorial;

  GameState gameState = GameState::WaitForStart;
  int shotNr = 0;
  bool achievedGoal = false;
  bool lastShotFailed = false;
  bool playedOutOfBounceWhistle = false;
  float timeOutOfBounds = 0.0f;
  float burstTime = 0.0f;
  float timeWaitForLockCheck = 0.0f;
  float timeWaitingAfterGoal = 0.0f;
  float timeBeforeShowScoreboard = 0.0f;
  float timeBeforeShowRating = 0.0f;
  platform::Vector3 lastBallShootPosition{};
  platform::Vector3 lastCameraShootPosition{};
  bool isLastLevel = false;
  bool directStart = false;
  bool deleteRunningOnBackToMenu = false;
  int courseStarsRunning = 0;
  int courseShotsRunning = 0;
  int courseStarsFinalPrevious = 0;
  bool newRecord = false;
  int wind = 0;

  // Aiming.
  float angle = kInitialBallAngle;
  float strength = 30.0f;
  float shootAngleAtTouchStart = kInitialBallAngle;
  float minShotStrength = 6.0f;
  float maxShotStrength = 55.0f;
  float defaultShotStrength = 30.0f;
  float lastFailedShotAngle = kInitialBallAngle;
  platform::Vector3 trajectoryRefPoint{};
  platform::Vector2 initialTouchPosition{};
  platform::Vector2 lastTouchPosition{};
  platform::Vector2 currentTouchPosition{};
  bool touchDown = false;
  bool touchUp = false;
  bool hasOnceZoomed = false;
  // Aiming by keys and controller (actions "AimAngle" and "AimStrength" of the input map:
  // arrows, A/D/W/S, the left stick and the d-pad): degrees and strength units per second.
  static constexpr float KEY_AIM_ANGLE_SPEED = 45.0f;
  static constexpr float KEY_AIM_STRENGTH_SPEED = 25.0f;
  /// The keys or the controller are changing the aim (set while a direction is held).
  bool keyAiming = false;
  /// Ball type for the next shot (None: the standard ball).
  BallSkinType skinToSelectAfterTutorial = BallSkinType::None;

  // In-level tutorials (GameManagementTutorial.cpp).
  /// Seconds before a hint appears once its level has started.
  static constexpr float kTutorialHintDelay = 0.25f;
  /// Where the aiming hand sits relative to the ball (world units): below and ahead of it, clear
  /// of the ball and of the kicker behind it.
  static constexpr float kAimHintOffsetX = 1.5f;
  static constexpr float kAimHintOffsetY = -1.5f;
  AimTutorialState aimTutorialState = AimTutorialState::Init;
  ZoomTutorialState zoomTutorialState = ZoomTutorialState::Init;
  float timeBeforeAimTutorial = 0.0f;
  float timeBeforeZoomTutorial = 0.0f;
  /// 82.5 % of the strongest shot, taken before the WYSIWYG scaling.
  float aimTutorialRequiredShotStrength = 0.0f;
  /// Tutorial ids shown in this level.
  std::vector<std::string> completedTutorials;
  bool allStartTutorialsShown = false;
  bool infoActiveBeforeTutorial = false;
  /// The scene's marked areas, in collection order.
  std::vector<platform::Ref<DynamicTutorial>> dynamicTutorials;

  /// How the last finished shot ended, and how many shots have finished; for tools and tests.
  ShotOutcome lastShotOutcome = ShotOutcome::None;
  int finishedShots = 0;
  platform::Vector3 lastShotEndPosition{};
  /// Set by the rating button; tests and the store hook read it.
  int ratePagesOpened = 0;
  /// Click sounds this controller has asked for (one per button press); tests read it.
  int clicksPlayed = 0;
  int interstitialsRequested = 0;
  int waterRingsCreated = 0;
  platform::Vector3 lastWaterRingsPosition{};

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- called by other components
  void AchievedGoal();
  void OnBallBurst();
  void StrikerHitBall();
  void FinishedLerping();
  /// Ripples on the water surface at `position` (called by the ball entering water). Counted
  /// until the water effects exist.
  void CreateWaterRings(platform::Vector3 position);
  void ZoomStarted();
  void EndAdjustAngle();
  // ---- tutorials and hints
  void HandleAimTutorial();
  void HandleZoomTutorial();
  void HandleStartTutorials();
  /// When an aiming touch ends: the level's first-aim card, once.
  void HandleShootTutorial();
  void ShowTutorial(const std::string& tutorialID, bool addToCompleted);
  /// The card's OK button (the tutorial panel calls it).
  void OnTutorialOk();
  /// The player zoomed and panned: the camera is off its standard zoom and shifted.
  bool HasZoomedAndPositionShifted() const;
  /// After a rest with both sides free: the first marked area holding the ball whose card has
  /// not been shown credits its balls and shows its card. True when one was taken.
  bool OfferDynamicTutorial();
  bool TutorialShowing() const;
  bool IsTutorialCompleted(const std::string& id) const;
  bool IsGameStateBeforeKick() const;
  /// The controller of the loaded level: the object tagged "GameManagement"; nullptr in scenes
  /// without a game (the menu's presentations).
  static GameManagement* FindInScene();
  /// The profile's active course, else the course that holds this level's record.
  std::shared_ptr<CourseDefinition> GetCourseDefinition() const;
  Level* activeLevel();
  Level* GetActiveLevel() { return activeLevel(); }
  /// This level's number in its course; -1 when it cannot be determined.
  int levelNr();

  // ---- flow
  void Neutralize();
  void ShowLevelResult(bool save, float countdown);
  void SaveResult();
  /// Increases the rating-check counter and tells whether the prompt is due.
  bool IsRatingPossible(bool saveChanges);
  void ShowAds();
  /// Clicks and loads the next level (for callers other than the next-level button, whose
  /// press has clicked already).
  void StartNextLevel();
  void ShowFinalResult();
  void BackToMenu();
  float GetStartAngleForNextShot();
  bool IsBallAtStartPosition();
  void PositionPlayerToBall();
  /// Redraws the trajectory preview for the current angle and strength (after a ball-type
  /// switch, whose preview step may differ).
  void UpdateTrajectory();
  /// The ball type for the coming shot: the one chosen for it, else the standard ball.
  void ActivateNextBallSkin();
  /// Only while aiming, for another type with balls left (or unlimited).
  bool CanSwitchToBallSkin(BallSkinType type) const;
  bool CanIncreaseBallCountByVideo(BallSkinType type) const;
  void SwitchBallSkin(BallSkinType type, bool suggestVideoIfConsumed);
  /// The shot value handed to the ball at the kick: the Simple gauge's strength, or the aimed
  /// strength (× 0.75 in sand) times the gauge's deviation.
  float ShotValue() const;
  /// "Level n - Par p" on the first shot, "Shot n" afterwards.
  std::string InfoText();

  /// The ad service used for rewarded videos and interstitials; GameEngineAds by default.
  void SetAds(std::shared_ptr<AdsPort> ads) { ads_ = std::move(ads); }
  AdsPort& ads() { return *ads_; }

  static void Describe(platform::TypeBuilder<GameManagement>& t);

 private:
  void StepState();
  void CheckButtons();
  bool HandleButton(int id);
  void ReadTouch();
  void PrepareShot();
  void ResetAim();
  void WaitForAdjustStep();
  /// Angle and strength from the aiming keys and the stick; true while they are held.
  bool KeyAimStep();
  /// The submit action (Return, Enter, controller A) with no control in focus: a kick.
  bool SubmitKicks() const;
  void AdjustAngleStep();
  void StartKickStep();
  void BallFlyingStep();
  void RepeatShot(ShotOutcome reason);
  void LockCheck(bool left);
  void WaitForScoreboardStep();
  void ShowingScoreboardStep();
  void WaitForRatingStep();
  void CloseRatingPrompt();
  /// StartNextLevel without its click.
  void LoadNextLevel();
  void OfferReplayVideo();
  void OfferRestartVideo();
  /// The ball-refill video for the type the offer was opened for (button 25).
  void ShowRewardedForBalls();
  /// Tells the player that a rewarded video did not play (not after the player closed it).
  void TellNoVideo(RewardedVideoResult result);
  void UpdateTrajectoryRefpoint();
  // Sound output lives in GameManagementSound.cpp.
  void PlaySound(Sounds sound, float volume, float pitch);
  void PlayClick();
  /// Every click of this controller goes through here (counted, then played).
  void Click();
  /// Music at the start of a level: lowered to the play volume, and the course's soundtrack
  /// started when the level was started directly.
  void StartLevelMusic();
  void EndShot(ShotOutcome outcome);
  bool ButtonDown(int id) const;
  bool ButtonUp(int id) const;
  bool InSand() const;
  bool DialogOpen() const;

  platform::Ref<Level> activeLevel_;
  int levelNr_ = -1;
  std::shared_ptr<AdsPort> ads_;
  /// The achieved-goal count of this level's interstitial request (-1: none yet).
  int lastInterstitialGoalCount_ = -1;
  int aimingFingerId_ = -1;
};

}  // namespace kickabout
