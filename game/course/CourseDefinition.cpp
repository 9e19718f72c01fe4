/*
 * Answers lookups over a course's ordered level records, translating between 1-based level numbers
 * and zero-based vector entries. GetLevelNumber searches by record and GetLevelDefinition by
 * number; the par, membership and last-level queries build on these two.
 */
#include "game/course/CourseDefinition.h"

#include "game/course/Course.h"
#include "platform/core/Log.h"

namespace kickabout {

int CourseDefinition::GetLevelPar(int level) const {
  auto def = GetLevelDefinition(level);
  return def ? def->par : 0;
}

bool CourseDefinition::HasLevelDefinition(const LevelDefinition* levelDefinition) const {
  return GetLevelNumber(levelDefinition) > 0;
}

bool CourseDefinition::HasLevel(int level) const { return level - 1 < levelCount(); }

// Compares addresses, not ids or contents, so a separate copy of a record is not found even when
// its fields are equal.
int CourseDefinition::GetLevelNumber(const LevelDefinition* levelDefinition) const {
  if (!levelDefinition) return -1;
  for (int i = 0; i < levelCount(); ++i)
    if (levelDefinitions[static_cast<size_t>(i)].get() == levelDefinition) return i + 1;
  return -1;
}

std::shared_ptr<LevelDefinition> CourseDefinition::GetLevelDefinition(int level) const {
  if (level < 1) platform::Log::Error("GETLEVELDEFINITION - LEVEL NUMBER < 0");
  if (level < 1 || level > levelCount()) {
    platform::Log::Error("CourseDefinition: level " + std::to_string(level) +
                         " is outside the levels of course '" + key + "' (1.." +
                         std::to_string(levelCount()) + ")");
    return nullptr;
  }
  // The range check above makes the index valid: level 1 reads entry 0, and level levelCount()
  // reads the last entry.
  return levelDefinitions[static_cast<size_t>(level - 1)];
}

bool CourseDefinition::IsLastLevel(const LevelDefinition* levelDefinition) const {
  return GetLevelNumber(levelDefinition) == Course::MAX_HOLES;
}

}  // namespace kickabout
