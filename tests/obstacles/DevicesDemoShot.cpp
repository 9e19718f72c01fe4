// Draws the device demo scene offscreen and writes a picture of it:
//   SDL_VIDEODRIVER=offscreen obstacle_demo_shot docs/devices-demo.png [frames]
// (until the game's own type list names the devices, `kickabout --scene DevicesDemo` needs them
// recorded; this program records them itself). Not a test.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/core/FrameworkTypes.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/obstacles/RegisterObstacleTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "util/CharacterToolsTypes.h"

// Loads the device demo scene, runs it for a number of frames and leaves a picture at the path
// given as first argument. The types are registered before the scene is loaded, because loading
// needs them to build the scene's components. Rendering starts before loading as well and carries
// the output path in its options. Wrong arguments end the program with 2, and a failure to start
// rendering or to load the scene with 1.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: obstacle_demo_shot OUT.png [frames (default 45)]\n");
    return 2;
  }
  int frames = 45;
  if (argc == 3) {
    char* end = nullptr;
    const long n = std::strtol(argv[2], &end, 10);
    // Text after the number, as in "12x", leaves end short of the terminator. An empty argument
    // parses as 0 and fails the lower limit.
    if (!end || *end != '\0' || n < 1 || n > 100000) {
      std::fprintf(stderr, "obstacle_demo_shot: frames must be a whole number from 1 to 100000\n");
      return 2;
    }
    frames = static_cast<int>(n);
  }
  platform::Log::SetStderrLevel(platform::LogLevel::Warning);
  platform::RuntimeOptions options;
  // A fixed step makes the picture depend on the frame count and not on the machine's speed: 45
  // frames are 0.9 s.
  options.fixedFrameTime = 0.02f;
  options.headless = true;
  platform::Runtime runtime(options);
  platform::RegisterCoreTypes();
  platform::RegisterPhysicsTypes();
  platform::RegisterRenderTypes();
  platform::RegisterAudioTypes();
  platform::RegisterInputTypes();
  platform::RegisterAnimTypes();
  platform::RegisterUiTypes();
  kickabout::RegisterFrameworkTypes();
  kickabout::RegisterCharacterToolsTypes();
  kickabout::RegisterGameTypes();
  kickabout::RegisterObstacleTypes();
  platform::RenderOptions render;
  render.mode = platform::RenderOptions::Mode::Offscreen;
  render.width = 1600;
  render.height = 720;
  render.screenshotPath = argv[1];
  if (!platform::StartRendering(runtime, render)) {
    std::fprintf(stderr, "obstacle_demo_shot: no offscreen GL (set SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  (void)platform::StartInput(runtime, false);
  if (!runtime.LoadScene("DevicesDemo")) {
    std::fprintf(stderr, "obstacle_demo_shot: the scene DevicesDemo could not be loaded\n");
    return 1;
  }
  runtime.Run(frames);
  std::printf("wrote %s after %d frames\n", argv[1], frames);
  return 0;
}
