/*
 * Plays fuzz inputs in the real game by overlaying one changing document on the shipped content.
 * The process-wide instance builds a folder of links once, and each play then rewrites the two
 * input files, resets static game state, and runs a runtime that lives only for that call. The
 * folders and statics are shared between plays, so plays must run one after another.
 */
#include "FuzzWorld.h"

#include <unistd.h>

#include <fstream>

#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/progress/SaveSystem.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "util/CharacterToolsTypes.h"

namespace fs = std::filesystem;

namespace kickabout::fuzz {

FuzzWorld& FuzzWorld::Get() {
  static FuzzWorld w;
  return w;
}

FuzzWorld::FuzzWorld() {
  // The process id keeps fuzz processes running side by side out of each other's folders.
  root_ = fs::temp_directory_path() / ("kickabout-fuzz-" + std::to_string(::getpid()));
  content_ = root_ / "content";
  data_ = root_ / "data";
  fs::remove_all(root_);
  fs::create_directories(content_ / "scenes");
  fs::create_directories(content_ / "templates");
  fs::create_directories(data_);
  const fs::path real = KICKABOUT_FUZZ_CONTENT_DIR;
  for (const auto& e : fs::directory_iterator(real)) {
    const std::string name = e.path().filename().string();
    if (name == "scenes" || name == "templates") {
      // These two folders are real, with links only inside, so writing Fuzz.json creates a file
      // here and not in the game's own content.
      for (const auto& f : fs::directory_iterator(e.path()))
        fs::create_symlink(f.path(), content_ / name / f.path().filename());
    } else {
      fs::create_directory_symlink(e.path(), content_ / name);
    }
  }
  if (!std::getenv("KICKABOUT_FUZZ_LOG")) platform::Log::SetStderrLevel(platform::LogLevel::None);
}

bool FuzzWorld::Play(std::string_view text, int frames) { return Play(text, frames, true, {}); }

bool FuzzWorld::Play(std::string_view text, int frames, bool instantiate,
                     const std::function<void(platform::Runtime&)>& inspect) {
  for (const char* sub : {"scenes", "templates"}) {
    // Truncation matters: a shorter input must not keep the tail of the previous one.
    std::ofstream out(content_ / sub / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  platform::RuntimeOptions options;
  // A fixed step makes play independent of machine speed: 200 frames are always 4 simulated
  // seconds.
  options.fixedFrameTime = 0.02f;
  options.dataDir = data_.string();
  options.contentDir = content_.string();
  bool loaded = false;
  {
    platform::Runtime rt(options);
    RegisterAllTypes();  // the shipped game's type set
    (void)platform::StartInput(rt, false);
    // The data folder outlives each runtime, so preferences left by an earlier input are dropped
    // before the scene loads.
    platform::Preferences::DeleteAll();
    loaded = rt.LoadScene("Fuzz");
    if (instantiate) (void)rt.Instantiate("Fuzz");
    // Frames run even when the load was refused; a quit request ends them early.
    for (int i = 0; i < frames && !rt.quitRequested(); ++i) rt.RunFrame();
    // Pointers taken from the runtime here must not be kept, as it is destroyed at the end of this
    // block.
    if (inspect) inspect(rt);
  }
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  return loaded;
}

}  // namespace kickabout::fuzz
