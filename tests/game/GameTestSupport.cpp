/*
 * Builds isolated game worlds for scenario tests and holds small helpers for scripted runs,
 * temporary folders and argument parsing. Building a world clears the process-wide profile and
 * engine state before it creates a runtime on its own data folder; tearing it down resets that
 * state again. Because the state is shared across the process, worlds should follow one another,
 * not overlap. A scripted run makes its own world and captures both output and error text.
 */
#include "GameTestSupport.h"

#include <cstdlib>

#include <unistd.h>

#include <iostream>
#include <sstream>

#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"

namespace kickabout::test {

namespace {
int counter = 0;
}

GameWorld::GameWorld(float fixedDt) {
  dataDir_ = std::filesystem::temp_directory_path() /
             ("kickabout-game-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // A folder left by an earlier process with the same id would otherwise leak its files into this
  // world.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  platform::RuntimeOptions options;
  options.fixedFrameTime = fixedDt;
  options.dataDir = dataDir_.string();
  runtime_ = std::make_unique<platform::Runtime>(options);
  RegisterAllTypes();  // the shipped game's type set
  (void)platform::StartInput(*runtime_, false);
  platform::Preferences::DeleteAll();
}

GameWorld::~GameWorld() {
  // Members are destroyed after this body, so without the explicit reset the runtime would outlive
  // its data folder.
  runtime_.reset();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

platform::InputSystem& GameWorld::input() {
  return *runtime_->GetSubsystem<platform::InputSystem>();
}

// Null means the scene did not load or holds no GameManagement.
GameManagement* GameWorld::LoadLevel(const std::string& scene) {
  GameProfile::Initialize();
  if (!runtime_->LoadScene(scene)) return nullptr;
  GameManagement* gm = runtime_->FindObjectOfType<GameManagement>();
  if (!gm) return nullptr;
  RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; });
  return gm;
}

void GameWorld::Press(int button) {
  input().InjectCustomButton(button, true);
  input().InjectCustomButton(button, false);
}

std::string ScriptedRun(const std::string& scene, const std::string& shots, int* exitCode,
                        std::string* errors, int scheme) {
  GameWorld world;
  // Zero is a real scheme; only negative values keep the profile's own.
  if (scheme >= 0) {
    GameProfile::Initialize();
    GameProfile::Instance()->controlMethod = static_cast<ControlMethod>(scheme);
  }
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  const int rc = RunScriptedPlay(world.runtime(), scene, shots, out);
  // Must happen before err is destroyed, or std::cerr would keep a dangling buffer.
  std::cerr.rdbuf(old);
  if (exitCode) *exitCode = rc;
  if (errors) *errors = err.str();
  return out.str();
}

bool ParseIntArgument(const char* text, int& out, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Rejects empty text and trailing characters: "12x" stops at the x. On failure, out keeps its
  // old value.
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

TempFolder::TempFolder() {
  static int counter = 0;
  path_ = (std::filesystem::temp_directory_path() /
           ("kickabout-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
              .string();
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload reports failure without throwing, which in a destructor would end the
  // process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kickabout::test
