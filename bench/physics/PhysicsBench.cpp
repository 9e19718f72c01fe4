// Cost of one physics step in a level-sized world, and of ray casts against it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// One ball, 200 static boxes (ground pieces and walls along a 200 m course) or a mesh ground,
// and 10 dynamic boxes resting or tumbling on it.
struct Level {
  std::unique_ptr<Runtime> rt;
  Rigidbody* ball = nullptr;

  explicit Level(bool meshGround) {
    Log::SetStderrLevel(LogLevel::Error);
    RuntimeOptions o;
    o.fixedFrameTime = 0.02f;
    rt = std::make_unique<Runtime>(o);
    rt->CreateEmptyScene("Bench");
    if (meshGround) {
      // A bumpy strip of 400 quads.
      std::vector<Vector3> v;
      std::vector<int> t;
      for (int i = 0; i <= 400; ++i) {
        float x = i * 0.5f, y = 0.3f * std::sin(i * 0.2f);
        v.push_back({x, y, -2});
        v.push_back({x, y, 2});
      }
      for (int i = 0; i < 400; ++i) {
        int a = 2 * i;
        t.insert(t.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
      }
      GameObject& g = rt->CreateGameObject("Ground");
      g.AddComponent<MeshCollider>()->SetMesh(v, t);
    } else {
      for (int i = 0; i < 200; ++i) {
        GameObject& g = rt->CreateGameObject("Block");
        bool wall = i % 4 == 3;
        g.transform().SetPosition({i * 1.0f, wall ? 1.5f : -0.5f - 0.1f * (i % 3), 0});
        g.AddComponent<BoxCollider>()->SetSize(wall ? Vector3{0.3f, 2, 4} : Vector3{1, 1, 4});
      }
    }
    for (int i = 0; i < 10; ++i) {
      GameObject& d = rt->CreateGameObject("Crate");
      d.transform().SetPosition({10.0f + i * 15.0f, 2, 0});
      d.AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePositionZ;
      d.AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    }
    GameObject& b = rt->CreateGameObject("Ball");
    b.transform().SetPosition({2, 3, 0});
    ball = b.AddComponent<Rigidbody>();
    ball->constraints = RigidbodyConstraints::FreezePositionZ;
    b.AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->SetVelocity({8, 6, 0});
    PhysicsWorld::Get().FixedStep(0.02f);
  }
};

void KeepBallMoving(Level& level, int64_t& n) {
  // Relaunch now and then so the ball keeps bouncing instead of falling asleep.
  if (++n % 200 == 0) {
    level.ball->transform().SetPosition({2, 3, 0});
    level.ball->SetVelocity({8, 6, 0});
  }
}

// Argument 0: 200 static boxes as ground; 1: one mesh ground.
void BM_StepLevel(benchmark::State& state) {
  Level level(state.range(0) != 0);
  PhysicsWorld& world = PhysicsWorld::Get();
  int64_t n = 0;
  for (auto _ : state) {
    KeepBallMoving(level, n);
    world.FixedStep(0.02f);
  }
  state.SetLabel(state.range(0) ? "mesh ground" : "200 boxes");
}
BENCHMARK(BM_StepLevel)->Arg(0)->Arg(1);

// 1,000 rays of the kinds the game casts: short lock-check rays, ground rays and long rays.
void BM_ThousandRays(benchmark::State& state) {
  Level level(false);
  for (int i = 0; i < 50; ++i) PhysicsWorld::Get().FixedStep(0.02f);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      float x = (i % 200) * 1.0f + 0.37f;
      RaycastHit hit;
      Vector3 dir = (i % 3 == 0) ? Vector3::down() : (i % 3 == 1 ? Vector3::right() : Vector3{1, -0.2f, 0});
      float len = (i % 3 == 0) ? 3.0f : (i % 3 == 1 ? 1.6f : 30.0f);
      hits += Physics::Raycast({x, 1.0f, 0}, dir, hit, len) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_ThousandRays)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Level level(false);
  Collider* buf[1];
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i)
      n += Physics::OverlapSphere({i * 2.0f + 0.3f, 0.6f, 0}, 0.5f, buf);
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
