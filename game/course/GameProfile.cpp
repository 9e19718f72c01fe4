/*
 * Holds the loaded course list and keeps unlock state and game switches in step with the stored
 * stars and the remote configuration. Each download reaches OnAppConfigDownloaded through an event
 * subscription, whose token is kept so that it can be removed when the source is replaced or the
 * profile is destroyed. Changed star thresholds lead back into RefreshCourseUnlocks, the one place
 * here that reads the stored stars.
 */
#include "game/course/GameProfile.h"

#include "game/course/AppConfigRemoteValues.h"
#include "game/course/CourseCatalog.h"
#include "game/course/StaticRemoteValues.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/SaveSystemSetup.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void GameProfile::Describe(platform::TypeBuilder<GameProfile>& t) {
  t.Field("courseListFile", &GameProfile::courseListFile)
      .Field("level", &GameProfile::level)
      .Field("allowBallSelection", &GameProfile::allowBallSelection)
      .Field("forceDisableBallSelection", &GameProfile::forceDisableBallSelection)
      .Field("showCourseSelectionInMainMenu", &GameProfile::showCourseSelectionInMainMenu)
      .Field("ratingFirstSkips", &GameProfile::ratingFirstSkips)
      .Field("ratingSkips", &GameProfile::ratingSkips)
      .Field("controlMethod", &GameProfile::controlMethod);
  // The profile's template carries the progress store's setup component.
  (void)platform::TypeOf<SaveSystemSetup>();
}

void GameProfile::Awake() {
  Super::Awake();
  // Must precede SetRemoteValues: a source that is already present applies its star thresholds at
  // once, and they are written into the records loaded here.
  LoadCourses();
  // The real remote configuration, unless a test set its own source before.
  if (!remoteValues_) SetRemoteValues(std::make_shared<AppConfigRemoteValues>());
  // Stars are counted only once the save data is loaded; until then this call leaves the courses'
  // lock state alone.
  if (SaveSystem::loaded()) RefreshCourseUnlocks(false);
}

void GameProfile::OnDestroy() {
  // The remote source may outlive the profile (it is shared); stop it calling back into us.
  if (remoteValues_ && downloadToken_) remoteValues_->downloaded.Remove(downloadToken_);
  downloadToken_ = 0;
}

void GameProfile::LoadCourses() {
  // Replaces the whole list. Pointers kept elsewhere, such as activeCourseDefinition and
  // lastPlayedCourse, are not updated and still refer to the records they held.
  courseDefinitions = CourseCatalog::Load(courseListFile);
  if (courseDefinitions.empty())
    platform::Log::Error("GameProfile: no courses loaded from '" + courseListFile + "'");
}

CourseDefinition* GameProfile::FindCourse(const std::string& key) const {
  return FindCourseShared(key).get();
}

// The first match in menu order wins if two courses share a key.
std::shared_ptr<CourseDefinition> GameProfile::FindCourseShared(const std::string& key) const {
  for (const auto& c : courseDefinitions)
    if (c && c->key == key) return c;
  return nullptr;
}

std::shared_ptr<LevelDefinition> GameProfile::FindLevelDefinition(const std::string& id) const {
  for (const auto& c : courseDefinitions)
    for (const auto& l : c->levelDefinitions)
      if (l && l->id == id) return l;
  return nullptr;
}

std::shared_ptr<CourseDefinition> GameProfile::GetCourseDefinitionForLevelDefinition(
    const LevelDefinition* levelDefinition) const {
  for (const auto& c : courseDefinitions)
    if (c && c->HasLevelDefinition(levelDefinition)) return c;
  return nullptr;
}

int GameProfile::GetLevelNumber(const LevelDefinition* levelDefinition) const {
  auto course = GetCourseDefinitionForLevelDefinition(levelDefinition);
  return course ? course->GetLevelNumber(levelDefinition) : -1;
}

void GameProfile::UpdateCourseUnlocks(int overallStars) {
  // Reaching the threshold exactly is enough: 12 stars unlock a course that needs 12, while one
  // that needs 13 is locked.
  for (const auto& c : courseDefinitions)
    if (c) c->isUnlocked = overallStars >= c->starsToUnlock;
}

void GameProfile::UpdateCourseToUnlockInMenu(int overallStars) {
  // An earlier choice stays until ClearCourseToUnlockInMenu empties it.
  if (courseToVisuallyUnlockInMenu) return;
  // List order decides, not the threshold: with 20 stars and two locked courses needing 20 and 10
  // in that order, the one needing 20 is chosen.
  for (const auto& c : courseDefinitions)
    if (c && !c->isUnlocked && overallStars >= c->starsToUnlock) {
      courseToVisuallyUnlockInMenu = c;
      return;
    }
}

void GameProfile::RefreshCourseUnlocks(bool celebrate) {
  const int stars = StorageManager::StoredOverallStars(*this);
  // Has to run before UpdateCourseUnlocks, because it looks for courses still marked locked;
  // afterwards every course within reach would already be unlocked and none would be found.
  if (celebrate) UpdateCourseToUnlockInMenu(stars);
  UpdateCourseUnlocks(stars);
}

void GameProfile::SetRemoteValues(std::shared_ptr<RemoteValues> values) {
  // Without this the old source would go on triggering updates after being replaced.
  if (remoteValues_ && downloadToken_) remoteValues_->downloaded.Remove(downloadToken_);
  // A null argument becomes a StaticRemoteValues, so remoteValues_ can be dereferenced from here
  // on.
  remoteValues_ = values ? std::move(values) : std::make_shared<StaticRemoteValues>();
  // The callback holds a plain pointer to this profile, which is why OnDestroy has to remove it.
  downloadToken_ = remoteValues_->downloaded.Add([this] { OnAppConfigDownloaded(); });
  // A download that finished before the subscription raises no event for this listener, so its
  // values are applied here.
  if (remoteValues_->IsPresent()) OnAppConfigDownloaded();
}

void GameProfile::OnAppConfigDownloaded() {
  UpdateAllowBallSelection();
  UpdateRating();
  UpdateRemoteStarsToUnlock();
}

void GameProfile::UpdateRemoteStarsToUnlock() {
  if (!remoteValues_->IsPresent()) return;
  bool changed = false;
  for (const auto& c : courseDefinitions) {
    if (!c) continue;
    auto stars = remoteValues_->GetInt("Courses/" + c->key + "/StarsToUnlock");
    // An absent value keeps the current threshold, and an equal one does not count as a change, so
    // neither causes a recount of the stars.
    if (!stars || *stars == c->starsToUnlock) continue;
    c->starsToUnlock = *stars;
    changed = true;
  }
  // Locks follow the new thresholds at once; the menu shows them at its next sign update.
  if (changed && SaveSystem::loaded()) RefreshCourseUnlocks(false);
}

void GameProfile::UpdateAllowBallSelection() {
  if (!remoteValues_->IsPresent()) return;
  if (auto v = remoteValues_->GetBool("Game/AllowSelectBalls")) allowBallSelection = *v;
}

// Each setting is overridden on its own; a path without a value leaves that number as it is.
void GameProfile::UpdateRating() {
  if (auto v = remoteValues_->GetInt("Game/RatingFirstSkips")) ratingFirstSkips = *v;
  if (auto v = remoteValues_->GetInt("Game/RatingSkips")) ratingSkips = *v;
}

}  // namespace kickabout
