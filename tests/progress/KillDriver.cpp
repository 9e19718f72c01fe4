// Saves the profile in a loop until it is killed; the kill test's subject. Each round writes a
// generation number into "gen" and into every one of 200 records, so a profile that mixes two
// rounds (or lost records) shows at once.
//
//   progress_kill_driver DATA_DIR
#include <cstdio>
#include <string>

#include "game/progress/SaveSystem.h"
#include "platform/core/Runtime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: progress_kill_driver DATA_DIR\n");
    return 2;
  }
  platform::RuntimeOptions options;
  options.dataDir = argv[1];
  platform::Runtime runtime(options);
  kickabout::SaveSystem::Initialize("Profile.bin");
  for (int gen = kickabout::SaveSystem::GetInt("gen", 0) + 1;; ++gen) {
    kickabout::SaveSystem::SetInt("gen", gen);
    for (int i = 0; i < 200; ++i) kickabout::SaveSystem::SetInt("r" + std::to_string(i), gen);
    if (!kickabout::SaveSystem::SaveToDisk()) return 1;
  }
}
