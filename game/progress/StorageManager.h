#pragma once
// The game's facade over its progress: shot results per course and level (a running copy for
// the run in progress and a final copy for the best completed run), the goal counter and the
// rating counters. Present in the menu scene and in every level scene; it keeps no state of its
// own (results live in SaveSystem, rating counters in the preferences store).
#include <string>

#include "game/course/CourseDefinition.h"
#include "platform/core/Component.h"

namespace kickabout {

class BallSkin;

class StorageManager : public platform::Component {
  KB_COMPONENT(StorageManager, platform::Component)

 public:
  static constexpr const char* keyAudio = "audio";
  static constexpr const char* keyAchievedGoals = "achievedGoals";
  static constexpr const char* keyRatingDone = "ratingDone";
  static constexpr const char* keyRatingChecksSincleLastShow = "ratingChecksSinceLastShow";
  static constexpr const char* keyRatingsShown = "ratingsShown";

  void Awake() override;

  static std::string GetShotKey(const CourseDefinition& course, int level, bool running);
  int LoadShots(const CourseDefinition& course, int level, bool running) const;
  void SaveShots(const CourseDefinition& course, int level, bool running, int shots,
                 bool saveToDisk);
  bool IsLevelRunning(const CourseDefinition& course, int level) const;
  /// The level to resume, or -1 (nothing played, or the whole course played).
  int GetRunningLevel(const CourseDefinition& course) const;
  void DeleteRunning(const CourseDefinition& course, int level);
  /// Removes the running records of levels 1..MAX_HOLES, then saves.
  void DeleteRunning(const CourseDefinition& course);
  bool HasFinalResult(const CourseDefinition& course) const;
  int LoadStars(const CourseDefinition& course, int level, bool running,
                int defaultValueOnNonExist) const;
  int LoadOverallStars(const CourseDefinition& course, bool running) const;
  int LoadOverallShots(const CourseDefinition& course, bool running) const;
  /// The best run's stars once the course has one, the running stars before.
  int LoadOverallStarsEx(const CourseDefinition& course) const;
  /// Over all courses of the game profile: the player's overall stars.
  int LoadOverallStarsEx() const;
  void ConvertRunningToFinal(const CourseDefinition& course);
  /// key + "_" + level, levels below 2 written as 1.
  static std::string GetCourseSceneName(const CourseDefinition& course, int level);
  /// Sets the profile's level and loads that level's scene in the background.
  void LoadLevel(const CourseDefinition& course, int level);

  /// Balls of a type left: stored under the type's key, its initial count before anything is
  /// stored. Changes are saved at once.
  static int GetBallCount(const BallSkin& skin);
  static void SaveBallCount(const BallSkin& skin, int count);
  /// One ball fewer, never below 0.
  static void RedeemBall(const BallSkin& skin);
  static void CreditBall(const BallSkin& skin, int count);

  void IncreaseAchievedGoals(bool saveToDisk);
  int GetAchievedGoals() const;

  bool GetRatingDone() const;
  void SetRatingDone(bool save);
  int GetRatingsShown() const;
  void IncreaseRatingsShown(bool save);
  int GetRatingChecksSincleLastShow() const;
  int IncreaseRatingChecksSinceLastShow(bool save);
  void ResetRatingChecksSincleLastShow(bool save);
  void SavePreferences();
  void SaveToDisk();
};

}  // namespace kickabout
