// Play-screen QA: not a test. Draws levels offscreen with the HUD, at the first aim and with the
// path preview of the start shot, and writes the pictures for the docs gallery.
//
//   hud_gallery_tool OUT_DIR [WIDTH HEIGHT] [--scheme Standard|Simple|WYSIWYG] [SCENE...]
//
// Pictures are OUT_DIR/<scene>_start.png and OUT_DIR/<scene>_aim.png (default: meadow_1..9 at
// 1280x720). Exit code 0 on success, 2 for bad arguments, 1 when a level or picture failed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderSystem.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/hud/Hud.h"

namespace {

// The standard ball's prediction step, seconds between path points.
constexpr float kPredictionStep = 0.025f;

bool Snap(const std::string& path) {
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (render && render->SaveScreenshot(path)) {
    std::printf("wrote %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "hud_gallery_tool: could not write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hud_gallery_tool OUT_DIR [WIDTH HEIGHT] [SCENE...]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  int width = 1280, height = 720, next = 2;
  if (argc >= 4 && kickabout::test::ParseIntArgument(argv[2], width, 16, 8192) && kickabout::test::ParseIntArgument(argv[3], height, 16, 8192)) next = 4;
  std::string scheme;
  if (argc >= next + 2 && std::string(argv[next]) == "--scheme") {
    scheme = argv[next + 1];
    next += 2;
  }
  std::vector<std::string> scenes(argv + next, argv + argc);
  if (scenes.empty())
    for (int i = 1; i <= 9; ++i) scenes.push_back("meadow_" + std::to_string(i));
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_HUD_CONTENT_DIR, 0);

  int failures = 0;
  for (const std::string& scene : scenes) {
    kickabout::test::HudWorld world;
    platform::RegisterAnimTypes();
    platform::RegisterAudioTypes();
    platform::RenderOptions options;
    options.mode = platform::RenderOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    if (!platform::StartRendering(world.runtime(), options))
      std::fprintf(stderr, "hud_gallery_tool: no GL surface; pictures will fail\n");
    if (!scheme.empty()) {
      std::string error;
      if (!kickabout::SelectControlMethod(scheme, error)) {
        std::fprintf(stderr, "hud_gallery_tool: %s\n", error.c_str());
        return 2;
      }
    }
    kickabout::GameManagement* gm = world.LoadLevel(scene);
    if (!gm || !gm->ball || !gm->hud) {
      std::fprintf(stderr, "hud_gallery_tool: '%s' is not a playable level\n", scene.c_str());
      ++failures;
      continue;
    }
    if (!gm->hud->buttonShootRight) {
      if (!world.UseTemplateHud(*gm)) return 1;
      if (kickabout::Speedometer* gauge = gm->hud->GetSpeedometer()) gauge->Pulsate(158.0f);
    }
    world.RunFrames(30);
    if (!Snap(outDir + "/" + scene + "_start.png")) ++failures;

    // The start shot's preview, as while dragging: info line away, anchor marker shown.
    kickabout::Hud& hud = *gm->hud;
    hud.ShowInfo(false, "", false);
    hud.ShowTrajectoryRefPoint(true, {width * 0.42f, height * 0.38f, 0});
    if (kickabout::TrajectoryProjector* tp = hud.trajectoryProjector.get()) {
      const float rad = gm->angle * 3.14159265f / 180.0f;
      tp->Show(true);
      tp->CreateTrajectory(gm->ball->transform(), {std::cos(rad) * gm->strength, std::sin(rad) * gm->strength, 0},
                           kPredictionStep, gm->maxShotStrength);
    }
    world.RunFrames(1);
    if (!Snap(outDir + "/" + scene + "_aim.png")) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
