#pragma once
// The level object of a level scene: its record (par, wind), start point, borders, goal and
// tutorial flags. One per level scene; the game controller asks it for the start position, par,
// wind, goal position and whether it is the last level of its course.
#include <memory>
#include <string>
#include <vector>

#include "game/course/BorderContainer.h"
#include "game/course/LevelDefinition.h"
#include "game/course/ShootDirection.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class Goal;
class GameManagement;

class Level : public BorderContainer {
  KB_COMPONENT(Level, BorderContainer)

 public:
  /// Content index (not read by the game logic).
  int index = 0;
  platform::Ref<Goal> goal;
  bool alwaysShowGoalIndicator = false;
  /// Id of this level's record in the course list (course key + "_" + number); resolved into
  /// `levelDefinition` when the level is created.
  std::string levelDefinitionId;
  std::shared_ptr<LevelDefinition> levelDefinition;
  bool autoStart = false;
  bool hasAimTutorial = false;
  bool hasZoomTutorial = false;
  bool zoomDisabled = false;
  platform::Vector3 presentationCameraPosition{};
  ShootDirection initialShootDirection = ShootDirection::Right;
  platform::Ref<GameManagement> gameManagement;
  std::vector<std::string> tutorialsOnStart;
  std::string tutorialOnFirstAim;

  void Awake() override;

  /// World position of the child "StartPosition" (the level's own position when it has none).
  /// Also fills `goal` from the children, inactive ones included.
  platform::Vector3 GetStartPosition();
  /// The wind of one level start: 0 for (0, 0) or inverted bounds, else uniform in
  /// [windSpeedMin, windSpeedMax].
  int GetRandomWind();
  /// Same rule on explicit bounds, drawn from the engine's generator.
  static int RandomWind(int windSpeedMin, int windSpeedMax);
  /// The goal's position, or zero when the level has no goal.
  platform::Vector3 GetGoalPosition();
  platform::Vector3 GetMiddlePositionForZoom() const;
  float GetWidth() const;
  float GetMidPositionHorizontal() const;
  /// Position of an optional child "PresentationCamera": cached on first call, the child is
  /// then destroyed.
  platform::Vector3 GetPresentationCameraPosition();
  void CalculateRepresentationCameraPosition() { (void)GetPresentationCameraPosition(); }
  /// Remote par override: "Courses/<key>/Levels/<n>/Par" replaces the shared record's par.
  void ApplyAppConfig();
  /// par + 3 - shots, clamped to 1..5.
  static int GetStarCount(int par, int shots);
  /// Par of this level's record, 0 without one.
  int par() const { return levelDefinition ? levelDefinition->par : 0; }

  static void Describe(platform::TypeBuilder<Level>& t);

 private:
  bool presentationCameraCached_ = false;
};

}  // namespace kickabout
