// Frames per second offscreen at 1280x720: an empty frame (clear and swap only) beside a scene of
// 300 lit objects with sprites, lines and particles. The "fps" counter is frames per wall second.
// Run with SDL_VIDEODRIVER unset or "offscreen"; the render system sets it itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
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
    line->positions = {{static_cast<float>(i) - 5, 0, -2},
                       {static_cast<float>(i) - 4, 3, -2},
                       {static_cast<float>(i) - 3, 1, -2}};
    auto& p = rt.CreateGameObject("Particles");
    p.transform().SetPosition({static_cast<float>(i) * 2 - 9, 0, -3});
    p.transform().SetEulerAngles({-90, 0, 0});
    p.AddComponent<ParticleSystem>()->rateOverTime = 50;
  }
}

void RunFrames(benchmark::State& state, Runtime& rt) {
  for (int i = 0; i < 30; ++i) rt.RunFrame();  // warm up: shaders, uploads, particle counts
  for (auto _ : state) rt.RunFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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

// A dressed side view as the course scenery draws it: a sky gradient, two wide hill ridges far
// behind, a long ground block with its lip and a strip of small pebbles in front, seen by a
// side-on camera with 4x multisampling (the High quality level). Argument 1 draws the solids
// as the scenery first did (closed, every face rasterised); 0 as it does now (no +z cap, faces
// turned away culled). The "process_cpu_ms" counter is the whole process's CPU time per frame,
// the rasteriser's worker threads included: what a software GL frame really costs.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void AddDressedSideView(Runtime& rt, bool asBefore) {
  const bool backCaps = asBefore;
  auto& camGo = rt.CreateGameObject("Camera");
  camGo.transform().SetPosition({0, 4, -30});
  camGo.transform().SetEulerAngles({6, 0, 0});
  auto* cam = camGo.AddComponent<Camera>();
  cam->skyGradient = true;
  auto& sun = rt.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({45, -30, 0});
  sun.AddComponent<Light>();
  auto add = [&rt, asBefore](Mesh m, Vector3 at, bool lit) {
    auto& go = rt.CreateGameObject("Solid");
    go.transform().SetPosition(at);
    auto* mr = go.AddComponent<MeshRenderer>();
    mr->material.lit = lit;
    m.ShadeVertically(m.boundsMin().y, m.boundsMax().y, Color(0.3f, 0.2f, 0.1f),
                      Color(0.6f, 0.8f, 0.3f));
    m.cullBackFaces = !asBefore;
    mr->SetCustomMesh(std::make_shared<const Mesh>(std::move(m)));
  };
  for (int layer = 0; layer < 2; ++layer) {  // hills: a bumpy top over a base far below
    std::vector<Vector2> ridge{{160, -60}};
    for (int i = 0; i <= 48; ++i) {
      const float x = 160 - 320 * static_cast<float>(i) / 48;
      ridge.push_back({x, 8 + 6 * static_cast<float>((i * 7 + layer * 3) % 5)});
    }
    ridge.push_back({-160, -60});
    add(Mesh::Extrude(ridge, 2, backCaps), {0, 0, layer == 0 ? 30.0f : 80.0f}, false);
  }
  const std::vector<Vector2> soil{{-70, -40}, {70, -40}, {70, 0}, {-70, 0}};
  const std::vector<Vector2> lip{{-70.1f, -0.45f}, {70.1f, -0.45f}, {70.1f, -0.1f},
                                 {70, 0},          {-70, 0},        {-70.1f, -0.1f}};
  add(Mesh::Extrude(soil, 4, backCaps), {0, 0, 0}, false);
  add(Mesh::Extrude(lip, 4.2f, backCaps), {0, 0, 0}, false);
  Mesh pebbles;
  for (int i = 0; i < 400; ++i) {
    const float x = static_cast<float>(i % 100) * 0.6f - 30,
                y = -1.0f - static_cast<float>(i / 100) * 2.5f;
    const std::vector<Vector2> p{{x, y},
                                 {x + 0.4f, y},
                                 {x + 0.45f, y + 0.15f},
                                 {x + 0.3f, y + 0.25f},
                                 {x + 0.05f, y + 0.2f}};
    pebbles.Append(Mesh::Extrude(p, 0.04f, backCaps));
  }
  add(std::move(pebbles), {0, 0, -2.01f}, false);
}

void BM_DressedSideViewOffscreen(benchmark::State& state) {
  auto rt = MakeRuntime(RenderOptions::Mode::Offscreen);
  if (!RenderSystem::Get()->hasGL()) {
    state.SkipWithError("no GL context");
    return;
  }
  RenderSystem::Get()->SetAntiAliasing(4);
  AddDressedSideView(*rt, state.range(0) != 0);
  for (int i = 0; i < 30; ++i) rt->RunFrame();
  const double cpu0 = ProcessCpuMs();
  for (auto _ : state) rt->RunFrame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpu0) / std::max(frames, 1.0);
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DressedSideViewOffscreen)
    ->ArgName("asBefore")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
