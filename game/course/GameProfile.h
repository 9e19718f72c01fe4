#pragma once
// The game-wide profile: the course list, the current selection, course unlocking and the game
// switches that the remote configuration may override. One instance for the whole run, created
// on first request from the template "GameProfile" (content/templates/GameProfile.json).
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEngineGameProfile.h"
#include "game/course/ControlMethod.h"
#include "game/course/CourseDefinition.h"
#include "game/course/RemoteValues.h"
#include "platform/core/Event.h"

namespace kickabout {

class GameProfile : public GameEngineGameProfile<GameProfile> {
  KB_COMPONENT(GameProfile, GameEngineGameProfile<GameProfile>)

 public:
  /// Content resource of the course list.
  std::string courseListFile = "assets/courses/courses.json";
  /// All courses in menu order.
  std::vector<std::shared_ptr<CourseDefinition>> courseDefinitions;
  /// Course being played; empty when a level scene was started directly.
  std::shared_ptr<CourseDefinition> activeCourseDefinition;
  /// Level number being loaded; 1 at creation.
  int level = 1;
  bool allowBallSelection = true;
  bool forceDisableBallSelection = false;
  std::shared_ptr<CourseDefinition> courseToVisuallyUnlockInMenu;
  std::shared_ptr<CourseDefinition> lastPlayedCourse;
  bool showCourseSelectionInMainMenu = false;
  int ratingFirstSkips = 3;
  int ratingSkips = 5;
  ControlMethod controlMethod = ControlMethod::WYSIWYG;

  void Awake() override;
  void OnDestroy() override;

  /// Loads the course list (again) from `courseListFile`.
  void LoadCourses();
  bool IsBallSelectionEnabled() const { return allowBallSelection && !forceDisableBallSelection; }
  CourseDefinition* FindCourse(const std::string& key) const;
  std::shared_ptr<CourseDefinition> FindCourseShared(const std::string& key) const;
  /// The record with that id (course key + "_" + number), or nullptr.
  std::shared_ptr<LevelDefinition> FindLevelDefinition(const std::string& id) const;
  std::shared_ptr<CourseDefinition> GetCourseDefinitionForLevelDefinition(
      const LevelDefinition* levelDefinition) const;
  /// Level number within its course, or -1 when no course holds the record.
  int GetLevelNumber(const LevelDefinition* levelDefinition) const;
  /// isUnlocked = overallStars >= starsToUnlock, for every course (locks again too).
  void UpdateCourseUnlocks(int overallStars);
  /// Picks the first locked course that the stars now unlock, unless one is already chosen.
  void UpdateCourseToUnlockInMenu(int overallStars);
  void ClearCourseToUnlockInMenu() { courseToVisuallyUnlockInMenu.reset(); }
  /// Recomputes both from the stored results (StorageManager's overall stars). The progress
  /// store calls it whenever results change (`celebrate`: a course the stars newly unlock
  /// becomes the one to show in the menu, before it is marked unlocked) and once when the
  /// profile file has been loaded (no celebration for what earlier runs unlocked).
  void RefreshCourseUnlocks(bool celebrate);

  /// The remote configuration the game reads: the app configuration service unless a test
  /// sets another source.
  RemoteValues& remoteValues() const { return *remoteValues_; }
  void SetRemoteValues(std::shared_ptr<RemoteValues> values);
  /// Re-reads the remote switches; runs on every successful download.
  void OnAppConfigDownloaded();
  void UpdateAllowBallSelection();
  void UpdateRating();
  /// Applies "Courses/<key>/StarsToUnlock" of the remote configuration to every course and
  /// recomputes which courses are unlocked.
  void UpdateRemoteStarsToUnlock();

  static void Describe(platform::TypeBuilder<GameProfile>& t);

 private:
  std::shared_ptr<RemoteValues> remoteValues_;
  platform::EventToken downloadToken_ = 0;
};

}  // namespace kickabout
