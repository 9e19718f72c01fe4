// A process that saves in a loop is killed with SIGKILL at random moments; after every kill the
// profile must load whole, holding one round's records (the one before the kill or the one
// being written), never a mix and never less than the round already seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ProgressWorld.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/Paths.h"
#include "platform/formats/NrbfProfile.h"

namespace kickabout::test {
namespace {

TEST(ProgressKill, EveryKillLeavesTheOldOrTheNewProfile) {
  TempFolder dir;
  const std::string profile = dir.path() + "/Profile.bin";
  std::mt19937 rng(20240607);
  int lastGen = 0;
  int kills = 0;
  // Round 0 waits for the first save and measures how long the driver takes to get there; later
  // rounds kill at that time plus a random part of a few save loops, so the kills fall at every
  // phase of a save (and some during start-up), however fast this build runs.
  auto startup = std::chrono::microseconds(0);
  for (int round = 0; round < 300; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl(KICKABOUT_PROGRESS_KILL_DRIVER, "progress_kill_driver", dir.path().c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (round == 0) {
      const auto start = std::chrono::steady_clock::now();
      while (!std::filesystem::exists(profile) &&
             std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      startup = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - start);
    } else {
      std::this_thread::sleep_for(startup / 2 + std::chrono::microseconds(rng() % 8000));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the driver ended on its own with " << WEXITSTATUS(status);
    ++kills;
    if (!std::filesystem::exists(profile)) {
      ASSERT_EQ(lastGen, 0) << "the profile vanished after round " << round;
      continue;
    }
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(profile, bytes));
    std::vector<platform::NrbfProfile::Item> items;
    std::string error;
    ASSERT_TRUE(platform::NrbfProfile::Read(bytes, items, error))
        << "round " << round << ": " << error;
    ASSERT_EQ(items.size(), 201u) << "round " << round;
    const std::string gen = SaveSystem::Scramble(items[0].second);
    for (const auto& [key, value] : items)
      ASSERT_EQ(SaveSystem::Scramble(value), gen)
          << "round " << round << ": " << key << " is from another save";
    const int g = std::stoi(gen);
    ASSERT_GE(g, lastGen) << "round " << round << " lost saves";
    lastGen = g;
  }
  EXPECT_EQ(kills, 300);
  EXPECT_GT(lastGen, 0) << "the driver never saved";
}

}  // namespace
}  // namespace kickabout::test
