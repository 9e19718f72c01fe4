/*
 * Moves shot counts from the progress store into the card's rows. LoadRunning writes every level
 * at once and cancels a pending reveal; Show(true) then rewrites only the row in `effectLevel`,
 * with its stars appearing one by one, and updates the star total. The setters find their row
 * through GetEntryForLevel and do nothing when it is absent. `effectStarPanel` links the last
 * reveal to IsStarEffectActive, which callers poll.
 */
#include "presentation/scoreboard/Scoreboard.h"

#include "ui/localization/GameEngineLocalization.h"

#include <charconv>
#include <string>

#include "game/course/Course.h"
#include "game/course/CourseDefinition.h"
#include "game/progress/StorageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "presentation/scoreboard/ScoreboardEntry.h"
#include "presentation/scoreboard/StarPanel.h"
#include "presentation/scoreboard/StarShape.h"

namespace kickabout {

namespace {

/// The whole name as a level number in 1..MAX_HOLES, else 0.
int LevelFromName(const std::string& name) {
  // from_chars stops at the first character that is not a digit, so the end test is what rejects a
  // name like "7b"; an empty name fails with an error code.
  int value = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc{} || end != name.data() + name.size()) return 0;
  return value >= 1 && value <= Course::MAX_HOLES ? value : 0;
}

}  // namespace

void Scoreboard::Describe(platform::TypeBuilder<Scoreboard>& t) {
  t.Field("colorFinishedShot", &Scoreboard::colorFinishedShot)
      .Field("labelStarsCountEx", &Scoreboard::labelStarsCountEx);
}

std::shared_ptr<platform::Texture> Scoreboard::StarTexture() {
  // Made once and then shared, so later callers get the same texture.
  if (!starTexture_) starTexture_ = StarShape::MakeStarTexture(StarShape::kTextureSize);
  return starTexture_;
}

StorageManager* Scoreboard::Storage() {
  // A failed search is not remembered, so the next call looks again.
  if (!storageManager) storageManager = platform::FindObjectOfType<StorageManager>(true);
  return storageManager.get();
}

void Scoreboard::Initialize() {
  scoreboardEntries.clear();
  for (ScoreboardEntry* entry : gameObject().GetComponentsInChildren<ScoreboardEntry>(true)) {
    const int level = LevelFromName(entry->gameObject().name());
    if (level == 0) {
      platform::Log::Warning("Scoreboard: row '" + entry->gameObject().name() +
                             "' is not named by a level number");
      // A row with a bad name is left out of the map and keeps its label; the other rows are still
      // read.
      continue;
    }
    if (entry->labelGoal) entry->labelGoal->SetText(std::to_string(level));
    // If two rows carry the same number, the later one takes the map entry.
    scoreboardEntries[level] = entry;
  }
}

ScoreboardEntry* Scoreboard::GetEntryForLevel(int level) const {
  // Searches the direct children by exact name instead of using scoreboardEntries, so it also
  // works before Initialize has run. A row nested deeper is not found here.
  const std::string name = std::to_string(level);
  for (platform::Transform* child : transform().children())
    if (child->gameObject().name() == name)
      if (ScoreboardEntry* entry = child->gameObject().GetComponent<ScoreboardEntry>())
        return entry;
  return nullptr;
}

StarPanel* Scoreboard::GetStarPanelForLevel(int level) const {
  ScoreboardEntry* entry = GetEntryForLevel(level);
  return entry ? entry->starPanel.get() : nullptr;
}

void Scoreboard::SetPar(int level, int par) {
  if (ScoreboardEntry* e = GetEntryForLevel(level); e && e->labelPar)
    e->labelPar->SetText(std::to_string(par));
}

void Scoreboard::SetShots(int level, int shotCount, bool actualScore) {
  ScoreboardEntry* e = GetEntryForLevel(level);
  if (!e || !e->labelShots) return;
  e->labelShots->SetText(shotCount > 0 ? std::to_string(shotCount) : "");
  e->labelShots->color = actualScore ? platform::Color::black() : colorFinishedShot;
  // The colour is a plain field, so the redraw has to be asked for here.
  e->labelShots->SetVerticesDirty();
}

void Scoreboard::SetStars(int level, int shotCount, int par) {
  // Cleared even when the level has no row, so IsStarEffectActive stops reporting an earlier
  // reveal.
  effectStarPanel = nullptr;
  StarPanel* panel = GetStarPanelForLevel(level);
  if (!panel) return;
  if (shotCount <= 0)
    panel->ClearStars();
  else
    panel->SetStars(par, shotCount);
}

void Scoreboard::SetStarsWithEffect(int level, int shotCount, int par) {
  StarPanel* panel = GetStarPanelForLevel(level);
  // Set to null when the row is missing, so nobody waits for a reveal that never starts.
  effectStarPanel = panel;
  if (panel) panel->SetStarsWithEffect(par, shotCount);
}

void Scoreboard::ClearFinishedStars(int level) {
  if (StarPanel* panel = GetStarPanelForLevel(level)) panel->ClearStarsGrey();
}

void Scoreboard::SetFinishedStars(int level, int par, int shotCount) {
  StarPanel* panel = GetStarPanelForLevel(level);
  if (!panel) return;
  if (shotCount <= 0)
    panel->ClearStarsGrey();
  else
    panel->SetStarsGrey(par, shotCount);
}

void Scoreboard::LoadRunning(const CourseDefinition* course, bool showFinished) {
  StorageManager* storage = Storage();
  // Reset before the early return, so a level marked earlier is not revealed even if nothing can
  // be loaded.
  effectLevel = -1;
  if (!course || !storage) return;
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    const int par = course->GetLevelPar(level);
    const int running = storage->LoadShots(*course, level, true);
    SetPar(level, par);
    SetShots(level, running, true);
    SetStars(level, running, par);
    ClearFinishedStars(level);
    // Comes after the running values because it overwrites the blank shot label. With no running
    // shots and a finished 4 on a par of 3, the row shows a 4 in colorFinishedShot and the grey
    // stars for that score, but no gold ones.
    if (running == 0 && showFinished) {
      const int final = storage->LoadShots(*course, level, false);
      SetFinishedStars(level, par, final);
      SetShots(level, final, false);
    }
  }
}

void Scoreboard::Show(const CourseDefinition* course, bool show, int overallStarsEx,
                      int lastShotCount) {
  isShown = show;
  // Closing only records the flag; `effectLevel` survives for the next opening.
  if (!show) return;
  StorageManager* storage = Storage();
  if (effectLevel > 0 && course) {
    const int par = course->GetLevelPar(effectLevel);
    int shots = storage ? storage->LoadShots(*course, effectLevel, true) : 0;
    // The caller's count stands in when the store has none for this level: a stored 0 with a
    // lastShotCount of 3 shows 3.
    if (shots <= 0 && lastShotCount > 0) shots = lastShotCount;
    SetShots(effectLevel, shots, true);
    SetStarsWithEffect(effectLevel, shots, par);
  }
  if (labelStarsCountEx) {
    // Hidden first, so the total appears only if one of the cases below has something to show.
    labelStarsCountEx->gameObject().SetActive(false);
    if (course && storage) {
      // Until the course has a final result the label shows the current run's stars; afterwards it
      // shows the best total passed in, or stays hidden if that is 0.
      if (!storage->HasFinalResult(*course)) {
        labelStarsCountEx->SetText(std::to_string(storage->LoadOverallStars(*course, true)));
        labelStarsCountEx->gameObject().SetActive(true);
      } else if (overallStarsEx > 0) {
        labelStarsCountEx->SetText(GameEngineLocalization::Localized("Best : {0}", {std::to_string(overallStarsEx)}));
        labelStarsCountEx->gameObject().SetActive(true);
      }
    }
  }
  // Each mark is used for one opening, so showing the card again does not replay the reveal.
  effectLevel = -1;
}

bool Scoreboard::IsStarEffectActive() const {
  // Closing the card does not stop the panel's reveal, so the panel's own flag may still be set;
  // the first two tests keep a waiting caller from depending on a hidden card.
  return isShown && gameObject().activeInHierarchy() && effectStarPanel &&
         effectStarPanel->isEffectActive;
}

}  // namespace kickabout
