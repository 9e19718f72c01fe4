#pragma once
// The level solver's pinned shot lines, one per level and wind value it can draw: {scene, wind,
// shots} as tests/courses/PinnedLines.inc holds them (written by tools/level_solver, never by
// hand). Tests replay them; tools use a level's calm line to reach its goal.
#include <ostream>
#include <string>
#include <string_view>

namespace kickabout::test {

struct PinnedLine {
  const char* scene;
  int wind;
  const char* shots;
};

inline constexpr PinnedLine kPinnedLines[] = {
#include "courses/PinnedLines.inc"
};

/// How a failing case names its line ("night_8 wind -1 \"20:39,60:21\"").
inline void PrintTo(const PinnedLine& p, std::ostream* os) {
  *os << p.scene << " wind " << p.wind << " \"" << p.shots << "\"";
}

/// The line for `scene` at wind 0; "" when the level has none.
inline std::string CalmLine(std::string_view scene) {
  for (const PinnedLine& p : kPinnedLines)
    if (p.wind == 0 && scene == p.scene) return p.shots;
  return "";
}

}  // namespace kickabout::test
