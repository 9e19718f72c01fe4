#pragma once
// The course card of the play screen: one row per level with its number, par, the shots of the
// current run and the stars earned; levels not yet played in this run show the best finished
// run's shots (in `colorFinishedShot`) and grey stars. Below the rows, the course's star total.
//
// The level controller fills it when the level starts (LoadRunning) and marks the level just
// finished in `effectLevel`; the HUD opens and closes it (Show), and the next opening reveals
// that row's stars one by one. The controller waits while IsStarEffectActive().
#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class Text;
class Texture;
}  // namespace platform

namespace kickabout {

class CourseDefinition;
class ScoreboardEntry;
class StarPanel;
class StorageManager;

class Scoreboard : public platform::Component {
  KB_COMPONENT(Scoreboard, platform::Component)

 public:
  /// Level number -> row, filled by Initialize.
  std::map<int, platform::Ref<ScoreboardEntry>> scoreboardEntries;
  /// The progress store, found in the scene the first time it is needed.
  platform::Ref<StorageManager> storageManager;
  /// Level whose stars are revealed at the next Show; -1 for none.
  int effectLevel = -1;
  /// The row's star panel that is revealing, or none.
  platform::Ref<StarPanel> effectStarPanel;
  /// Shot numbers of the best finished run.
  platform::Color colorFinishedShot = {0.55f, 0.55f, 0.55f, 1.0f};
  /// The course's star total below the card.
  platform::Ref<platform::Text> labelStarsCountEx;
  /// What Show was last told (the HUD also switches the object on and off).
  bool isShown = false;

  /// Reads the rows below the card: each row's name is its level number (called once when
  /// the HUD starts).
  void Initialize();
  ScoreboardEntry* GetEntryForLevel(int level) const;
  StarPanel* GetStarPanelForLevel(int level) const;
  void SetPar(int level, int par);
  /// Empty for shotCount <= 0; black for a running (actual) score, colorFinishedShot otherwise.
  void SetShots(int level, int shotCount, bool actualScore);
  void SetStars(int level, int shotCount, int par);
  void SetStarsWithEffect(int level, int shotCount, int par);
  void ClearFinishedStars(int level);
  void SetFinishedStars(int level, int par, int shotCount);
  /// Fills every row from the progress store (called when the level scene starts).
  void LoadRunning(const CourseDefinition* course, bool showFinished);
  void Show(const CourseDefinition* course, bool show, int overallStarsEx, int lastShotCount);
  bool IsStarEffectActive() const;

  /// The star picture the card's star images share (made on first use).
  std::shared_ptr<platform::Texture> StarTexture();

  static void Describe(platform::TypeBuilder<Scoreboard>& t);

 private:
  StorageManager* Storage();
  std::shared_ptr<platform::Texture> starTexture_;
};

}  // namespace kickabout
