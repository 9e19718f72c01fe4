// kickabout: boots the runtime, picks the backends, loads the first scene and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/flow/ScriptedPlay.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/net/WebClient.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "util/CharacterToolsTypes.h"

using namespace platform;

namespace {

/// Every layer records its component types so content can name them.
void RegisterAllTypes() {
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterInputTypes();
  RegisterAnimTypes();
  RegisterUiTypes();
  kickabout::RegisterFrameworkTypes();
  kickabout::RegisterCharacterToolsTypes();
  kickabout::RegisterGameTypes();
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  kickabout::ParseResult parsed = kickabout::ParseCommandLine(args);
  const kickabout::CommandLine& cl = parsed.options;
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kickabout: %s\n\n%s", parsed.error.c_str(), kickabout::UsageText());
    return 2;
  }
  if (cl.help) {
    std::fputs(kickabout::UsageText(), stdout);
    return 0;
  }
  if (cl.version) {
    // The version players see is the active build configuration's, read from the content.
    if (!cl.contentDir.empty()) Resources::SetContentRoot(cl.contentDir);
    Log::SetStderrLevel(LogLevel::Error);
    const kickabout::GameEngineBuildConfiguration* config =
        kickabout::GameEngine::buildConfiguration();
    if (!config) return 1;  // the error line says why
    std::printf("kickabout %s\n", config->gameVersion.c_str());
    return 0;
  }
  LogLevel level;
  if (!Log::ParseLevel(cl.logLevel, level)) {
    std::fprintf(stderr, "kickabout: --log-level must be info, warning, error or none, not '%s'\n",
                 cl.logLevel.c_str());
    return 2;
  }
  Log::SetStderrLevel(level);
  if (!cl.shots.empty() && cl.scene == "Menu") {
    std::fprintf(stderr, "kickabout: --shots needs --scene with a level, e.g. --scene meadow_1\n");
    return 2;
  }

  // Without a display the game cannot open a window: it draws offscreen (or not at all).
  const bool headless = cl.headless;
  const bool offscreen = !headless && (cl.offscreen || !HasDisplay());

  RuntimeOptions options;
  options.dataDir = cl.dataDir;
  options.contentDir = cl.contentDir;
  options.fixedFrameTime = cl.fixedDt;
  options.headless = headless || offscreen;
  options.args = args;
  Runtime runtime(options);
  Runtime::InstallSignalHandlers();
  // A window paces itself to 60 frames per second (the game's services set the same target);
  // offscreen and headless runs go as fast as they can.
  Time::SetTargetFrameRate(60);
  RegisterAllTypes();

  RenderOptions render;
  render.mode = headless
                    ? RenderOptions::Mode::Null
                    : (offscreen ? RenderOptions::Mode::Offscreen : RenderOptions::Mode::Window);
  render.width = cl.width;
  render.height = cl.height;
  render.fullscreen = cl.fullscreen;
  render.screenshotPath = cl.screenshot;
  if (!StartRendering(runtime, render)) Log::Warning("kickabout: drawing nothing (no GL surface)");
  if (!StartAudio(runtime, headless ? AudioBackendKind::Null : AudioBackendKind::Auto))
    Log::Warning("kickabout: no sound device; playing silently");
  if (!StartInput(runtime, /*useSdl=*/!headless)) Log::Warning("kickabout: no input devices");
  NetOptions net;
  net.offline = cl.offline;
  net.userAgent = std::string("kickabout/") + KICKABOUT_VERSION;
  StartNet(runtime, net);
  if (!cl.configUrl.empty()) {
    // The remote configuration reads its address from the build configuration when it starts.
    const kickabout::GameEngineBuildConfiguration* active =
        kickabout::GameEngine::buildConfiguration();
    kickabout::GameEngineBuildConfiguration config =
        active ? *active : kickabout::GameEngineBuildConfiguration{};
    config.appConfigFile = cl.configUrl;
    kickabout::GameEngine::SetBuildConfiguration(config);
  }

  if (!runtime.SceneExists(cl.scene)) {
    std::fprintf(stderr, "kickabout: no scene named '%s'\n", cl.scene.c_str());
    return 2;
  }
  if (!cl.control.empty()) {
    std::string error;
    if (!kickabout::SelectControlMethod(cl.control, error)) {
      std::fprintf(stderr, "kickabout: --control: %s\n", error.c_str());
      return 2;
    }
  }
  if (!cl.shots.empty()) return kickabout::RunScriptedPlay(runtime, cl.scene, cl.shots, std::cout);

  if (!runtime.LoadScene(cl.scene)) {
    std::fprintf(stderr, "kickabout: scene '%s' could not be loaded\n", cl.scene.c_str());
    return 1;
  }
  std::printf("Loaded scene: %s\n", runtime.activeSceneName().c_str());
  std::fflush(stdout);

  int frames = runtime.Run(cl.frames);
  std::printf("Ran %d frames; final scene: %s\n", frames, runtime.activeSceneName().c_str());
  return 0;
}
