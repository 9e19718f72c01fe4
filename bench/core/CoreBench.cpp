// Cost of the frame loop with many idle objects, and of instantiating a template.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"

using namespace platform;

namespace {

/// Overrides no frame hook: the loop must not pay for it.
class BenchIdle : public Component {
  KB_COMPONENT(BenchIdle, Component)
};

void BM_FrameOf1000IdleObjects(benchmark::State& state) {
  Runtime rt(RuntimeOptions{.fixedFrameTime = 1.0f / 60.0f});
  rt.CreateEmptyScene("Bench");
  for (int i = 0; i < 1000; ++i) {
    auto& go = rt.CreateGameObject("Obj" + std::to_string(i));
    for (int c = 0; c < 3; ++c) go.AddComponent<BenchIdle>();
  }
  rt.RunFrame();  // first frame switches the unused hooks off
  for (auto _ : state) rt.RunFrame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf1000IdleObjects)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  Runtime rt(RuntimeOptions{.contentDir = KICKABOUT_BENCH_DATA, .fixedFrameTime = 1.0f / 60.0f});
  TypeOf<BenchIdle>();
  rt.CreateEmptyScene("Bench");
  rt.Destroy(rt.Instantiate("Crowd"));  // parse once: templates are cached after the first use
  for (auto _ : state) {
    GameObject* go = rt.Instantiate("Crowd");
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    rt.DestroyImmediate(go);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
