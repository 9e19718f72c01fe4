// Cost of one physics step of a busy level, the ball kicked again and again along its way.
// The level comes from KICKABOUT_BENCH_SCENE (a scene name such as night_3), played with the
// devices it has; without it, meadow_5 (with its teleport holes) with one of each device placed
// along the ball's way. "PhysicsStep" is the simulation with the devices' contact and trigger
// hooks; "Frame" is a whole headless frame (hooks, the controller, the camera).
//
//   KICKABOUT_BENCH_SCENE=night_3 build/<dir>/bench/obstacles/obstacle_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/obstacles/RegisterObstacleTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputStartup.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace {

using namespace kickabout;
using platform::Vector3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerShot = 250;

/// The scene named by KICKABOUT_BENCH_SCENE, empty when unset or blank.
std::string ChosenScene() {
  const char* name = std::getenv("KICKABOUT_BENCH_SCENE");
  return name ? std::string(name) : std::string();
}

struct BusyLevel {
  std::filesystem::path dataDir;
  std::unique_ptr<platform::Runtime> rt;
  GameManagement* gm = nullptr;
  Ball* ball = nullptr;
  Vector3 start{};
  int steps = 0;
  std::string scene;

  BusyLevel() {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    dataDir = std::filesystem::temp_directory_path() /
              ("kickabout-obstacle-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    platform::RuntimeOptions o;
    o.fixedFrameTime = kStep;
    o.dataDir = dataDir.string();
    o.contentDir = KICKABOUT_BENCH_CONTENT_DIR;
    rt = std::make_unique<platform::Runtime>(o);
    RegisterAllTypes();  // the shipped game's type set
    (void)platform::StartInput(*rt, false);
    platform::Preferences::DeleteAll();
    GameProfile::Initialize();
    if (GameProfile* p = GameProfile::Instance())
      p->allowBallSelection = false;  // keep the barrels
    const std::string chosen = ChosenScene();
    scene = chosen.empty() ? "meadow_5" : chosen;
    if (!rt->LoadScene(scene)) return;
    gm = rt->FindObjectOfType<GameManagement>();
    for (int i = 0; i < 200 && gm && gm->gameState != GameState::WaitForAdjust; ++i) rt->RunFrame();
    if (!gm || !gm->ball) return;
    ball = gm->ball.get();
    start = ball->transform().position();
    const auto at = [&](const char* templ, Vector3 offset) {
      (void)rt->Instantiate(templ, start + offset, platform::Quaternion::identity());
    };
    if (!chosen.empty()) {  // the level as it ships
      Kick();
      return;
    }
    at("ExplosionManager", {0, -40, 0});
    at("WaterRings", {0, -40, 0});
    at("Bumper", {9, 3, 0});
    at("BouncePlatform", {14, -0.5f, 0});
    at("Fan", {19, -0.5f, 0});
    at("SeeSaw", {25, 1.5f, 0});
    at("Wheel", {33, 4, 0});
    at("TNTBarrel", {40, 0.3f, 0});
    at("Crate", {42, 0.25f, 0});
    at("Water", {48, 0, 0});
    at("SandBunker", {54, -0.5f, 0});
    Kick();
  }
  ~BusyLevel() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  bool ok() const { return ball != nullptr; }

  void Kick() {
    ball->ResetOnPosition(start);
    ball->ResetBallValues();
    ball->Shoot(35.0f + static_cast<float>(steps / kStepsPerShot % 4) * 5.0f, 22.0f);
  }
  void Next() {
    if (++steps % kStepsPerShot == 0) Kick();
  }
};

void BM_BusyLevelPhysicsStep(benchmark::State& state) {
  BusyLevel level;
  if (!level.ok()) {
    state.SkipWithError("the busy level did not load");
    return;
  }
  state.SetLabel(level.scene);
  platform::PhysicsWorld* world = level.rt->GetSubsystem<platform::PhysicsWorld>();
  if (!world) {
    state.SkipWithError("no physics world");
    return;
  }
  for (auto _ : state) {
    world->FixedStep(kStep);
    level.Next();
  }
}
BENCHMARK(BM_BusyLevelPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BusyLevelFrame(benchmark::State& state) {
  BusyLevel level;
  if (!level.ok()) {
    state.SkipWithError("the busy level did not load");
    return;
  }
  state.SetLabel(level.scene);
  for (auto _ : state) {
    level.rt->RunFrame();
    level.Next();
  }
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
