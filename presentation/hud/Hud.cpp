#include "presentation/hud/Hud.h"

#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/scoreboard/Scoreboard.h"

namespace kickabout {

void Hud::Describe(platform::TypeBuilder<Hud>& t) {
  t.Field("touchAreas", &Hud::touchAreas)
      .Field("scoreboard", &Hud::scoreboard)
      .Field("speedometer", &Hud::speedometer);
}

void Hud::Awake() {
  if (!gameManagment) gameManagment = platform::FindObjectOfType<GameManagement>();
  if (!scoreboard) scoreboard = GetComponentInChildren<Scoreboard>(true);
  if (!speedometer) speedometer = GetComponentInChildren<Speedometer>(true);
}

void Hud::Start() {
  dialogBadResult = dialogEndGame = dialogVideoForBalls = dialogMessage = false;
  dialogRestartLevel = panelRate = false;
  trajectoryRefPointShown = infoShown = false;
  buttonNextLevelShown = buttonToMenuShown = buttonFinalResultShown = buttonQuitShown = false;
  goalShown = goalInOneShown = false;
  if (scoreboard) scoreboard->Initialize();
}

void Hud::ShowGameElements(int shotNr, bool ballSelectionEnabled) {
  gameElementsShown = true;
  ballPanelShown = ballSelectionEnabled;
  restartButtonShown = shotNr > 2;
  shootButtonShown = true;
}

void Hud::HideGameElements() {
  gameElementsShown = false;
  ballPanelShown = false;
  restartButtonShown = false;
  shootButtonShown = false;
}

bool Hud::TouchAreaContainsPoint(platform::Vector2 p) const {
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  if (w <= 0 || h <= 0) return false;
  const platform::Vector2 n{p.x / w, p.y / h};
  if (touchAreas.empty()) return n.x >= 0 && n.x <= 1 && n.y >= 0 && n.y <= 1;
  for (const auto& r : touchAreas)
    if (r.Contains(n)) return true;
  return false;
}

Speedometer* Hud::GetSpeedometer() const { return speedometer.get(); }

void Hud::ShowShots(int shotNr, int par) {
  shotsShown = shotNr;
  parShown = par;
}

void Hud::ShowWind(int wind) { windShown = wind; }

void Hud::ShowInfo(bool show, const std::string& info, bool /*glitter*/) {
  infoShown = show;
  infoText = info;
}

void Hud::ShowTrajectoryRefPoint(bool show, platform::Vector3 position) {
  trajectoryRefPointShown = show;
  trajectoryRefPoint = position;
}

void Hud::ShowGoal(bool inOne) {
  goalInOneShown = inOne;
  goalShown = !inOne;
}

void Hud::HideGoal() { goalShown = goalInOneShown = false; }

void Hud::ShowScoreboard(bool show, bool forceHideButtons, int shotCount) {
  buttonQuitShown = show && !forceHideButtons;
  buttonNextLevelShown = show && !forceHideButtons;
  shootButtonShown = !show;
  if (!scoreboard) return;
  if (show && scoreboard->isShown) return;
  int overall = 0;
  std::shared_ptr<CourseDefinition> course;
  if (gameManagment) course = gameManagment->GetCourseDefinition();
  if (show && course)
    if (auto* storage = platform::FindObjectOfType<StorageManager>())
      overall = storage->LoadOverallStarsEx(*course);
  scoreboard->Show(course.get(), show, overall, shotCount);
}

bool Hud::IsScoreboardActive() const { return scoreboard && scoreboard->isShown; }

void Hud::ShowFinalResult(int stars, int shots, bool newRecord) {
  if (scoreboard) scoreboard->Show(nullptr, false, 0, 0);
  buttonFinalResultShown = false;
  buttonToMenuShown = true;
  finalStars = stars;
  finalShots = shots;
  finalNewRecord = newRecord;
  dialogEndGame = true;
  goalShown = goalInOneShown = false;
  shootButtonShown = false;
  platform::Log::Info("Hud: final result: " + std::to_string(stars) + " stars, " +
                      std::to_string(shots) + " shots" + (newRecord ? ", new record" : ""));
}

void Hud::ShowDialogBadResult(bool show, int shots, int par) {
  dialogBadResult = show;
  if (show)
    platform::Log::Info("Hud: bad result: " + std::to_string(shots) + " shots, par " +
                        std::to_string(par));
}

void Hud::ShowDialogMessage(bool show, const std::string& message) {
  dialogMessage = show;
  if (!message.empty()) messageText = message;
}

bool Hud::IsDialogOpen() const {
  return dialogBadResult || dialogEndGame || dialogVideoForBalls || dialogMessage ||
         dialogRestartLevel || panelRate;
}

}  // namespace kickabout
