#pragma once
// The course card of the play screen, as the controller uses it: it opens and closes, and after
// a goal reveals the stars of the level just finished (one every 0.5 s after 0.2 s), during
// which the controller waits. Rows and drawing come with the UI toolkit.
#include "platform/core/Component.h"

namespace kickabout {

class CourseDefinition;

class Scoreboard : public platform::Component {
  KB_COMPONENT(Scoreboard, platform::Component)

 public:
  static constexpr float FIRST_STAR_DELAY = 0.2f;
  static constexpr float STAR_INTERVAL = 0.5f;

  /// Level whose stars are revealed at the next Show; -1 for none.
  int effectLevel = -1;
  bool isShown = false;
  /// Stars being revealed by the running effect, and the seconds it has left.
  int effectStars = 0;
  float effectTimeLeft = 0.0f;
  int lastOverallStars = 0;

  void Update() override;

  void Initialize() {}
  /// Fills the rows from the progress store (called when the level starts).
  void LoadRunning(const CourseDefinition* course, bool showFinished);
  void Show(const CourseDefinition* course, bool show, int overallStarsEx, int lastShotCount);
  bool IsStarEffectActive() const { return isShown && effectTimeLeft > 0.0f; }
};

}  // namespace kickabout
