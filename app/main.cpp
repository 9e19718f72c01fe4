// kickabout: boots the runtime, picks the backends, loads the first scene and runs the loop.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "quality/GameEngineQuality.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/flow/Replay.h"
#include "game/flow/ScriptedPlay.h"
#include "game/course/GameProfile.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "ui/safearea/GameEngineSafeArea.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"
#include "platform/net/WebClient.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "util/CharacterToolsTypes.h"

using namespace platform;

namespace {

/// The solver's pinned lines, one per level and wind, read when the game is built.
const std::vector<kickabout::AutoplayLine> kPinnedLines = {
#include "tests/courses/PinnedLines.inc"
};


bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

/// The physics step: the frame time of tools and headless runs unless told otherwise.
constexpr float kPhysicsStep = 0.02f;

/// Runs frames until quit or `maxFrames` (0 = no limit). With `paceTo` > 0 each frame waits for
/// the wall clock to catch up (a window or a headless run on real time), so the loop sleeps
/// instead of spinning.
int RunPaced(Runtime& runtime, int maxFrames, double paceTo) {
  using Clock = std::chrono::steady_clock;
  int frames = 0;
  const auto budget = std::chrono::duration<double>(paceTo > 0 ? 1.0 / paceTo : 0.0);
  auto next = Clock::now();
  while (!runtime.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    runtime.RunFrame();
    ++frames;
    if (paceTo > 0) {
      next += std::chrono::duration_cast<Clock::duration>(budget);
      const auto now = Clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;  // late: no burst to catch up
    }
  }
  return frames;
}

/// Writes the last frame to `path` before shutdown; false (with the reason logged by the
/// render system) when it cannot be written or nothing was drawn.
bool WriteScreenshot(Runtime& runtime, const std::string& path) {
  RenderSystem* render = runtime.GetSubsystem<RenderSystem>();
  if (!render || !render->SaveScreenshot(path)) {
    std::fprintf(stderr, "kickabout: --screenshot: '%s' was not written\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) would end the game with SIGXFSZ on the first write past it;
  // ignored, such a write fails like a full disk, which every save already handles.
  signal(SIGXFSZ, SIG_IGN);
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
  // A replay brings its own scene, frame time and screen size; a broken file or one from another
  // build is refused before anything starts.
  std::optional<kickabout::ReplayFile> replay;
  if (!cl.replay.empty()) {
    std::string error;
    replay = kickabout::LoadReplayFile(cl.replay, error);
    if (!replay) {
      std::fprintf(stderr, "kickabout: --replay: %s\n", error.c_str());
      return 2;
    }
    if (replay->header.version != KICKABOUT_VERSION) {
      std::fprintf(stderr,
                   "kickabout: --replay: '%s' was recorded by kickabout %s; this is %s, whose "
                   "game may play it differently\n",
                   cl.replay.c_str(), replay->header.version.c_str(), KICKABOUT_VERSION);
      return 2;
    }
  }
  const bool scripted = cl.shotsGiven;
  if (scripted && cl.course.empty() && cl.scene == "Menu") {
    std::fprintf(stderr, "kickabout: --shots needs --scene with a level, e.g. --scene meadow_1\n");
    return 2;
  }

  // Without a display the game cannot open a window: it draws offscreen (or not at all).
  const bool headless = cl.headless;
  const bool offscreen = !headless && (cl.offscreen || !HasDisplay());

  // Tools and runs without a window step with the physics step, so two runs give the same
  // bytes whatever the machine's load; --realtime asks for the wall clock instead.
  // A recording always steps with a fixed frame time: that is what a replay can repeat.
  const bool tool = scripted || cl.autoplay || headless || !cl.record.empty();
  float frameTime = cl.fixedDt;
  if (frameTime <= 0 && !cl.realtime && tool) frameTime = kPhysicsStep;
  if (replay) frameTime = replay->header.frameTime;

  // The debug overlays, the localisation and the safe-area components read their switches
  // from the environment, like the variables set by hand; the options were checked while parsing.
  if (cl.debug) setenv("KICKABOUT_DEBUG", "1", 1);
  if (!cl.language.empty()) setenv("KICKABOUT_LANGUAGE", cl.language.c_str(), 1);
  if (!cl.safeArea.empty()) setenv(kickabout::GameEngineSafeArea::kEnvironmentVariable, cl.safeArea.c_str(), 1);

  RuntimeOptions options;
  options.dataDir = cl.dataDir;
  options.contentDir = cl.contentDir;
  options.fixedFrameTime = frameTime;
  options.headless = headless || offscreen;
  options.args = args;
  Runtime runtime(options);
  Runtime::InstallSignalHandlers();
  // A window paces itself to 60 frames per second (the game's services set the same target);
  // offscreen drawing paces to the same target unless the frame time is fixed (then it runs
  // flat out); headless runs step flat out on the fixed step, or sleep to pace with --realtime.
  Time::SetTargetFrameRate(60);
  if (cl.fps > 0) Time::SetTargetFrameRate(cl.fps);
  kickabout::RegisterAllTypes();

  RenderOptions render;
  render.mode = headless
                    ? RenderOptions::Mode::Null
                    : (offscreen ? RenderOptions::Mode::Offscreen : RenderOptions::Mode::Window);
  render.width = replay ? replay->header.width : cl.width;
  render.height = replay ? replay->header.height : cl.height;
  render.fullscreen = cl.fullscreen;
  // The screenshot is written by WriteScreenshot before shutdown, so that a failure fails the
  // run; the render system keeps the last frame's pixels for it.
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

  if (cl.course.empty() && !cl.autoplay && !replay && !runtime.SceneExists(cl.scene)) {
    std::fprintf(stderr, "kickabout: no scene named '%s'\n", cl.scene.c_str());
    return kickabout::kScriptedExitUnknownScene;
  }
  if (!cl.control.empty()) {
    std::string error;
    if (!kickabout::SelectControlMethod(cl.control, error)) {
      std::fprintf(stderr, "kickabout: --control: %s\n", error.c_str());
      return 2;
    }
  }
  // Play modes start the root service (and with it ads, storage, configuration) as the menu
  // does, since they skip the menu.
  if (scripted || cl.autoplay || replay) kickabout::GameEngine::Initialize();
  if (replay) {
    const int rc = kickabout::RunReplay(runtime, *replay, std::cout);
    std::cout.flush();
    runtime.Shutdown();
    return rc;
  }
  // A recording starts from a fresh generator and the profile as it is now, and ends when the
  // game quits (or the scripted run ends); the file is written then.
  kickabout::ReplayRecorder recorder;
  InputSystem* input = runtime.GetSubsystem<InputSystem>();
  if (!cl.record.empty()) {
    if (!input) {
      std::fprintf(stderr, "kickabout: --record: no input system to record\n");
      return 1;
    }
    kickabout::GameProfile::Initialize();
    kickabout::ReplayHeader header;
    header.version = KICKABOUT_VERSION;
    header.scene = cl.scene;
    header.frameTime = frameTime;
    header.width = cl.width;
    header.height = cl.height;
    header.control = kickabout::ProfileControlName();
    recorder.Start(runtime, *input, header);
  }
  auto finishRecording = [&](int rc) {
    if (cl.record.empty()) return rc;
    std::string error;
    if (!recorder.Finish(runtime, cl.record, error)) {
      std::fprintf(stderr, "kickabout: --record: %s\n", error.c_str());
      return rc == 0 ? 1 : rc;
    }
    return rc;
  };
  if (cl.autoplay) {
    const int rc = kickabout::RunAutoplay(runtime, cl.autoplayCourse, kPinnedLines, std::cout, std::cerr);
    std::cout.flush();
    return rc;
  }
  if (scripted) {
    const int rc = cl.course.empty()
                       ? kickabout::RunScriptedPlay(runtime, cl.scene, cl.shots, std::cout)
                       : kickabout::RunScriptedCourse(runtime, cl.course, cl.shots, std::cout);
    std::cout.flush();
    if (rc == kickabout::kScriptedExitOk || rc == kickabout::kScriptedExitInterrupted) {
      const int recorded = finishRecording(rc);
      if (recorded != rc) return recorded;
    }
    if (rc == kickabout::kScriptedExitOk && !cl.screenshot.empty() &&
        !WriteScreenshot(runtime, cl.screenshot))
      return kickabout::kScriptedExitFailed;
    return rc;
  }

  if (!runtime.LoadScene(cl.scene)) {
    std::fprintf(stderr, "kickabout: scene '%s' could not be loaded\n", cl.scene.c_str());
    return 1;
  }
  std::printf("Loaded scene: %s\n", runtime.activeSceneName().c_str());
  std::fflush(stdout);
  // The stored quality choice (and the testers' overlay of --debug) apply to every run, also to
  // one that starts in a level without the menu's root service.
  kickabout::GameEngineQuality::Initialize();

  // On the wall clock a window and a headless run sleep to the target frame rate (offscreen
  // drawing paces itself); on a fixed step the loop runs flat out.
  // A recording in a window steps with a fixed frame time and sleeps to pace it.
  const bool recordingInWindow = !cl.record.empty() && !headless && !offscreen && cl.fixedDt <= 0;
  const double pace = (frameTime <= 0 && !offscreen) || recordingInWindow
                          ? (recordingInWindow ? 1.0 / frameTime : Time::targetFrameRate())
                          : 0.0;
  const int frames = RunPaced(runtime, cl.frames, pace);
  int rc = finishRecording(0);
  if (!cl.screenshot.empty() && !WriteScreenshot(runtime, cl.screenshot)) rc = 1;
  runtime.Shutdown();
  std::printf("Ran %d frames; final scene: %s\n", frames, runtime.activeSceneName().c_str());
  return rc;
}
