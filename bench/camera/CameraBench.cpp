// CPU time of the game camera in a real level (meadow_2), headless (no render backend), at the
// fixed 0.02 s frame:
//   LevelFrameAiming     one whole frame of the level while the player aims (camera included)
//   LevelFrameInFlight   one whole frame while a shot flies (a new shot once one has ended)
//   CameraFollowStep     the camera's own per-frame work alone: its update plus the follow step
//   CameraOverviewFrame  one whole frame while the overview zooms in and out
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameTestSupport.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "presentation/camera/GameCamera.h"

namespace {

using kickabout::GameCamera;
using kickabout::GameManagement;
using kickabout::GameState;

struct LevelRig {
  LevelRig() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KICKABOUT_CONTENT", KICKABOUT_CAMERA_CONTENT_DIR, 0);
    platform::Log::SetStderrLevel(platform::LogLevel::None);
    platform::Screen::SetSize(1280, 720);
    gm = world.LoadLevel("meadow_2");
    cam = gm ? gm->gameCamera.get() : nullptr;
  }
  /// False (and the benchmark marked as failed) when the level did not load.
  bool Ready(benchmark::State& state) {
    if (!cam) state.SkipWithError("meadow_2 did not load");
    return cam != nullptr;
  }
  void Shoot() {
    gm->angle = 50;
    gm->strength = 40;
    gm->PositionPlayerToBall();
    world.Press(GameManagement::kButtonShoot);
  }
  kickabout::test::GameWorld world;
  GameManagement* gm = nullptr;
  GameCamera* cam = nullptr;
};

void LevelFrameAiming(benchmark::State& state) {
  LevelRig rig;
  if (!rig.Ready(state)) return;
  for (auto _ : state) rig.world.runtime().RunFrame();
}
BENCHMARK(LevelFrameAiming);

void LevelFrameInFlight(benchmark::State& state) {
  LevelRig rig;
  if (!rig.Ready(state)) return;
  for (auto _ : state) {
    if (rig.gm->gameState == GameState::WaitForAdjust) {
      state.PauseTiming();
      rig.Shoot();
      state.ResumeTiming();
    }
    rig.world.runtime().RunFrame();
  }
}
BENCHMARK(LevelFrameInFlight);

void CameraFollowStep(benchmark::State& state) {
  LevelRig rig;
  if (!rig.Ready(state)) return;
  GameCamera& cam = *rig.cam;
  float angle = 45;
  for (auto _ : state) {
    cam.Update();
    cam.MoveWithReference(angle, 40, 0);
    angle = angle > 170 ? 10 : angle + 0.5f;  // swings the lead from side to side
    benchmark::DoNotOptimize(cam.transform().position());
  }
}
BENCHMARK(CameraFollowStep);

void CameraOverviewFrame(benchmark::State& state) {
  LevelRig rig;
  if (!rig.Ready(state)) return;
  GameCamera& cam = *rig.cam;
  kickabout::Level* level = rig.gm->activeLevel();
  int frame = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) cam.StartZoomIn(level->GetMiddlePositionForZoom());
    if (frame % 20 == 10) cam.StartZoomOut();
    ++frame;
    rig.world.runtime().RunFrame();
  }
}
BENCHMARK(CameraOverviewFrame);

}  // namespace
