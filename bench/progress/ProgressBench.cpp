// Saving and loading the profile file. A finished course holds 18 shot records; the profile
// here has 16 finished courses plus the counters, flags and ball counts: 300 records.
//
//   build/progress/bench/progress/progress_bench --benchmark_min_time=0.2
//
// BM_SaveProfile is the whole save as the game does it: encode, write "Profile.bin.tmp", flush
// it, rename it over the profile and flush the folder (so it includes the disk's flush time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/progress/SaveSystem.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/formats/NrbfProfile.h"

namespace {

using kickabout::SaveSystem;

void FillProfile() {
  for (int course = 0; course < 16; ++course)
    for (int level = 1; level <= 9; ++level) {
      const std::string key = "course" + std::to_string(course) + "_" + std::to_string(level);
      SaveSystem::SetInt(key + "r", 0);
      SaveSystem::SetInt(key + "f", 2 + (level + course) % 4);
    }
  SaveSystem::SetInt("achievedGoals", 1234);
  SaveSystem::SetBool("tutorialAimCompleted", true);
  SaveSystem::SetBool("tutorialZoomCompleted", true);
  SaveSystem::SetBool("swipeCompleted", true);
  for (const char* ball : {"ballsStandard", "ballsSpike", "ballsPredictor", "ballsBouncer",
                           "ballsResistor", "ballsExplodable"})
    SaveSystem::SetInt(ball, 3);
  for (int i = 0; static_cast<int>(SaveSystem::records().size()) < 300; ++i)
    SaveSystem::SetInt("extra" + std::to_string(i), i);
}

struct BenchWorld {
  BenchWorld() {
    dir = (std::filesystem::temp_directory_path() /
           ("kickabout-progress-bench-" + std::to_string(::getpid())))
              .string();
    std::filesystem::create_directories(dir);
    platform::RuntimeOptions options;
    options.dataDir = dir;
    runtime = std::make_unique<platform::Runtime>(options);
    SaveSystem::Clear();
    SaveSystem::Initialize("Profile.bin");
    FillProfile();
  }
  ~BenchWorld() {
    runtime.reset();
    SaveSystem::Clear();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::unique_ptr<platform::Runtime> runtime;
};

void BM_SaveProfile(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state)
    if (!SaveSystem::SaveToDisk()) state.SkipWithError("save failed");
  state.counters["records"] = static_cast<double>(SaveSystem::records().size());
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_EncodeProfile(benchmark::State& state) {
  BenchWorld world;
  std::vector<platform::NrbfProfile::Item> items;
  for (const auto& [k, v] : SaveSystem::records()) items.emplace_back(k, SaveSystem::Scramble(v));
  for (auto _ : state) benchmark::DoNotOptimize(platform::NrbfProfile::Write(items));
}
BENCHMARK(BM_EncodeProfile)->Unit(benchmark::kMicrosecond);

void BM_ReadProfile(benchmark::State& state) {
  BenchWorld world;
  (void)SaveSystem::SaveToDisk();
  std::string bytes;
  (void)platform::ReadFile(SaveSystem::path(), bytes);
  std::vector<platform::NrbfProfile::Item> items;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(platform::NrbfProfile::Read(bytes, items, error));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
