#pragma once
// The search for short lines of shots that score on a level under one wind value.
//
// Without a hint it plays a coarse grid of first shots (angle x strength); when none scores it
// keeps the few shots that came to rest closest to the goal (a beam) and plays the grid again
// from each of them, up to the shot limit. Among the scoring shots it takes the most robust
// one: the one whose neighbours on the grid, and whose close neighbours (1 degree, half a
// strength unit), score too, so a small change of physics or content does not lose the line.
// With hints (lines that scored under another wind of the same level) it first searches a
// small window around each hint's last shot, which is how neighbouring wind values usually
// solve.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "WorkerPool.h"

namespace level_solver {

struct Shot {
  float angle = 45.0f;
  float strength = 30.0f;
};
using Line = std::vector<Shot>;

/// "35:29.5,115:13" (the scripted player's notation).
std::string FormatLine(const Line& line);
/// The reverse; false for malformed text.
bool ParseLine(const std::string& text, Line& out);

struct LevelTask {
  std::string scene;
  int wind = 0;
  int par = 0;
  LevelInfo info;
};

struct SearchOptions {
  /// Most shots a line may take; 0 = the level's par.
  int maxShots = 0;
  /// Resting positions kept per shot when no shot of a step scores.
  int beam = 3;
  /// Coarse grid steps.
  float angleStep = 5.0f;
  float strengthStep = 2.0f;
  /// Also run the full search when a hint already gave a line as short as the level's best.
  bool thorough = false;
  /// Keep a level's earlier line for a wind (the first hint) when it still scores within par,
  /// without searching for a shorter one: for re-runs after content changes that cannot make a
  /// level shorter (the earlier search already looked).
  bool keepSeeds = false;
};

struct Found {
  Line line;
  /// Neighbours of the last shot that score too (coarse grid 8 + close 8) plus the line itself:
  /// 1..17.
  int robustness = 0;
};

class ShotSearch {
 public:
  ShotSearch(WorkerPool& pool, SearchOptions options) : pool_(pool), options_(options) {}

  /// `hints`: lines that scored under other winds of this level, nearest wind first; with
  /// `firstIsSeed` the first is an earlier report's line for this very wind.
  /// `shortestKnown`: the fewest shots any wind of this level needed so far (0: none yet).
  std::optional<Found> Solve(const LevelTask& task, const std::vector<Line>& hints,
                             int shortestKnown, bool firstIsSeed = false);
  /// A shorter line than `current` for this wind near one of `shorter` (lines that scored under
  /// other winds with fewer shots), or nothing: only the windows around those lines are played.
  std::optional<Found> Refine(const LevelTask& task, const std::vector<Line>& shorter,
                              const Found& current);
  /// Runs played since the search was made.
  long runs() const { return runs_; }

 private:
  std::vector<RunResult> Play(const LevelTask& task, const std::vector<Line>& lines);
  std::optional<Found> AroundHint(const LevelTask& task, const Line& hint);
  std::optional<Found> Full(const LevelTask& task, int maxDepth);
  /// The most robust of `goals` (last shots after `prefix` that score), whose grid spacing is
  /// (da, ds).
  Found PickRobust(const LevelTask& task, const Line& prefix, const std::vector<Shot>& goals,
                   float da, float ds);
  Shot Clamp(const LevelTask& task, Shot s) const;

  WorkerPool& pool_;
  SearchOptions options_;
  long runs_ = 0;
  /// Results by scene, wind and line, so no line is played twice.
  std::map<std::string, RunResult> cache_;
};

}  // namespace level_solver
