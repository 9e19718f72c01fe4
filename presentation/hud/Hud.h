#pragma once
// The play screen's HUD: one component that owns references to every screen element of a level
// (shoot buttons with their gauges, ball panel, info panel, info line with its confetti, goal
// banners, scoreboard, dialogs, tutorial hints, touch areas) and the camera gestures. It decides
// nothing about play: the game controller calls these operations at fixed points of its state
// machine and reads back only whether a dialog or the scoreboard is open, whether a screen point
// lies in a touch area, and which gauge is active. On-screen buttons press numbered buttons of
// custom controller 0 (HudButton), never the HUD.
//
// Every element is optional: a missing one is simply not shown. The `...Shown` flags mirror what
// the operations asked for, so the controller and tests can read the state even without the
// elements (headless scenes).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "presentation/hud/ShootButtonPosition.h"

namespace platform {
class RectTransform;
class Text;
class PanGestureRecognizer;
class ScaleGestureRecognizer;
class TapGestureRecognizer;
}  // namespace platform

namespace kickabout {

class Ball;
class BallSkin;
class BallSkinButton;
class GameManagement;
class GlitterManager;
class InfoPanel;
class Scoreboard;
class Speedometer;
class TrajectoryProjector;
class TrajectoryProjectorSimple;

class Hud : public platform::Component {
  KB_COMPONENT(Hud, platform::Component)

 public:
  /// Seconds the confetti burst emits after a goal.
  static constexpr float GLITTER_DURATION = 0.25f;
  /// Pan: camera shift per pixel of two-finger drag is 1 / (zoom factor * this).
  static constexpr float PAN_PIXELS_PER_UNIT = 25.0f;

  using ObjectRef = platform::Ref<platform::GameObject>;

  platform::Ref<platform::RectTransform> imageTrajectoryRefPoint;
  ObjectRef buttonZoomIn;
  ObjectRef panelBadResult, panelVideoForBalls, panelRestartLevel, panelEndGame, panelMessage;
  /// The rate dialog (content key "panelRate"; `panelRate` itself says whether it is open).
  ObjectRef panelRateDialog;
  /// Regions where a touch may start aiming (content key "touchAreaRects"). With none, the
  /// screen-fraction rectangles of `screenTouchAreas` are used, and without those the whole screen.
  std::vector<platform::Ref<platform::RectTransform>> touchAreas;
  /// Older scenes' touch areas in screen fractions (0..1, origin bottom left; content key
  /// "touchAreas").
  std::vector<platform::Rect> screenTouchAreas;
  ObjectRef buttonShootLeft, buttonShootRight, activeShootButton;
  ObjectRef buttonQuit, buttonScoreboard, buttonRestart, buttonNextLevel, buttonToMenu, buttonFinalResult;
  ObjectRef ballPanel;
  /// Every ball-selection button below the HUD, inactive ones included (collected at creation).
  std::vector<platform::Ref<BallSkinButton>> ballSkinButtons;
  ObjectRef tutorialFinger, tutorialTwoFinger;
  bool tutorialFingerActiveOnShowScoreboard = false;
  bool tutorialTwoFingerActiveOnShowScoreboard = false;
  platform::Ref<InfoPanel> infoPanel;
  platform::Ref<Scoreboard> scoreboard;
  platform::Ref<GameManagement> gameManagment;
  ObjectRef imageGoal, imageGoalInOne;
  /// Seconds since the confetti burst started; -1 when idle.
  float timeGlitter = -1.0f;
  platform::Ref<platform::Text> labelInfo;
  platform::Ref<GlitterManager> glitterManager;
  /// Texts of the message and bad-result dialogs, for scenes whose dialogs carry no
  /// PanelMessage or PanelBadResult of their own.
  platform::Ref<platform::Text> labelMessage;
  platform::Ref<platform::Text> labelBadResult;
  /// The aiming aids the controller drives (world-space lines; they live beside the canvas).
  platform::Ref<TrajectoryProjector> trajectoryProjector;
  platform::Ref<TrajectoryProjectorSimple> trajectoryProjectorSimple;
  /// Gauge used when no shoot button carries one (older scenes).
  platform::Ref<Speedometer> speedometer;

  std::shared_ptr<platform::PanGestureRecognizer> panGesture;
  std::shared_ptr<platform::ScaleGestureRecognizer> scaleGesture;
  std::shared_ptr<platform::TapGestureRecognizer> doubleTapGesture;

  // What is shown; read by the controller and by tests.
  bool gameElementsShown = false;
  bool shootButtonShown = false;
  bool restartButtonShown = false;
  bool ballPanelShown = false;
  bool infoPanelShown = false;
  bool scoreboardButtonShown = false;
  bool zoomButtonShown = true;
  bool buttonQuitShown = false;
  bool buttonNextLevelShown = false;
  bool buttonToMenuShown = false;
  bool buttonFinalResultShown = false;
  bool trajectoryRefPointShown = false;
  platform::Vector3 trajectoryRefPoint{};
  bool goalShown = false;
  bool goalInOneShown = false;
  bool infoShown = false;
  std::string infoText;
  int shotsShown = 0;
  int parShown = 0;
  int windShown = 0;
  bool dialogBadResult = false;
  bool dialogEndGame = false;
  bool dialogVideoForBalls = false;
  bool dialogMessage = false;
  bool dialogRestartLevel = false;
  bool panelRate = false;
  /// Whether closing the rate dialog lets the scoreboard follow (mirrors the dialog's
  /// PanelRate when it has one); set through SetPanelRateShowScoreboardAfterClose.
  bool panelRateShowScoreboardAfterClose = false;
  std::string messageText;
  int badResultShots = 0, badResultPar = 0;
  int finalStars = 0;
  int finalShots = 0;
  bool finalNewRecord = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowGameElements(int shotNr, bool ballSelectionEnabled);
  void HideGameElements();
  void ShowMenu();
  void ShowButtonShoot(bool show);
  void ActivateShootButton(ShootButtonPosition position);
  void ActivateTouchAreasForShootButton();
  /// True when the screen point (pixels, origin bottom left) lies in a visible touch area.
  bool TouchAreaContainsPoint(platform::Vector2 screenPoint) const;
  Speedometer* GetSpeedometer() const;
  void ShowShots(int shotNr, int par);
  void ShowWind(int wind);
  void ShowInfo(bool show, const std::string& info, bool glitter);
  void ShowTrajectoryRefPoint(bool show, platform::Vector3 position);
  void ShowTrajectoryRefPoint(bool show);
  void ShowGoal(bool inOne);
  void HideGoal();
  void ShowScoreboard(bool show, bool forceHideButtons, int shotCount);
  bool IsScoreboardActive() const;
  void ShowFinalResult(int stars, int shots, bool newRecord);
  void ShowButtonQuit(bool show) { SetShown(buttonQuit, buttonQuitShown, show); }
  void ShowButtonNextLevel(bool show) { SetShown(buttonNextLevel, buttonNextLevelShown, show); }
  void ShowButtonToMenu(bool show) { SetShown(buttonToMenu, buttonToMenuShown, show); }
  void ShowButtonToFinalResult(bool show) { SetShown(buttonFinalResult, buttonFinalResultShown, show); }
  void ShowPanelRate(bool show) { SetShown(panelRateDialog, panelRate, show); }
  void ShowDialogEndGame(bool show) { SetShown(panelEndGame, dialogEndGame, show); }
  void ShowDialogRestartLevel(bool show) { SetShown(panelRestartLevel, dialogRestartLevel, show); }
  void ShowDialogBadResult(bool show, int shots, int par);
  /// Passes the ball type to the dialog when one is given; without one the dialog keeps its own.
  void ShowDialogVideoForBalls(bool show, BallSkin* ballSkin = nullptr);
  /// The ball type the refill offer was opened for, or nullptr.
  BallSkin* VideoForBallsSkin() const;
  void SetPanelRateShowScoreboardAfterClose(bool value);
  /// An empty message keeps the dialog's previous text.
  void ShowDialogMessage(bool show, const std::string& message);
  bool IsDialogOpen() const;
  /// The aiming hand, placed with its press point at `screenPoint` (pixels, origin bottom left).
  void ShowAimHint(bool show, platform::Vector3 screenPoint = {});
  void ShowZoomHint(bool show);
  bool aimHintShown = false;
  bool zoomHintShown = false;
  /// Refreshes the ball-selection counts from the ball's skins.
  void UpdateSkinsCount(const Ball& ball);

  static void Describe(platform::TypeBuilder<Hud>& t);

 private:
  static void SetShown(ObjectRef& element, bool& flag, bool show);
  static bool IsVisible(const ObjectRef& element);
  void CreateGestures();
  void RemoveGestures();
  bool gesturesChecked_ = false;
  platform::Ref<BallSkin> videoForBallsSkin_;
};

}  // namespace kickabout
