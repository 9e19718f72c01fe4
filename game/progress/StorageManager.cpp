#include "game/progress/StorageManager.h"

#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"

namespace kickabout {

void StorageManager::Awake() { SaveSystem::Initialize(); }

std::string StorageManager::GetShotKey(const CourseDefinition& course, int level, bool running) {
  return course.key + "_" + std::to_string(level) + (running ? "r" : "f");
}

int StorageManager::LoadShots(const CourseDefinition& course, int level, bool running) const {
  return SaveSystem::GetInt(GetShotKey(course, level, running), 0);
}

void StorageManager::SaveShots(const CourseDefinition& course, int level, bool running, int shots,
                               bool saveToDisk) {
  SaveSystem::SetInt(GetShotKey(course, level, running), shots);
  if (saveToDisk) SaveToDisk();
}

bool StorageManager::IsLevelRunning(const CourseDefinition& course, int level) const {
  return LoadShots(course, level, true) > 0;
}

int StorageManager::GetRunningLevel(const CourseDefinition& course) const {
  int candidate = -1;
  for (int level = Course::MAX_HOLES; level >= 1; --level) {
    if (!IsLevelRunning(course, level)) {
      candidate = level;
    } else if (candidate != -1) {
      break;
    }
  }
  return candidate == 1 ? -1 : candidate;
}

void StorageManager::DeleteRunning(const CourseDefinition& course, int level) {
  SaveSystem::Delete(GetShotKey(course, level, true));
}

void StorageManager::DeleteRunning(const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level) DeleteRunning(course, level);
  SaveToDisk();
}

bool StorageManager::HasFinalResult(const CourseDefinition& course) const {
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    if (LoadShots(course, level, false) > 0) return true;
  return false;
}

int StorageManager::LoadStars(const CourseDefinition& course, int level, bool running,
                              int defaultValueOnNonExist) const {
  int shots = LoadShots(course, level, running);
  if (shots <= 0) return defaultValueOnNonExist;
  return Level::GetStarCount(course.GetLevelPar(level), shots);
}

int StorageManager::LoadOverallStars(const CourseDefinition& course, bool running) const {
  int sum = 0;
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    if (course.HasLevel(level)) sum += LoadStars(course, level, running, 0);
  return sum;
}

int StorageManager::LoadOverallShots(const CourseDefinition& course, bool running) const {
  int sum = 0;
  for (int level = 1; level <= Course::MAX_HOLES; ++level) sum += LoadShots(course, level, running);
  return sum;
}

int StorageManager::LoadOverallStarsEx(const CourseDefinition& course) const {
  return LoadOverallStars(course, !HasFinalResult(course));
}

int StorageManager::LoadOverallStarsEx() const {
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return 0;
  int sum = 0;
  for (const auto& course : profile->courseDefinitions)
    if (course) sum += LoadOverallStarsEx(*course);
  return sum;
}

void StorageManager::ConvertRunningToFinal(const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    int shots = LoadShots(course, level, true);
    if (shots == 0)
      platform::Log::Error("CONVERT RUNNING TO FINAL - RUNNING RESULT MISSING FOR LEVEL " +
                           std::to_string(level));
    SaveShots(course, level, false, shots, true);
  }
  DeleteRunning(course);
  SaveToDisk();
}

std::string StorageManager::GetCourseSceneName(const CourseDefinition& course, int level) {
  return course.key + "_" + std::to_string(level < 2 ? 1 : level);
}

void StorageManager::LoadLevel(const CourseDefinition& course, int level) {
  if (GameProfile* profile = GameProfile::Instance()) profile->level = level;
  const std::string scene = GetCourseSceneName(course, level);
  platform::Log::Info("StorageManager: loading level scene '" + scene + "'");
  (void)platform::Runtime::Current().LoadSceneAsync(scene);
}

void StorageManager::IncreaseAchievedGoals(bool saveToDisk) {
  SaveSystem::SetInt(keyAchievedGoals, GetAchievedGoals() + 1);
  if (saveToDisk) SaveToDisk();
}

int StorageManager::GetAchievedGoals() const { return SaveSystem::GetInt(keyAchievedGoals, 0); }

bool StorageManager::GetRatingDone() const {
  return platform::Preferences::GetInt(keyRatingDone, 0) == 1;
}

void StorageManager::SetRatingDone(bool save) {
  platform::Preferences::SetInt(keyRatingDone, 1);
  if (save) SavePreferences();
}

int StorageManager::GetRatingsShown() const {
  return platform::Preferences::GetInt(keyRatingsShown, 0);
}

void StorageManager::IncreaseRatingsShown(bool save) {
  platform::Preferences::SetInt(keyRatingsShown, GetRatingsShown() + 1);
  if (save) SavePreferences();
}

int StorageManager::GetRatingChecksSincleLastShow() const {
  return platform::Preferences::GetInt(keyRatingChecksSincleLastShow, 0);
}

int StorageManager::IncreaseRatingChecksSinceLastShow(bool save) {
  int n = GetRatingChecksSincleLastShow() + 1;
  platform::Preferences::SetInt(keyRatingChecksSincleLastShow, n);
  if (save) SavePreferences();
  return n;
}

void StorageManager::ResetRatingChecksSincleLastShow(bool save) {
  platform::Preferences::SetInt(keyRatingChecksSincleLastShow, 0);
  if (save) SavePreferences();
}

void StorageManager::SavePreferences() {
  if (!platform::Preferences::Save()) platform::Log::Error("StorageManager: Failed to save preferences");
}

void StorageManager::SaveToDisk() { SaveSystem::SaveToDisk(); }

int StorageManager::GetBallCount(const BallSkin& skin) {
  return SaveSystem::GetInt(skin.key, skin.initialCount);
}

void StorageManager::SaveBallCount(const BallSkin& skin, int count) {
  if (skin.key.empty()) {
    platform::Log::Warning("StorageManager: ball type \"" + skin.displayName + "\" has no key; its count is not stored");
    return;
  }
  SaveSystem::SetInt(skin.key, count);
  SaveSystem::SaveToDisk();
}

void StorageManager::RedeemBall(const BallSkin& skin) {
  const int count = GetBallCount(skin);
  if (count > 0) SaveBallCount(skin, count - 1);
}

void StorageManager::CreditBall(const BallSkin& skin, int count) { SaveBallCount(skin, GetBallCount(skin) + count); }

}  // namespace kickabout
