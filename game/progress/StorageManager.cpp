/*
 * Stores game progress under text keys and derives stars, totals and the level to resume from it.
 * A level can have two shot counts, one for the run in progress and one for the final result, and
 * 0 means no result. Progress goes through SaveSystem, while audio and rating settings go to the
 * platform preferences, which have their own save step. The public methods that change shot
 * records alter memory first, then save if asked or required, and call ResultsChanged last so that
 * course unlocks follow.
 */
#include "game/progress/StorageManager.h"

#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/SaveSystemSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"

namespace kickabout {

void StorageManager::Awake() {
  // The profile's template opens the store (SaveSystemSetup); a scene started on its own gets
  // the profile here, and the standard profile file when no setup ran at all.
  GameProfile::Initialize();
  SaveSystem::Initialize(SaveSystemSetup::kProfileFileName);
}

void StorageManager::ResultsChanged() {
  if (!GameProfile::IsAwake()) return;
  if (GameProfile* profile = GameProfile::Instance()) profile->RefreshCourseUnlocks(true);
}

// Changes memory only and refreshes no unlocks, so a caller can write many levels and then save
// once.
void StorageManager::WriteShots(const CourseDefinition& course, int level, bool running,
                                int shots) {
  SaveSystem::SetInt(GetShotKey(course, level, running), shots);
}

void StorageManager::RemoveRunning(const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    SaveSystem::Delete(GetShotKey(course, level, true));
}

// For a course key "abc", level 3 gives "abc_3r" for the run and "abc_3f" for the final result.
// Stored records are found by this text, so changing its form would orphan them.
std::string StorageManager::GetShotKey(const CourseDefinition& course, int level, bool running) {
  return course.key + "_" + std::to_string(level) + (running ? "r" : "f");
}

int StorageManager::LoadShots(const CourseDefinition& course, int level, bool running) {
  return SaveSystem::GetInt(GetShotKey(course, level, running), 0);
}

void StorageManager::SaveShots(const CourseDefinition& course, int level, bool running, int shots,
                               bool saveToDisk) {
  WriteShots(course, level, running, shots);
  if (saveToDisk) SaveToDisk();
  // Runs even without a disk save, since the record in memory has changed.
  ResultsChanged();
}

bool StorageManager::IsLevelRunning(const CourseDefinition& course, int level) {
  return LoadShots(course, level, true) > 0;
}

// Scans down from the last hole and stops at the first running level that has an unplayed one
// above it. With levels 1 to 3 running and more holes above, `candidate` falls to 4 and level 3
// ends the loop, giving 4. When every level is running it stays -1; when none is, it reaches 1,
// which also becomes -1 because there is no run to resume.
int StorageManager::GetRunningLevel(const CourseDefinition& course) {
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

// Leaves the disk alone, so the removal becomes permanent with a later SaveToDisk; the overload
// for a whole course saves by itself.
void StorageManager::DeleteRunning(const CourseDefinition& course, int level) {
  SaveSystem::Delete(GetShotKey(course, level, true));
  ResultsChanged();
}

void StorageManager::DeleteRunning(const CourseDefinition& course) {
  RemoveRunning(course);
  SaveToDisk();
  ResultsChanged();
}

bool StorageManager::HasFinalResult(const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    if (LoadShots(course, level, false) > 0) return true;
  return false;
}

int StorageManager::LoadStars(const CourseDefinition& course, int level, bool running,
                              int defaultValueOnNonExist) {
  int shots = LoadShots(course, level, running);
  // Zero shots must not reach the star rule, as they mean unplayed rather than a perfect result.
  if (shots <= 0) return defaultValueOnNonExist;
  return Level::GetStarCount(course.GetLevelPar(level), shots);
}

int StorageManager::LoadOverallStars(const CourseDefinition& course, bool running) {
  int sum = 0;
  for (int level = 1; level <= Course::MAX_HOLES; ++level)
    if (course.HasLevel(level)) sum += LoadStars(course, level, running, 0);
  return sum;
}

int StorageManager::LoadOverallShots(const CourseDefinition& course, bool running) {
  int sum = 0;
  for (int level = 1; level <= Course::MAX_HOLES; ++level) sum += LoadShots(course, level, running);
  return sum;
}

int StorageManager::LoadOverallStarsEx(const CourseDefinition& course) {
  // One final result anywhere in the course is enough to ignore the current run; the two are not
  // added together.
  return LoadOverallStars(course, !HasFinalResult(course));
}

int StorageManager::LoadOverallStarsEx() const {
  GameProfile* profile = GameProfile::Instance();
  return profile ? StoredOverallStars(*profile) : 0;
}

int StorageManager::StoredOverallStars(const GameProfile& profile) {
  int sum = 0;
  for (const auto& course : profile.courseDefinitions)
    if (course) sum += LoadOverallStarsEx(*course);
  return sum;
}

void StorageManager::ConvertRunningToFinal(const CourseDefinition& course) {
  // Replaces the old final results without comparing them, so the caller has to decide beforehand
  // whether the run is better. A level without a running result is logged and stored as 0, which
  // reads back as no result.
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    int shots = LoadShots(course, level, true);
    if (shots == 0)
      platform::Log::Error("CONVERT RUNNING TO FINAL - RUNNING RESULT MISSING FOR LEVEL " +
                           std::to_string(level));
    WriteShots(course, level, false, shots);
  }
  // One save for the whole conversion: the new best and the removal of the run land together,
  // so an interrupted save cannot leave half a best run beside the old one.
  RemoveRunning(course);
  SaveToDisk();
  ResultsChanged();
}

std::string StorageManager::GetCourseSceneName(const CourseDefinition& course, int level) {
  // Levels below 2, including the -1 that GetRunningLevel returns for no run, lead to the scene of
  // level 1.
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

bool StorageManager::GetTutorialAimCompleted() const {
  return SaveSystem::GetBool(keyTutorialAimCompleted);
}
// Stays in memory until a later SaveToDisk; the same goes for the zoom tutorial.
void StorageManager::SetTutorialAimCompleted() {
  SaveSystem::SetBool(keyTutorialAimCompleted, true);
}
bool StorageManager::GetTutorialZoomCompleted() const {
  return SaveSystem::GetBool(keyTutorialZoomCompleted);
}
void StorageManager::SetTutorialZoomCompleted() {
  SaveSystem::SetBool(keyTutorialZoomCompleted, true);
}
bool StorageManager::GetSwipeTutorialCompleted() const {
  return SaveSystem::GetBool(keySwipeTutorialCompleted);
}

void StorageManager::SetSwipeTutorialCompleted(bool save) {
  // Returns early so that repeated calls cause no needless disk write.
  if (GetSwipeTutorialCompleted()) return;
  SaveSystem::SetBool(keySwipeTutorialCompleted, true);
  if (save) SaveToDisk();
}

// Sound counts as on until a choice is stored.
bool StorageManager::GetAudioEnabled() { return platform::Preferences::GetInt(keyAudio, 1) == 1; }

void StorageManager::SetAudioEnabled(bool on) {
  platform::Preferences::SetInt(keyAudio, on ? 1 : 0);
  SavePreferences();
}

void StorageManager::SwitchAudioEnabled() { SetAudioEnabled(!GetAudioEnabled()); }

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
  platform::Preferences::IncrementInt(keyRatingsShown);
  if (save) SavePreferences();
}

int StorageManager::GetRatingChecksSincleLastShow() const {
  return platform::Preferences::GetInt(keyRatingChecksSincleLastShow, 0);
}

int StorageManager::IncreaseRatingChecksSinceLastShow(bool save) {
  const int n = platform::Preferences::IncrementInt(keyRatingChecksSincleLastShow);
  if (save) SavePreferences();
  return n;
}

void StorageManager::ResetRatingChecksSincleLastShow(bool save) {
  platform::Preferences::SetInt(keyRatingChecksSincleLastShow, 0);
  if (save) SavePreferences();
}

void StorageManager::SavePreferences() {
  if (!platform::Preferences::Save())
    platform::Log::Error("StorageManager: Failed to save preferences");
}

// The result can be dropped here because SaveSystem logs its own failures.
void StorageManager::SaveToDisk() { (void)SaveSystem::SaveToDisk(); }

int StorageManager::GetBallCount(const BallSkin& skin) {
  // A missing record gives the starting stock, whereas a stored 0 stays 0, so a spent stock is not
  // refilled.
  return SaveSystem::GetInt(skin.key, skin.initialCount);
}

void StorageManager::SaveBallCount(const BallSkin& skin, int count) {
  // SetInt would ignore an empty key silently, so this warns and skips the disk write as well.
  if (skin.key.empty()) {
    platform::Log::Warning("StorageManager: ball type \"" + skin.displayName +
                           "\" has no key; its count is not stored");
    return;
  }
  SaveSystem::SetInt(skin.key, count);
  (void)SaveSystem::SaveToDisk();
}

void StorageManager::RedeemBall(const BallSkin& skin) {
  const int count = GetBallCount(skin);
  // At 0 nothing is written, so redeeming cannot make the count negative. With an initial count of
  // 3 and no record, this stores 2.
  if (count > 0) SaveBallCount(skin, count - 1);
}

void StorageManager::CreditBall(const BallSkin& skin, int count) {
  // Builds on the initial count when there is no record: 3 plus a credit of 5 stores 8.
  SaveBallCount(skin, GetBallCount(skin) + count);
}

}  // namespace kickabout
