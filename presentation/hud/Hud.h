#pragma once
// The play screen's HUD as the level controller drives it: visibility of the game elements,
// buttons, banners, the scoreboard and the dialogs, the info line, the touch areas in which
// aiming may start, and the active shoot button's strength gauge. This form keeps the state
// (which is what the controller reads back) and logs what it would show; drawing comes with
// the UI toolkit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class GameManagement;
class Scoreboard;
class Speedometer;
class CourseDefinition;

class Hud : public platform::Component {
  KB_COMPONENT(Hud, platform::Component)

 public:
  /// Regions where a touch may start aiming, in screen fractions (0..1, origin bottom left).
  /// Empty means the whole screen.
  std::vector<platform::Rect> touchAreas;
  platform::Ref<Scoreboard> scoreboard;
  platform::Ref<Speedometer> speedometer;
  platform::Ref<GameManagement> gameManagment;

  // What is shown; read by the controller and by tests.
  bool gameElementsShown = false;
  bool shootButtonShown = false;
  bool restartButtonShown = false;
  bool ballPanelShown = false;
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
  bool panelRateShowScoreboardAfterClose = false;
  std::string messageText;
  int finalStars = 0;
  int finalShots = 0;
  bool finalNewRecord = false;

  void Awake() override;
  void Start() override;

  void ShowGameElements(int shotNr, bool ballSelectionEnabled);
  void HideGameElements();
  void ShowButtonShoot(bool show) { shootButtonShown = show; }
  /// True when the screen point (pixels) lies in a touch area.
  bool TouchAreaContainsPoint(platform::Vector2 screenPoint) const;
  Speedometer* GetSpeedometer() const;
  void ShowShots(int shotNr, int par);
  void ShowWind(int wind);
  void ShowInfo(bool show, const std::string& info, bool glitter);
  void ShowTrajectoryRefPoint(bool show, platform::Vector3 position);
  void ShowTrajectoryRefPoint(bool show) { trajectoryRefPointShown = show; }
  void ShowGoal(bool inOne);
  void HideGoal();
  void ShowScoreboard(bool show, bool forceHideButtons, int shotCount);
  bool IsScoreboardActive() const;
  void ShowFinalResult(int stars, int shots, bool newRecord);
  void ShowButtonQuit(bool show) { buttonQuitShown = show; }
  void ShowButtonNextLevel(bool show) { buttonNextLevelShown = show; }
  void ShowButtonToMenu(bool show) { buttonToMenuShown = show; }
  void ShowButtonToFinalResult(bool show) { buttonFinalResultShown = show; }
  void ShowPanelRate(bool show) { panelRate = show; }
  void ShowDialogEndGame(bool show) { dialogEndGame = show; }
  void ShowDialogRestartLevel(bool show) { dialogRestartLevel = show; }
  void ShowDialogBadResult(bool show, int shots, int par);
  void ShowDialogVideoForBalls(bool show) { dialogVideoForBalls = show; }
  void ShowDialogMessage(bool show, const std::string& message);
  bool IsDialogOpen() const;

  static void Describe(platform::TypeBuilder<Hud>& t);
};

}  // namespace kickabout
