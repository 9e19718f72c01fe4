// Loading and saving a property list of about 1 MB, plain and enciphered. The document is
// written to $KICKABOUT_BENCH_PLIST (default /tmp/kickabout-bench.plist, plain) so
// compare_plistlib.py can time Python's plistlib on the very same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/storage/GameEngineCrypt.h"
#include "framework/storage/GameEnginePropertyList.h"
#include "platform/core/Log.h"

namespace {

using kickabout::GameEngineCrypt;
using kickabout::GameEnginePropertyList;
using kickabout::PlistArray;
using kickabout::PlistValue;

// The key of the benchmark only; the game's password is a build setting.
const std::string kKey = "bench-key-0123456789abcdef012345";

// Settings-like content: many small dictionaries with strings, numbers, booleans and arrays.
// No dates: plistlib cannot read their fractional seconds.
GameEnginePropertyList MakeDocument() {
  GameEnginePropertyList doc;
  for (int i = 0; i % 500 != 0 || i == 0 || doc.SaveToString()->size() < 1000000; ++i) {
    GameEnginePropertyList level;
    level.setString("Name", "Level " + std::to_string(i) + " <meadow & hills>");
    level.setInt("Shots", i * 7 % 13);
    level.setFloat("Best", static_cast<float>(i) * 0.37f);
    level.setBool("Done", i % 3 == 0);
    PlistArray tries;
    for (int t = 0; t < 4; ++t) tries.push_back(PlistValue(i + t));
    level.setValue("Tries", PlistValue(std::move(tries)));
    doc.setValue("Level_" + std::to_string(i), PlistValue(std::move(level)));
  }
  return doc;
}

struct Files {
  std::string plain;
  std::string enciphered;
  Files() {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    const char* env = std::getenv("KICKABOUT_BENCH_PLIST");
    plain = env && *env ? env : "/tmp/kickabout-bench.plist";
    enciphered = plain + ".enc";
    const GameEnginePropertyList doc = MakeDocument();
    if (!doc.SaveToFile(plain) || !doc.SaveToFile(enciphered, kKey)) std::abort();
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void BM_LoadPlain(benchmark::State& state) {
  const Files& f = TheFiles();
  GameEnginePropertyList doc;
  for (auto _ : state) {
    if (!doc.LoadFromFile(f.plain)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc.size());
  }
}
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond);

void BM_LoadEnciphered(benchmark::State& state) {
  const Files& f = TheFiles();
  GameEnginePropertyList doc;
  for (auto _ : state) {
    if (!doc.LoadFromFile(f.enciphered, kKey)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc.size());
  }
}
BENCHMARK(BM_LoadEnciphered)->Unit(benchmark::kMillisecond);

// Building the bytes of a save, without the disk: what plistlib.dumps does.
void BM_SavePlainBytes(benchmark::State& state) {
  GameEnginePropertyList doc;
  (void)doc.LoadFromFile(TheFiles().plain);
  for (auto _ : state) benchmark::DoNotOptimize(doc.SaveToString());
}
BENCHMARK(BM_SavePlainBytes)->Unit(benchmark::kMillisecond);

void BM_SaveEncipheredBytes(benchmark::State& state) {
  GameEnginePropertyList doc;
  (void)doc.LoadFromFile(TheFiles().plain);
  for (auto _ : state)
    benchmark::DoNotOptimize(GameEngineCrypt::encrypt(*doc.SaveToString(), kKey));
}
BENCHMARK(BM_SaveEncipheredBytes)->Unit(benchmark::kMillisecond);

// The whole atomic save: temporary file, flush of file and folder, rename.
void BM_SaveEncipheredToFile(benchmark::State& state) {
  GameEnginePropertyList doc;
  (void)doc.LoadFromFile(TheFiles().plain);
  const std::string out = TheFiles().plain + ".save";
  for (auto _ : state)
    if (!doc.SaveToFile(out, kKey)) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveEncipheredToFile)->Unit(benchmark::kMillisecond);

}  // namespace
