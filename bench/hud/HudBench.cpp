// CPU time of one frame of a level with its play screen (HUD canvas, gauge, path preview being
// rebuilt as while dragging), headless (null renderer) and drawn offscreen through Mesa.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/hud/Hud.h"

namespace {

// Owns the world that gm points into, so gm may only be used while this struct lives. A null gm is
// how Load reports failure.
struct Level {
  std::unique_ptr<kickabout::test::HudWorld> world;
  kickabout::GameManagement* gm = nullptr;
};

Level Load(bool offscreen) {
  // The final 0 keeps a value already in the environment, so a caller can choose another driver or
  // content folder. These are set before HudWorld is built.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_HUD_CONTENT_DIR, 0);
  platform::Log::SetStderrLevel(platform::LogLevel::Error);
  Level l;
  l.world = std::make_unique<kickabout::test::HudWorld>();
  platform::RegisterAnimTypes();
  platform::RegisterAudioTypes();
  if (offscreen) {
    platform::RenderOptions options;
    options.mode = platform::RenderOptions::Mode::Offscreen;
    // Returns with gm still null, so the caller skips the run instead of timing a level that isn't
    // drawn.
    if (!platform::StartRendering(l.world->runtime(), options)) return l;
  }
  l.gm = l.world->LoadLevel("meadow_1");
  if (l.gm) l.world->UseTemplateHud(*l.gm);
  return l;
}

void FrameWithHud(benchmark::State& state, bool offscreen, bool dragging) {
  Level l = Load(offscreen);
  if (!l.gm || !l.gm->hud || !l.gm->ball) {
    state.SkipWithError("meadow_1 with its HUD could not be loaded");
    return;
  }
  // Without a projector the run still goes ahead, but the dragging variants then rebuild nothing.
  // The preview is shown in both variants, so they differ only by the rebuild.
  kickabout::TrajectoryProjector* tp = l.gm->hud->trajectoryProjector.get();
  if (tp) tp->Show(true);
  float angle = 30.0f;
  for (auto _ : state) {
    if (dragging && tp) {
      // Sweeps the aim so each rebuild gets a new direction: 30.5, 31, up to 80.5, then back to
      // 30, a cycle of 102 frames. Speed stays at 30; at 30 degrees the velocity is about (26,
      // 15).
      angle = angle > 80.0f ? 30.0f : angle + 0.5f;
      const float rad = angle * 3.14159265f / 180.0f;
      tp->CreateTrajectory(l.gm->ball->transform(), {std::cos(rad) * 30.0f, std::sin(rad) * 30.0f, 0}, 0.025f,
                           55.0f);
    }
    l.world->runtime().RunFrame();
  }
}

void BM_LevelFrame_Headless(benchmark::State& s) { FrameWithHud(s, false, false); }
void BM_LevelFrame_Headless_Dragging(benchmark::State& s) { FrameWithHud(s, false, true); }
void BM_LevelFrame_Offscreen(benchmark::State& s) { FrameWithHud(s, true, false); }
void BM_LevelFrame_Offscreen_Dragging(benchmark::State& s) { FrameWithHud(s, true, true); }

BENCHMARK(BM_LevelFrame_Headless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Headless_Dragging)->Unit(benchmark::kMicrosecond);
// By default the CPU column covers the main thread only; work done on other threads shows up just
// in wall time.
BENCHMARK(BM_LevelFrame_Offscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Offscreen_Dragging)->Unit(benchmark::kMicrosecond);

// The path rebuild alone, with an obstacle test per point: what dragging adds to a frame.
void BM_TrajectoryRebuild(benchmark::State& state) {
  Level l = Load(false);
  kickabout::TrajectoryProjector* tp = l.gm && l.gm->hud ? l.gm->hud->trajectoryProjector.get() : nullptr;
  if (!tp) {
    state.SkipWithError("no trajectory projector");
    return;
  }
  for (auto _ : state) {
    // The same velocity every time, about 29.7 in length, keeps iterations comparable, and no
    // frame runs in between.
    tp->CreateTrajectory(l.gm->ball->transform(), {20.0f, 22.0f, 0}, 0.025f, 55.0f);
    benchmark::DoNotOptimize(tp->lastPathTime);
  }
}
BENCHMARK(BM_TrajectoryRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
