// Camera QA: not a test. Loads a level offscreen, plays one shot through the level controller and
// writes a picture while the ball flies, to look at the camera's framing (lead, rise, borders).
//
//   camera_shot_tool SCENE ANGLE STRENGTH FRAMES OUT.png [WIDTH HEIGHT]
//
// FRAMES counts frames after the shoot button is pressed (0.02 s each). ANGLE "overview" holds
// the overview button instead of shooting (STRENGTH is then ignored). Prints the ball and
// camera positions and the learned limits. Exit code 0 on success, 2 for bad arguments, 1 when
// the level or the picture could not be made.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "presentation/camera/GameCamera.h"

namespace {

bool ParseFloat(const char* text, float& out) {
  char* end = nullptr;
  out = std::strtof(text, &end);
  return end != text && *end == '\0';
}

/// A learned camera limit, or "-" when it has not been learned.
std::string LimitText(float limit) {
  return limit != kickabout::GameCamera::kNonVisible ? std::to_string(limit) : "-";
}

}  // namespace

int main(int argc, char** argv) {
  float angle = 0, strength = 0;
  int frames = 0, width = 1280, height = 720;
  const bool overview = argc > 2 && std::string(argv[2]) == "overview";
  const bool ok =
      (argc == 6 || argc == 8) && (overview || ParseFloat(argv[2], angle)) &&
      (overview || ParseFloat(argv[3], strength)) && kickabout::test::ParseIntArgument(argv[4], frames, 0, 100000) &&
      (argc == 6 || (kickabout::test::ParseIntArgument(argv[6], width, 16, 8192) && kickabout::test::ParseIntArgument(argv[7], height, 16, 8192)));
  if (!ok) {
    std::fprintf(stderr,
                 "usage: camera_shot_tool SCENE ANGLE STRENGTH FRAMES OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_CAMERA_CONTENT_DIR, 0);

  kickabout::test::GameWorld world;
  platform::RenderOptions options;
  options.mode = platform::RenderOptions::Mode::Offscreen;
  options.width = width;
  options.height = height;
  if (!platform::StartRendering(world.runtime(), options))
    std::fprintf(stderr, "camera_shot_tool: no GL surface; the picture will fail\n");

  kickabout::GameManagement* gm = world.LoadLevel(argv[1]);
  if (!gm || !gm->gameCamera || !gm->ball) {
    std::fprintf(stderr, "camera_shot_tool: '%s' is not a playable level\n", argv[1]);
    return 1;
  }
  if (overview) {
    world.input().InjectCustomButton(kickabout::GameManagement::kButtonZoom, true);
  } else {
    gm->angle = angle;
    gm->strength = strength;
    gm->PositionPlayerToBall();
    world.Press(kickabout::GameManagement::kButtonShoot);
  }
  world.RunFrames(frames);

  const kickabout::GameCamera& cam = *gm->gameCamera;
  const platform::Vector3 b = gm->ball->transform().position();
  const platform::Vector3 c = cam.transform().position();
  std::printf("ball %.2f %.2f  camera %.2f %.2f %.2f  lead %.2f rise %.2f\n", b.x, b.y, c.x, c.y,
              c.z, cam.shiftX, cam.shiftY);
  std::printf("limits left %s right %s bottom %s\n", LimitText(cam.borderLeftX).c_str(),
              LimitText(cam.borderRightX).c_str(), LimitText(cam.borderBottomY).c_str());
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (!render || !render->SaveScreenshot(argv[5])) {
    std::fprintf(stderr, "camera_shot_tool: could not write %s\n", argv[5]);
    return 1;
  }
  return 0;
}
