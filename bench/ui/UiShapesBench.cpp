// Drawn UI shapes and UI particles per frame: one tick of a 200-particle effect (the star
// reveal's sparks scaled up), the same tick with the canvas drawing the particles, and the
// geometry of a line connection and an arc band.
//   build/<you>/bench/ui/ui_shapes_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTypes.h"
#include "ui/shapes/GameEngineUIParticleEffect.h"
#include "ui/shapes/GameEngineUIVertexHelper.h"
#include "ui/shapes/RegisterUiShapeTypes.h"

using namespace platform;
using kickabout::GameEngineUIParticle;
using kickabout::GameEngineUIParticleEffect;

namespace {

// Sets up a canvas, an inactive template image, a burst point and an effect filled with the
// requested number of particles, all before any timing starts. The canvas and effect pointers
// refer to components in the runtime's scene, so they are valid only while the runtime lives.
struct ParticleScene {
  std::unique_ptr<Runtime> runtime;
  Canvas* canvas = nullptr;
  GameEngineUIParticleEffect* effect = nullptr;
  explicit ParticleScene(int count) {
    RegisterCoreTypes();
    RegisterUiTypes();
    kickabout::RegisterUiShapeTypes();
    runtime = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 1.0f / 60});
    runtime->CreateEmptyScene("Bench");
    Screen::SetSize(1280, 720);
    GameObject& c = runtime->CreateGameObject("Canvas");
    c.AddComponent<RectTransform>();
    canvas = c.AddComponent<Canvas>();
    GameObject& spark = runtime->CreateGameObject("Spark", &c.transform());
    auto* rt = spark.AddComponent<RectTransform>();
    rt->SetSizeDelta({12, 12});
    spark.AddComponent<Image>();
    // The template is switched off so that it does not count as a graphic of its own beside the
    // particles.
    spark.SetActive(false);
    GameObject& burst = runtime->CreateGameObject("Burst", &c.transform());
    burst.AddComponent<RectTransform>()->SetAnchoredPosition({640, 360});
    GameObject& host = runtime->CreateGameObject("Effect");
    effect = host.AddComponent<GameEngineUIParticleEffect>();
    effect->SetEnabled(false);  // ticked by the benchmark
    // Set before createCustomEffect, whose arguments carry the count, the parent and the ranges
    // but not the template.
    effect->templateParticle = &spark;
    // A fixed seed gives the random ranges below the same values in every run, so that results can
    // be compared.
    Random::InitState(1);
    // Drifting and spinning without gravity, so all of them stay for the whole run.
    effect->createCustomEffect(count, &burst.transform(), -0.01f, 0.01f, -0.01f, 0.01f, 0, 0, 0, 0,
                               -5, 5, 0, 0, 0, 0);
    // Puts the removal height far below anything the slow drift can reach. If particles were
    // removed on the way, later iterations would tick fewer of them and the average would look too
    // good.
    for (GameEngineUIParticle& p : effect->activeParticles) p.destroyPositionY = -1e9f;
    // Does the first canvas update here, so that the drawn benchmark does not time it.
    canvas->UpdateCanvas();
  }
};

// Times the simulation step alone, with no canvas work in the loop. The step of 1/60 s equals the
// runtime's fixed frame time.
void BM_UIParticleTick(benchmark::State& state) {
  ParticleScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.effect->Tick(1.0f / 60);
  // Counted after the loop, so a value below the requested 200 reveals that particles were lost
  // during the run.
  state.counters["particles"] = static_cast<double>(s.effect->activeParticles.size());
}
BENCHMARK(BM_UIParticleTick)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same tick followed by an overlay build. Subtracting the result of BM_UIParticleTick leaves
// the cost of drawing the moved particles.
void BM_UIParticleFrameDrawn(benchmark::State& state) {
  ParticleScene s(static_cast<int>(state.range(0)));
  OverlayDrawList list;
  for (auto _ : state) {
    s.effect->Tick(1.0f / 60);
    list.Clear();
    s.canvas->BuildOverlay(list);  // positions, draw order and the draw list of 200 images
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // Taken from the last frame built, as a check that the particles were really drawn.
  state.counters["graphics"] = static_cast<double>(s.canvas->drawItems().size());
}
BENCHMARK(BM_UIParticleFrameDrawn)->Arg(200)->Unit(benchmark::kMicrosecond);

// The points advance by 10 in x while y climbs from 0 to 6 and drops back, for example (60, 6) and
// then (70, 0), so the longer line has bends. With 2 points there is a single segment, with 64
// there are 63.
void BM_DrawLine(benchmark::State& state) {
  std::vector<Vector2> points;
  for (int i = 0; i < state.range(0); ++i)
    points.push_back({static_cast<float>(i) * 10.0f, static_cast<float>(i % 7)});
  UiMesh mesh;
  for (auto _ : state) {
    kickabout::GameEngineUIVertexHelper::DrawLine(mesh, points, 3.0f, Color::white());
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
}
BENCHMARK(BM_DrawLine)->Arg(2)->Arg(64);

// The angles 0 and 2 pi span a full turn, so the band closes on itself. The benchmark argument is
// passed on as the integer before the colour.
void BM_DrawCone(benchmark::State& state) {
  UiMesh mesh;
  for (auto _ : state) {
    kickabout::GameEngineUIVertexHelper::DrawCone(mesh, {0, 0}, {50, 50}, 8, 0,
                                                  2 * std::numbers::pi_v<float>,
                                                  static_cast<int>(state.range(0)), Color::white());
    // Keeps the compiler from dropping the geometry as an unused result.
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
}
BENCHMARK(BM_DrawCone)->Arg(64);

}  // namespace
