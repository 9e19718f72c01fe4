/*
 * Runs single levels of the game without a display, either playing a list of shots or reading a
 * level's goal, start point and strength limits. Both entry points empty the data folder first and
 * then build a new game on it, so one call leaves nothing behind for the next. A played level
 * reports through JSON lines in a string stream, which are then condensed into one result. The
 * game's singletons are global to the process, so only one such game can exist at a time.
 */
#include "LevelRunner.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/SaveSystem.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace level_solver {

namespace {

// Seconds of game time per frame. A fixed step keeps a run independent of how fast the machine is.
constexpr float kFixedStep = 0.02f;

/// A runtime set up as a fresh game start: the game's types, headless input, no stored data.
/// Torn down in the order the game's singletons expect.
class FreshGame {
 public:
  explicit FreshGame(const std::filesystem::path& dataDir) {
    kickabout::SaveSystem::Clear();
    kickabout::GameProfile::ResetForTests();
    kickabout::GameEngine::ResetForTests();
    platform::RuntimeOptions options;
    options.fixedFrameTime = kFixedStep;
    options.dataDir = dataDir.string();
    runtime_ = std::make_unique<platform::Runtime>(options);
    kickabout::RegisterAllTypes();  // the shipped game's type set
    (void)platform::StartInput(*runtime_, false);
    // Stored preferences are wiped before the profile is initialized, so it cannot pick up values
    // from an earlier run.
    platform::Preferences::DeleteAll();
    kickabout::GameProfile::Initialize();
  }
  ~FreshGame() {
    runtime_.reset();
    kickabout::GameProfile::ResetForTests();
    kickabout::GameEngine::ResetForTests();
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  platform::Runtime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace

// The process id in the name lets several solver processes run side by side. The folder itself is
// created later, at the start of each call.
LevelRunner::LevelRunner()
    : dataDir_(std::filesystem::temp_directory_path() /
               ("kickabout-level-solver-" + std::to_string(::getpid()))) {}

LevelRunner::~LevelRunner() {
  // The overload with an error code reports a failure without throwing, which matters in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

// Has to run before a FreshGame is built on the folder, since the runtime gets the path in its
// constructor.
void LevelRunner::FreshDataFolder() {
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  std::filesystem::create_directories(dataDir_, ec);
}

RunResult LevelRunner::Play(const std::string& scene, int wind, const std::string& shots) {
  RunResult result;
  FreshDataFolder();
  FreshGame game(dataDir_);
  kickabout::GameProfile* profile = kickabout::GameProfile::Instance();
  auto record = profile ? profile->FindLevelDefinition(scene) : nullptr;
  if (!record) {
    result.rc = 5;
    return result;
  }
  // The level draws its wind from the record's range when it starts: a range of one value
  // makes the draw give exactly that value.
  record->windSpeedMin = wind;
  record->windSpeedMax = wind;

  std::ostringstream out;
  std::ostringstream err;
  // Error output goes into a local buffer during play. The old buffer must be put back before err
  // goes out of scope, or std::cerr would write into a destroyed stream.
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  result.rc = kickabout::RunScriptedPlay(game.runtime(), scene, shots, out);
  std::cerr.rdbuf(old);
  if (result.rc != 0) return result;

  std::istringstream lines(out.str());
  std::string line;
  while (std::getline(lines, line)) {
    // Parsing without exceptions turns a line that is not JSON into a discarded value, which is
    // not an object and is skipped.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    if (j.contains("shot")) {
      // Each shot overwrites the one before, so the outcome and position that remain belong to the
      // last shot that reported them.
      result.outcome = j.value("outcome", "");
      if (j.contains("position") && j["position"].is_array() && j["position"].size() >= 2) {
        result.x = j["position"][0].get<float>();
        result.y = j["position"][1].get<float>();
      }
    } else if (j.contains("result")) {
      result.goal = j.value("result", "") == "goal";
      result.shots = j.value("shots", 0);
      result.par = j.value("par", 0);
    }
  }
  return result;
}

LevelInfo LevelRunner::Info(const std::string& scene) {
  LevelInfo info;
  FreshDataFolder();
  FreshGame game(dataDir_);
  platform::Runtime& rt = game.runtime();
  if (!rt.SceneExists(scene) || !rt.LoadScene(scene)) return info;
  kickabout::GameManagement* gm = rt.FindObjectOfType<kickabout::GameManagement>();
  if (!gm) return info;
  // Frames run below and may destroy the controller. The handle then reads as null, where the
  // plain pointer would dangle. The wait is limited to 2000 frames, or 40 seconds of game time at
  // the fixed step.
  platform::Ref<kickabout::GameManagement> controller(gm);
  // The level fills in its goal when the controller first asks for the start point.
  for (int i = 0;
       i < 2000 && controller.get() && controller->gameState != kickabout::GameState::WaitForAdjust;
       ++i)
    rt.RunFrame();
  if (!controller.get()) return info;
  kickabout::Level* level = controller->activeLevel();
  if (!level) return info;
  const platform::Vector3 goal = level->GetGoalPosition();
  const platform::Vector3 start = level->GetStartPosition();
  info.goalX = goal.x;
  info.goalY = goal.y;
  info.startX = start.x;
  info.startY = start.y;
  info.minStrength = controller->minShotStrength;
  info.maxStrength = controller->maxShotStrength;
  // Set only once every value has been read; the early returns above leave it untouched.
  info.ok = true;
  return info;
}

}  // namespace level_solver
