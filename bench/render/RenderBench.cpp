// Frames per second offscreen at 1280x720: an empty frame (clear and swap only) beside a scene of
// 300 lit objects with sprites, lines and particles. The "fps" counter is frames per wall second.
// Run with SDL_VIDEODRIVER unset or "offscreen"; the render system sets it itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

constexpr int kObjects = 300;

std::unique_ptr<Runtime> MakeRuntime(RenderOptions::Mode mode) {
  Log::SetStderrLevel(LogLevel::Warning);
  RegisterRenderTypes();
  auto rt = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 0.02f});
  rt->CreateEmptyScene("Bench");
  RenderOptions o;
  o.mode = mode;
  o.width = 1280;
  o.height = 720;
  (void)StartRendering(*rt, o);
  return rt;
}

void AddScene(Runtime& rt) {
  auto& cam = rt.CreateGameObject("Camera");
  cam.transform().SetPosition({0, 4, -22});
  cam.transform().SetEulerAngles({10, 0, 0});
  cam.AddComponent<Camera>();
  auto& sun = rt.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({45, -30, 0});
  sun.AddComponent<Light>();
  const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule};
  int meshes = kObjects - 30;  // the rest are sprites, lines and particle systems
  for (int i = 0; i < meshes; ++i) {
    auto& go = rt.CreateGameObject("Thing");
    go.transform().SetPosition({static_cast<float>(i % 27) - 13, static_cast<float>(i / 27) * 1.2f,
                                static_cast<float>(i % 5)});
    go.transform().SetEulerAngles({0, static_cast<float>(i * 17), 0});
    auto* mr = go.AddComponent<MeshRenderer>();
    mr->mesh = kinds[i % 4];
    mr->material.color = Color(0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.5f, 0.4f);
  }
  for (int i = 0; i < 10; ++i) {
    auto& s = rt.CreateGameObject("Sprite");
    s.transform().SetPosition({static_cast<float>(i) * 2 - 9, 13, -1});
    s.AddComponent<SpriteRenderer>()->sortingOrder = i;
    auto& l = rt.CreateGameObject("Line");
    auto* line = l.AddComponent<LineRenderer>();
    line->positions = {{static_cast<float>(i) - 5, 0, -2}, {static_cast<float>(i) - 4, 3, -2}, {static_cast<float>(i) - 3, 1, -2}};
    auto& p = rt.CreateGameObject("Particles");
    p.transform().SetPosition({static_cast<float>(i) * 2 - 9, 0, -3});
    p.transform().SetEulerAngles({-90, 0, 0});
    p.AddComponent<ParticleSystem>()->rateOverTime = 50;
  }
}

void RunFrames(benchmark::State& state, Runtime& rt) {
  for (int i = 0; i < 30; ++i) rt.RunFrame();  // warm up: shaders, uploads, particle counts
  for (auto _ : state) rt.RunFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyFrameOffscreen(benchmark::State& state) {
  auto rt = MakeRuntime(RenderOptions::Mode::Offscreen);
  if (!RenderSystem::Get()->hasGL()) {
    state.SkipWithError("no GL context");
    return;
  }
  RunFrames(state, *rt);
}
BENCHMARK(BM_EmptyFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Scene300Offscreen(benchmark::State& state) {
  auto rt = MakeRuntime(RenderOptions::Mode::Offscreen);
  if (!RenderSystem::Get()->hasGL()) {
    state.SkipWithError("no GL context");
    return;
  }
  AddScene(*rt);
  RunFrames(state, *rt);
}
BENCHMARK(BM_Scene300Offscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene with the null backend: the cost of simulation and bookkeeping without GL.
void BM_Scene300Null(benchmark::State& state) {
  auto rt = MakeRuntime(RenderOptions::Mode::Null);
  AddScene(*rt);
  RunFrames(state, *rt);
}
BENCHMARK(BM_Scene300Null)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
