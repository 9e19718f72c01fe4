// Kills a process that saves the settings file in a loop, at random moments, and checks after
// every kill that the file deciphers, parses and holds the last completed save or the next one.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "StorageTestSupport.h"

namespace kickabout::test {
namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout
};

Child Spawn(const std::string& program, const std::string& dataDir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(program.c_str(), program.c_str(), dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Everything the child printed; the last complete line is the last completed save.
// Waits (up to five seconds) until the child has printed a first complete line, and returns what
// it read, so a kill can come after at least one completed save however slow the start was.
std::string WaitForFirstLine(int fd) {
  std::string text;
  char buf[256];
  for (int waited = 0; waited < 5000 && text.find('\n') == std::string::npos;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 10);
    if (ready < 0) break;
    if (ready == 0) {
      waited += 10;
      continue;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

int LastAcknowledged(int fd, std::string text = {}) {
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  const size_t end = text.rfind('\n');
  if (end == std::string::npos) return -1;
  const size_t start = text.rfind('\n', end - 1);
  return std::stoi(text.substr(start == std::string::npos ? 0 : start + 1, end));
}

TEST_F(StorageFileTest, KilledWhileSavingTheFileHoldsTheOldOrTheNewValues) {
  const std::string file = dir_ + "/gameData.plist";
  const std::optional<std::string> password = GameEngineStorage::StoragePassword();
  ASSERT_TRUE(password);
  std::mt19937 rng(20240501);
  // The driver needs about 10 ms to start, then saves about every millisecond.
  std::uniform_int_distribution<int> delayUs(4000, 24000);
  int previous = 0;  // the counter the file held before this round
  int kills = 0;
  for (int round = 0; round < 200; ++round) {
    Child child = Spawn(STORAGE_SAVE_LOOP, dir_);
    ASSERT_GT(child.pid, 0);
    // Every other round the kill waits for a first completed save, so that a loaded machine
    // (slow start-ups) still kills mid-save; the others kill at any moment from the start.
    std::string seen;
    if (round % 2 == 1) seen = WaitForFirstLine(child.out);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the driver stopped on its own, status " << status;
    ++kills;
    const int acknowledged = LastAcknowledged(child.out, seen);

    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(previous, 0) << "the file vanished after round " << round;
      ASSERT_LE(acknowledged, 0);
      continue;
    }
    GameEnginePropertyList doc;
    ASSERT_TRUE(doc.LoadFromFile(file, password)) << "unreadable after kill " << round;
    ASSERT_EQ(doc.getString("LastPlayedVersion"), "0.1.0");
    const int counter = doc.getInt("Counter", 0);
    // The driver goes on from the stored counter and prints each value once it is saved.
    const int low = acknowledged > 0 ? acknowledged : previous;
    ASSERT_GE(counter, low) << "round " << round;
    ASSERT_LE(counter, low + 1) << "round " << round;
    previous = counter;
  }
  EXPECT_EQ(kills, 200);
  EXPECT_GT(previous, 0) << "the driver never completed a save";
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos)
        << "a file was set aside";
}

}  // namespace
}  // namespace kickabout::test
