// Saves the settings file in a loop until killed. Each save raises "Counter" by one and varies
// the document's size; after each completed save it prints the counter on stdout, so a test
// that kills it knows which values the file may hold: the last printed one or the one after.
//   storage_save_loop <data folder>
#include <cstdio>
#include <string>

#include "framework/core/FrameworkTypes.h"
#include "framework/core/Platform.h"
#include "framework/storage/GameEngineStorage.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: storage_save_loop <data folder>\n");
    return 2;
  }
  using namespace kickabout;
  Log::SetStderrLevel(LogLevel::None);
  Resources::SetContentRoot(KICKABOUT_TEST_CONTENT_DIR);
  Runtime runtime(RuntimeOptions{.dataDir = argv[1], .fixedFrameTime = 0.02f});
  RegisterFrameworkTypes();
  runtime.CreateEmptyScene("Loop");
  auto* storage = runtime.CreateGameObject("GameEngineStorage").AddComponent<GameEngineStorage>();
  int counter = storage->GetInt("Counter", 0);
  for (;;) {
    ++counter;
    storage->SetInt("Counter", counter, GameEngineStorage::SaveMode::None);
    storage->SetString("Filler", std::string(static_cast<size_t>(counter % 7) * 3000, 'x'),
                       GameEngineStorage::SaveMode::None);
    if (!storage->SaveNow()) return 1;
    std::printf("%d\n", counter);
    std::fflush(stdout);
  }
}
