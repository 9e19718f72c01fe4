#pragma once
// The game's facade over its progress: shot results per course and level (a running copy for
// the run in progress and a final copy for the best completed run), the goal counter, the hint
// flags and ball counts (all in the profile file, through SaveSystem) and the audio switch and
// rating counters (in the preferences store). Present in the menu scene and in every level
// scene; it keeps no state of its own. Writes stay in memory unless an operation says it saves.
// Every operation that changes shot results also recomputes the course unlocks
// (GameProfile::RefreshCourseUnlocks).
#include <string>

#include "game/course/CourseDefinition.h"
#include "platform/core/Component.h"

namespace kickabout {

class BallSkin;
class GameProfile;

class StorageManager : public platform::Component {
  KB_COMPONENT(StorageManager, platform::Component)

 public:
  static constexpr const char* keyAudio = "audio";
  static constexpr const char* keyAchievedGoals = "achievedGoals";
  static constexpr const char* keyRatingDone = "ratingDone";
  static constexpr const char* keyRatingChecksSincleLastShow = "ratingChecksSinceLastShow";
  static constexpr const char* keyRatingsShown = "ratingsShown";
  static constexpr const char* keySwipeTutorialCompleted = "swipeCompleted";
  static constexpr const char* keyTutorialAimCompleted = "tutorialAimCompleted";
  static constexpr const char* keyTutorialZoomCompleted = "tutorialZoomCompleted";
  /// Declared for completeness; nothing reads or writes it.
  static constexpr const char* keyTutorialSwipeCompleted = "tutorialSwipeCompleted";

  void Awake() override;

  static std::string GetShotKey(const CourseDefinition& course, int level, bool running);
  // The result queries read the store only; they are static so that code without a scene
  // (the profile's unlock computation, tools) can use them too.
  static int LoadShots(const CourseDefinition& course, int level, bool running);
  void SaveShots(const CourseDefinition& course, int level, bool running, int shots,
                 bool saveToDisk);
  static bool IsLevelRunning(const CourseDefinition& course, int level);
  /// The level to resume, or -1 (nothing played, or the whole course played).
  static int GetRunningLevel(const CourseDefinition& course);
  void DeleteRunning(const CourseDefinition& course, int level);
  /// Removes the running records of levels 1..MAX_HOLES, then saves.
  void DeleteRunning(const CourseDefinition& course);
  static bool HasFinalResult(const CourseDefinition& course);
  static int LoadStars(const CourseDefinition& course, int level, bool running,
                       int defaultValueOnNonExist);
  static int LoadOverallStars(const CourseDefinition& course, bool running);
  static int LoadOverallShots(const CourseDefinition& course, bool running);
  /// The best run's stars once the course has one, the running stars before.
  static int LoadOverallStarsEx(const CourseDefinition& course);
  /// Over all courses of the game profile: the player's overall stars.
  int LoadOverallStarsEx() const;
  /// The same sum over the courses of `profile`, without a StorageManager in the scene.
  static int StoredOverallStars(const GameProfile& profile);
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

  /// Hint flags; setting writes true without saving.
  bool GetTutorialAimCompleted() const;
  void SetTutorialAimCompleted();
  bool GetTutorialZoomCompleted() const;
  void SetTutorialZoomCompleted();
  bool GetSwipeTutorialCompleted() const;
  /// Sets the flag only when not yet set; saves (then) when `save`.
  void SetSwipeTutorialCompleted(bool save);

  /// Preferences "audio" = 1 (the default).
  static bool GetAudioEnabled();
  /// Writes "audio" = 1 or 0 and flushes the preferences.
  static void SetAudioEnabled(bool on);
  static void SwitchAudioEnabled();

  bool GetRatingDone() const;
  void SetRatingDone(bool save);
  int GetRatingsShown() const;
  void IncreaseRatingsShown(bool save);
  int GetRatingChecksSincleLastShow() const;
  int IncreaseRatingChecksSinceLastShow(bool save);
  void ResetRatingChecksSincleLastShow(bool save);
  static void SavePreferences();
  void SaveToDisk();

 private:
  static void WriteShots(const CourseDefinition& course, int level, bool running, int shots);
  static void RemoveRunning(const CourseDefinition& course);
  /// Results changed: the course unlocks follow.
  static void ResultsChanged();
};

}  // namespace kickabout
