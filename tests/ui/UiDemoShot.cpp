// Renders the UiDemo scene offscreen for a number of frames and writes the last frame as PNG:
//   ui_demo_shot <out.png> [frames]
// A stand-in until the game binary can take screenshots itself.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_demo_shot <out.png> [frames]\n");
    return 2;
  }
  int frames = argc > 2 ? std::atoi(argv[2]) : 60;
  RegisterCoreTypes();
  RegisterRenderTypes();
  RegisterAnimTypes();
  RegisterUiTypes();
  Runtime runtime(RuntimeOptions{.fixedFrameTime = 1.0f / 60.0f, .headless = true});
  RenderOptions options;
  options.mode = RenderOptions::Mode::Offscreen;
  options.width = 1280;
  options.height = 720;
  options.screenshotPath = argv[1];
  if (!StartRendering(runtime, options)) {
    std::fprintf(stderr, "ui_demo_shot: no GL surface\n");
    return 1;
  }
  if (!runtime.LoadScene("UiDemo")) return 1;
  runtime.Run(frames);
  return 0;
}
