#pragma once
// Plays one line of shots on a level scene under a chosen wind, in a fresh runtime with the
// game's real types and controller (headless, fixed frame time 0.02 s, empty data folder), the
// same way the pinned-line tests replay it. One LevelRunner per process: the game's singletons
// are process-wide.
#include <filesystem>
#include <string>

namespace level_solver {

struct RunResult {
  /// 0: the run completed; otherwise the scripted player's exit code (2 bad line, 3 bad scene,
  /// 4 the level stopped responding) or 5 when the scene has no level record to set the wind on.
  int rc = 0;
  bool goal = false;
  /// Shots played (play stops at the goal) and the level's par.
  int shots = 0;
  int par = 0;
  /// Outcome of the last shot played ("rest", "out", "water", "burst", "goal") and where the
  /// ball was when it ended.
  std::string outcome;
  float x = 0.0f;
  float y = 0.0f;
};

struct LevelInfo {
  bool ok = false;
  float goalX = 0.0f, goalY = 0.0f;
  float startX = 0.0f, startY = 0.0f;
  float minStrength = 0.0f, maxStrength = 0.0f;
};

class LevelRunner {
 public:
  LevelRunner();
  ~LevelRunner();
  LevelRunner(const LevelRunner&) = delete;
  LevelRunner& operator=(const LevelRunner&) = delete;

  /// `shots`: "ANGLE:STRENGTH,..." as the scripted player takes it.
  RunResult Play(const std::string& scene, int wind, const std::string& shots);
  /// Goal, start point and the controller's strength range of a level scene.
  LevelInfo Info(const std::string& scene);

 private:
  void FreshDataFolder();
  std::filesystem::path dataDir_;
};

}  // namespace level_solver
