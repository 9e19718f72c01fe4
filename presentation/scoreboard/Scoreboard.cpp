#include "presentation/scoreboard/Scoreboard.h"

#include "game/course/CourseDefinition.h"
#include "game/course/Level.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace kickabout {

void Scoreboard::Update() {
  if (effectTimeLeft > 0.0f) effectTimeLeft -= platform::Time::deltaTime();
}

void Scoreboard::LoadRunning(const CourseDefinition* /*course*/, bool /*showFinished*/) {
  effectLevel = -1;
}

void Scoreboard::Show(const CourseDefinition* course, bool show, int overallStarsEx,
                      int lastShotCount) {
  isShown = show;
  if (!show) return;
  lastOverallStars = overallStarsEx;
  if (effectLevel > 0 && course) {
    int shots = lastShotCount;
    if (auto* storage = platform::FindObjectOfType<StorageManager>()) {
      const int stored = storage->LoadShots(*course, effectLevel, true);
      if (stored > 0 || lastShotCount <= 0) shots = stored;
    }
    effectStars = shots > 0 ? Level::GetStarCount(course->GetLevelPar(effectLevel), shots) : 0;
    effectTimeLeft = effectStars > 0 ? FIRST_STAR_DELAY + STAR_INTERVAL * (effectStars - 1) : 0.0f;
    platform::Log::Info("Scoreboard: level " + std::to_string(effectLevel) + ": " +
                        std::to_string(effectStars) + " stars");
  }
  effectLevel = -1;
}

}  // namespace kickabout
