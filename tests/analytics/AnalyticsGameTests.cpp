// The shipped binary plays a scripted level against a loopback configuration server; its
// event file must hold the catalogue's start-up events in order, per run, and a file-size
// limit or an unwritable folder must cost events only, never the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AnalyticsTestSupport.h"
#include "net/LoopbackServer.h"

namespace kickabout::test {
namespace {

constexpr const char* kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>Pricing</key><dict><key>AppIsFreeOnAppStore</key><true/></dict>
</dict></plist>
)";

struct GameRun {
  int code = -1;  // exit status, or 128 + signal
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

/// Runs the game on a scripted meadow_1 with `dataDir`; `fileSizeLimit` > 0 limits every file
/// the game writes (SIGXFSZ ignored, as the game's start-up should: a write past the limit
/// then fails like a full disk).
GameRun PlayScriptedLevel(const std::string& dataDir, const std::string& configUrl, rlim_t fileSizeLimit = 0) {
  const std::string err = dataDir + ".stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    (void)!freopen("/dev/null", "w", stdout);
    (void)!freopen(err.c_str(), "w", stderr);
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit rl{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(126);
    }
    std::vector<std::string> all = {KICKABOUT_GAME_BINARY, "--content-dir", KICKABOUT_CONTENT, "--data-dir", dataDir,
                                    "--headless",          "--scene",       "meadow_1",        "--shots",    "5:54",
                                    "--config-url",        configUrl,       "--log-level",     "warning"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("KICKABOUT_DEVELOPMENT_RUN");
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  GameRun r;
  if (waitpid(pid, &status, 0) == pid) r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.err = Slurp(err);
  return r;
}

std::string GameVersion() {
  FILE* p = popen((std::string(KICKABOUT_GAME_BINARY) + " --content-dir " + KICKABOUT_CONTENT + " --version 2>/dev/null").c_str(), "r");
  std::string out;
  char buf[128];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  // "kickabout 0.1.0": the version is the last word.
  return out.substr(out.rfind(' ') + 1);
}

class AnalyticsGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.server().Get("/config.plist", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kConfig, "application/xml");
    });
    ASSERT_TRUE(server_.Start());
    version_ = GameVersion();
    ASSERT_FALSE(version_.empty());
  }
  std::string url() const { return server_.Url("/config.plist"); }

  LoopbackServer server_;
  std::string version_;
  TempFolder dir_;
};

TEST_F(AnalyticsGameTest, AScriptedLevelRecordsTheStartUpEventsInOrderPerRun) {
  const std::string data = dir_.path() + "/data";
  ASSERT_EQ(PlayScriptedLevel(data, url()).code, 0);
  ASSERT_EQ(PlayScriptedLevel(data, url()).code, 0);

  const std::string file = data + "/Analytics/events.jsonl";
  const std::vector<std::string> firstRun = {
      "App:Start:Version:" + version_, "App:AppConfig:Download:Request:App Start",
      "App:Install:Version:" + version_ + ":Free", "App:AppConfig:Download:Success"};
  std::vector<std::string> expected = firstRun;
  // The install type is decided once: the second start has no install event.
  for (const char* e : {"App:Start:Version:", "App:AppConfig:Download:Request:App Start", "App:AppConfig:Download:Success"})
    expected.push_back(std::string(e) + (std::string(e) == "App:Start:Version:" ? version_ : ""));
  EXPECT_EQ(DesignEvents(file), expected);

  // Two sessions, each numbered from 1 without gaps.
  const std::vector<nlohmann::json> events = ReadEvents(file);
  ASSERT_EQ(events.size(), 7u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    ASSERT_TRUE(events[i].is_object());
    EXPECT_EQ(events[i]["seq"], i < 4 ? i + 1 : i - 3);
    EXPECT_EQ(events[i]["build"], version_);
    EXPECT_EQ(events[i]["session"], events[i < 4 ? 0 : 4]["session"]);
  }
  EXPECT_NE(events[0]["session"], events[4]["session"]);
}

TEST_F(AnalyticsGameTest, AFileSizeLimitLosesEventsButNotTheLevel) {
  const std::string data = dir_.path() + "/data";
  // Room for about two events; the game's other files fail to save as well.
  const GameRun run = PlayScriptedLevel(data, url(), 400);
  EXPECT_NE(run.code, 128 + SIGXFSZ);
  EXPECT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = ReadLines(data + "/Analytics/events.jsonl");
  EXPECT_GE(lines.size(), 1u);
  EXPECT_LT(lines.size(), 4u);
  for (const nlohmann::json& e : ReadEvents(data + "/Analytics/events.jsonl")) EXPECT_TRUE(e.is_object());
  EXPECT_NE(run.err.find("AnalyticsEventFile: cannot write"), std::string::npos) << run.err;
}

TEST_F(AnalyticsGameTest, AnUnwritableAnalyticsFolderCostsOnlyTheEvents) {
  const std::string data = dir_.path() + "/data";
  std::filesystem::create_directories(data);
  std::ofstream(data + "/Analytics") << "not a folder";
  const GameRun run = PlayScriptedLevel(data, url());
  EXPECT_EQ(run.code, 0) << run.err;
  std::size_t count = 0;
  for (std::size_t at = run.err.find("AnalyticsEventFile: cannot write"); at != std::string::npos;
       at = run.err.find("AnalyticsEventFile: cannot write", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << run.err;
  EXPECT_EQ(Slurp(data + "/Analytics"), "not a folder");
}

}  // namespace
}  // namespace kickabout::test
