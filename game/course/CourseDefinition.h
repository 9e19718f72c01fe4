#pragma once
// The content record of one course: identity, presentation values and its ordered levels.
// Loaded once from the course list (see CourseCatalog) and kept for the whole run; only
// isUnlocked and starsToUnlock change at run time.
#include <memory>
#include <string>
#include <vector>

#include "game/course/LevelDefinition.h"
#include "platform/math/Color.h"

namespace kickabout {

class CourseDefinition {
 public:
  /// Stable identifier: builds level scene names, progress keys and remote-configuration paths.
  std::string key;
  std::string displayName;
  int starsToUnlock = 0;
  bool isUnlocked = false;
  /// Names of image and sound resources (drawn and played by the presentation layer).
  std::string background;
  std::string titleImage;
  std::string soundtrack;
  platform::Color infoTextColor{1, 1, 1, 1};
  platform::Color sandParticleStartColor{0.9f, 0.8f, 0.5f, 1};
  platform::Color sandParticleEndColor{0.8f, 0.7f, 0.4f, 1};
  /// Level number n (from 1) is entry n - 1.
  std::vector<std::shared_ptr<LevelDefinition>> levelDefinitions;

  int levelCount() const { return static_cast<int>(levelDefinitions.size()); }
  /// Par of level `level` (1-based); 0 and an error line for a level outside the list.
  int GetLevelPar(int level) const;
  bool HasLevelDefinition(const LevelDefinition* levelDefinition) const;
  /// level - 1 < count (callers pass 1..MAX_HOLES).
  bool HasLevel(int level) const;
  /// 1-based position of the record, or -1 when the course does not hold it.
  int GetLevelNumber(const LevelDefinition* levelDefinition) const;
  /// Entry level - 1; nullptr and an error line for a level outside the list.
  std::shared_ptr<LevelDefinition> GetLevelDefinition(int level) const;
  /// True only for level number MAX_HOLES: a course with fewer levels has no last level.
  bool IsLastLevel(const LevelDefinition* levelDefinition) const;
};

}  // namespace kickabout
