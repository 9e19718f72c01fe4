#pragma once
// The content record of one level: par and wind range. Owned by its CourseDefinition for the
// whole run (shared with the scene's Level); a remote par override changes the shared record.
#include <string>

namespace kickabout {

struct LevelDefinition {
  /// Stable id used by level scenes to name their record: course key + "_" + level number.
  std::string id;
  /// Signed wind bounds; negative blows towards negative x.
  int windSpeedMin = 0;
  int windSpeedMax = 0;
  /// Expected number of shots.
  int par = 3;
};

}  // namespace kickabout
