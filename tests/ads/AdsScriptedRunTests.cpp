// The shipped game as a player gets it: a scripted course run through the real binary, with the
// ad service's own template pacing (no remote configuration), asks for a level-end interstitial
// after the paced goal only; the simulated network shows it, "off" answers no fill.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

/// Plays the first four levels of the first course with `--ads mode` in a fresh data folder.
GameRun PlayFourLevels(const std::string& mode) {
  char tmpl[] = "/tmp/kickabout-ads-run-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  GameRun r;
  if (!dir) return r;
  const std::string log = std::string(dir) + "/log.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    (void)!freopen(log.c_str(), "w", stdout);
    (void)!dup2(fileno(stdout), fileno(stderr));
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("KICKABOUT_ADS");
    std::vector<std::string> args = {KICKABOUT_GAME_BINARY,
                                     "--content-dir",
                                     KICKABOUT_ADS_CONTENT_DIR,
                                     "--data-dir",
                                     std::string(dir) + "/data",
                                     "--headless",
                                     "--offline",
                                     "--course",
                                     "meadow",
                                     "--shots",
                                     "5:54;15:58;20:46;25:38.5",
                                     "--ads",
                                     mode};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  std::ifstream f(log);
  std::stringstream ss;
  ss << f.rdbuf();
  r.output = ss.str();
  (void)std::system(("rm -rf '" + std::string(dir) + "'").c_str());
  return r;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

TEST(AdsScriptedRun, TheShippedPacingShowsOneInterstitialAfterTheThirdGoal) {
  struct Case {
    const char* mode;
    int screens;  // simulated interstitial screens shown
    int noFill;   // requests the network could not fill
  };
  for (const Case c : {Case{"simulated", 1, 0}, Case{"off", 0, 1}}) {
    SCOPED_TRACE(c.mode);
    const GameRun r = PlayFourLevels(c.mode);
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_NE(r.output.find(R"("course":"meadow","levels":4,"goals":4)"), std::string::npos)
        << "every level scored, so the goal count is known at each scoreboard\n"
        << r.output;
    // Asked for at the third level's scoreboard and at no other.
    EXPECT_EQ(Count(r.output, "GameManagement: level-end interstitial after goal"), 1) << r.output;
    EXPECT_NE(r.output.find("GameManagement: level-end interstitial after goal 3 on meadow_3"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(Count(r.output, "GameEngineAds: Show interstitial"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "GameEngineAdScreens: showing the simulated interstitial"), c.screens)
        << r.output;
    EXPECT_EQ(Count(r.output, "GameManagement: the interstitial had no fill"), c.noFill)
        << r.output;
  }
}

}  // namespace
