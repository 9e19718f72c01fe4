#include "ProgressWorld.h"

#include <unistd.h>

#include <filesystem>

#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/progress/SaveSystem.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace kickabout::test {

ProgressWorld::ProgressWorld(const std::string& dataDir) {
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  platform::RuntimeOptions options;
  options.fixedFrameTime = 0.02f;
  options.dataDir = dataDir;
  runtime_ = std::make_unique<platform::Runtime>(options);
  RegisterAllTypes();  // the shipped game's type set
  (void)platform::StartInput(*runtime_, false);
  platform::Preferences::Reload();
}

ProgressWorld::~ProgressWorld() {
  runtime_.reset();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  SaveSystem::Clear();
}

}  // namespace kickabout::test
