/*
 * Connects a level scene to its shared record and answers questions about its positions, wind and
 * star rating. Awake resolves the record and applies the remote par, while the goal and the
 * presentation camera are looked up on first need and then remembered. Missing pieces mostly give
 * neutral results, such as zero wind without a record or zero width without side borders.
 */
#include "game/course/Level.h"

#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/flow/GameManagement.h"
#include "platform/core/NumberField.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"

namespace kickabout {

using platform::Vector3;

void Level::Describe(platform::TypeBuilder<Level>& t) {
  t.Field("index", &Level::index)
      .Field("goal", &Level::goal)
      .Field("alwaysShowGoalIndicator", &Level::alwaysShowGoalIndicator)
      .Field("levelDefinition", &Level::levelDefinitionId)
      .Field("autoStart", &Level::autoStart)
      .Field("hasAimTutorial", &Level::hasAimTutorial)
      .Field("hasZoomTutorial", &Level::hasZoomTutorial)
      .Field("zoomDisabled", &Level::zoomDisabled)
      .Field("presentationCameraPosition", &Level::presentationCameraPosition)
      .Field("initialShootDirection", &Level::initialShootDirection)
      .Field("tutorialsOnStart", &Level::tutorialsOnStart)
      .Field("tutorialOnFirstAim", &Level::tutorialOnFirstAim);
}

void Level::Awake() {
  gameManagement = GameManagement::FindInScene();

  // A record assigned beforehand is kept. With no record and an empty id the level runs without
  // one, and no error is logged.
  if (!levelDefinition && !levelDefinitionId.empty()) {
    if (GameProfile* profile = GameProfile::Instance())
      levelDefinition = profile->FindLevelDefinition(levelDefinitionId);
    if (!levelDefinition)
      platform::Log::Error("Level: no level record '" + levelDefinitionId + "' in the course list");
  }
  // Comes last because it needs both the game management and the record found above, and returns
  // without effect if either is empty.
  ApplyAppConfig();
}

Vector3 Level::GetStartPosition() {
  if (!goal) goal = GetComponentInChildren<Goal>(true);
  if (platform::Transform* start = transform().Find("StartPosition")) return start->position();
  platform::Log::Warning("Level: no child \"StartPosition\" in level '" + name() + "'");
  return transform().position();
}

int Level::RandomWind(int windSpeedMin, int windSpeedMax) {
  if (windSpeedMin == 0 && windSpeedMax == 0) return 0;
  // Inverted bounds count as no wind: a minimum of 5 with a maximum of 2 gives 0.
  if (windSpeedMax < windSpeedMin) return 0;
  if (windSpeedMin == windSpeedMax) return windSpeedMin;
  // The upper bound of Range is exclusive, hence the added 1: bounds 2 and 5 become Range(2, 6),
  // which draws 2, 3, 4 or 5. The saturating add keeps the largest int from overflowing.
  return platform::Random::Range(windSpeedMin, platform::SaturatingAdd(windSpeedMax, 1));
}

int Level::GetRandomWind() {
  if (!levelDefinition) return 0;
  return RandomWind(levelDefinition->windSpeedMin, levelDefinition->windSpeedMax);
}

Vector3 Level::GetGoalPosition() {
  if (!goal) goal = GetComponentInChildren<Goal>(true);
  return goal ? goal->transform().position() : Vector3::zero();
}

Vector3 Level::GetMiddlePositionForZoom() const {
  // All the borders are needed here, whereas the width and horizontal midpoint below need only the
  // left and right ones.
  if (!HasBorders()) return transform().position();
  return {(borderLeft->position().x + borderRight->position().x) / 2,
          (borderTop->position().y + borderBottom->position().y) / 2, 0};
}

float Level::GetWidth() const {
  if (!borderLeft || !borderRight) return 0;
  return borderRight->position().x - borderLeft->position().x;
}

float Level::GetMidPositionHorizontal() const {
  if (!borderLeft || !borderRight) return transform().position().x;
  // Borders at x = -4 and x = 10 give a midpoint of 3.
  return (borderLeft->position().x + borderRight->position().x) / 2;
}

Vector3 Level::GetPresentationCameraPosition() {
  // A separate flag marks the lookup as done, since any position, zero included, may be a real
  // value. Without a child, the position set through the described field stays in use.
  if (!presentationCameraCached_) {
    if (platform::Transform* cam = transform().Find("PresentationCamera")) {
      // The position is copied before the child is destroyed, as it cannot be read from the child
      // later.
      presentationCameraPosition = cam->position();
      platform::Destroy(&cam->gameObject());
    }
    presentationCameraCached_ = true;
  }
  return presentationCameraPosition;
}

void Level::ApplyAppConfig() {
  GameProfile* profile = GameProfile::Instance();
  if (!profile || !levelDefinition || !gameManagement) return;
  const RemoteValues& remote = profile->remoteValues();
  if (!remote.IsPresent()) return;
  auto course = gameManagement->GetCourseDefinition();
  if (!course) return;
  // The number is 1-based, so the third level of course "meadow" reads
  // "Courses/meadow/Levels/3/Par".
  const int number = profile->GetLevelNumber(levelDefinition.get());
  const std::string path =
      "Courses/" + course->key + "/Levels/" + std::to_string(number) + "/Par";
  // Writes to the record shared with the course list, so the new par outlives this level object.
  if (auto par = remote.GetInt(path)) levelDefinition->par = *par;
}

int Level::GetStarCount(int par, int shots) {
  // With par 3, one shot gives 5 stars, three shots give 3 and five give 1; a sixth would give 0
  // and is raised to 1. Saturating arithmetic keeps extreme values from wrapping round to the
  // wrong end of the range.
  return platform::Mathf::Clamp(platform::SaturatingSub(platform::SaturatingAdd(par, 3), shots), 1, 5);
}

}  // namespace kickabout
