/*
 * Builds and tears down the game runtime that the configuration and download tests run in. Much of
 * the game's state is global, so a world resets it both before it creates its runtime and after it
 * destroys it; two worlds must therefore not overlap. StartServices has to run before a test uses
 * the services, and LoadLevelPar then drives frames itself.
 */
#include "ConfigTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/progress/SaveSystem.h"
#include "net/NetTestSupport.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace kickabout::test {

std::string MakeConfigTestDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kickabout-config-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a null
  // character.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? std::string(dir) : std::string();
}

ConfigWorld::ConfigWorld(const std::string& dataDir, platform::NetOptions net) {
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  GameEngine::ResetBuildConfiguration();
  platform::RuntimeOptions options;
  options.fixedFrameTime = 0.02f;
  options.dataDir = dataDir;
  runtime_ = std::make_unique<platform::Runtime>(options);
  RegisterAllTypes();  // the shipped game's type set
  (void)platform::StartInput(*runtime_, false);
  platform::StartNet(*runtime_, net);
  platform::Preferences::DeleteAll();
  runtime_->CreateEmptyScene("Boot");
}

ConfigWorld::~ConfigWorld() {
  // The runtime goes first, so its objects are gone before the global state they may use is reset.
  runtime_.reset();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  GameEngine::ResetBuildConfiguration();
}

void ConfigWorld::StartServices(const std::string& url) {
  const GameEngineBuildConfiguration* built = GameEngine::buildConfiguration();
  // Works on a copy: only appConfigFile changes, and the other settings of the build stay as they
  // are.
  GameEngineBuildConfiguration config = built ? *built : GameEngineBuildConfiguration{};
  config.appConfigFile = url;
  GameEngine::SetBuildConfiguration(config);
  StartServicesAsBuilt();
}

void ConfigWorld::StartServicesAsBuilt() { GameEngine::Initialize(); }

int ConfigWorld::LoadLevelPar(const std::string& scene) {
  if (!runtime_->LoadScene(scene)) return -1;
  GameManagement* gm = runtime_->FindObjectOfType<GameManagement>();
  if (!gm) return -1;
  // At the fixed frame time of 0.02 s, 500 frames give the level at most ten seconds of game time
  // to reach its first aim.
  for (int i = 0; i < 500 && gm->gameState != GameState::WaitForAdjust; ++i) runtime_->RunFrame();
  Level* level = gm->activeLevel();
  return level ? level->par() : -1;
}

std::string PlistFromPython(const std::string& literal) {
  const std::string path = MakeConfigTestDir() + "/served.plist";
  // The literal is pasted into a double-quoted shell argument, so it must not contain double
  // quotes, dollar signs or backticks.
  const std::string command = "python3 -c \"import plistlib,sys; plistlib.dump(" + literal +
                              ", open(sys.argv[1],'wb'))\" " + path;
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  return text;
}

}  // namespace kickabout::test
