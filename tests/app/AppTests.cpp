// The shipped binary, run as a child process with the real content: exit codes from the table in
// --help, SIGTERM/SIGINT during scripted play, and byte-identical output on a loaded machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/flow/ScriptedPlay.h"

namespace {

struct GameRun {
  int code = -1;  // exit status, or 128 + signal when killed
  std::string out;
  std::string err;
};

// A file that does not exist yet gives an empty string, which the signal test relies on while it
// polls for the first output. Binary mode keeps the bytes as written.
std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the XXXXXX, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kickabout-app-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { (void)std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Starts the game with `args` (a fresh data folder each time), stdout and stderr to files.
pid_t Start(const std::vector<std::string>& args, const std::string& dir, int tag) {
  // The tag keeps the files of two children apart when they share one directory.
  const std::string out = dir + "/out" + std::to_string(tag);
  const std::string err = dir + "/err" + std::to_string(tag);
  const std::string data = dir + "/data" + std::to_string(tag);
  const pid_t pid = fork();
  if (pid == 0) {
    (void)!freopen(out.c_str(), "w", stdout);
    (void)!freopen(err.c_str(), "w", stderr);
    std::vector<std::string> all = {KICKABOUT_GAME_BINARY, "--content-dir", KICKABOUT_CONTENT,
                                    "--data-dir", data, "--log-level", "warning"};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of all, so that vector must not change after this loop.
    // execv needs the null pointer at the end.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio flush inherited from
    // the test process, and 127 lies outside the codes 0 to 5 that the help test looks for.
    _exit(127);
  }
  return pid;
}

GameRun Finish(pid_t pid, const std::string& dir, int tag) {
  int status = 0;
  GameRun r;
  // Waiting comes first because the output files are complete only after the child has ended. An
  // unhandled SIGTERM (15) gives 143, which keeps it apart from the game's own codes.
  if (waitpid(pid, &status, 0) == pid)
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = Slurp(dir + "/out" + std::to_string(tag));
  r.err = Slurp(dir + "/err" + std::to_string(tag));
  return r;
}

GameRun RunGame(const std::vector<std::string>& args) {
  // The directory must outlive Finish, which reads the output into strings before the destructor
  // removes the files.
  TempDir dir;
  return Finish(Start(args, dir.path(), 0), dir.path(), 0);
}

struct ExitCase {
  const char* what;
  std::vector<std::string> args;
  int code;
};

TEST(AppExitCodes, EveryDocumentedCodeComesFromTheBinary) {
  using namespace kickabout;
  // Arguments reach the game through execv with no shell between, so the blank shot list arrives
  // with its spaces. The screenshot path lies under /proc, where not even root can create a
  // directory.
  const ExitCase cases[] = {
      {"help", {"--help"}, kScriptedExitOk},
      {"scripted goal", {"--headless", "--scene", "meadow_1", "--shots", "5:54"}, kScriptedExitOk},
      {"empty shot list", {"--headless", "--scene", "meadow_1", "--shots", ""}, kScriptedExitUsage},
      {"blank shot list", {"--headless", "--scene", "meadow_1", "--shots", "  "}, kScriptedExitUsage},
      {"malformed shot", {"--headless", "--scene", "meadow_1", "--shots", "45"}, kScriptedExitUsage},
      {"unknown option", {"--no-such-option"}, kScriptedExitUsage},
      {"realtime with fixed step", {"--realtime", "--fixed-dt", "0.02"}, kScriptedExitUsage},
      {"unknown scene, scripted", {"--headless", "--scene", "nowhere", "--shots", "5:54"},
       kScriptedExitUnknownScene},
      {"unknown scene", {"--headless", "--scene", "nowhere", "--frames", "1"}, kScriptedExitUnknownScene},
      {"unknown course", {"--headless", "--course", "nowhere", "--shots", "5:54"}, kScriptedExitUnknownScene},
      {"unknown autoplay course", {"--headless", "--autoplay", "nowhere"}, kScriptedExitUnknownScene},
      {"unwritable screenshot",
       {"--offscreen", "--scene", "meadow_1", "--frames", "3", "--screenshot", "/proc/no/shot.png"},
       kScriptedExitFailed},
  };
  for (const ExitCase& c : cases) {
    const GameRun r = RunGame(c.args);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
  }
}

TEST(AppExitCodes, HelpListsEveryExitCode) {
  const GameRun r = RunGame({"--help"});
  // The code is matched with its line start and the spaces around it, so a digit elsewhere in the
  // help text does not count.
  for (int code = 0; code <= 5; ++code)
    EXPECT_NE(r.out.find("\n  " + std::to_string(code) + "  "), std::string::npos) << code;
}

/// A long scripted run (hundreds of shots on the wall clock) stops within a frame of the
/// signal with the documented code, its printed lines complete.
TEST(AppSignals, QuitSignalEndsALongScriptedRunWithItsCode) {
  std::string shots = "90:20";
  for (int i = 0; i < 300; ++i) shots += ",90:20";
  for (const int sig : {SIGTERM, SIGINT}) {
    TempDir dir;
    const pid_t pid = Start({"--headless", "--realtime", "--scene", "meadow_1", "--shots", shots},
                            dir.path(), 0);
    // Let it get into play: the first shot line appears after a few seconds of play.
    for (int i = 0; i < 200 && Slurp(dir.path() + "/out0").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(kill(pid, sig), 0);
    const GameRun r = Finish(pid, dir.path(), 0);
    // A process killed by the signal would give 143 or 130 here, so this code means that the game
    // handled it and exited by itself.
    EXPECT_EQ(r.code, kickabout::kScriptedExitInterrupted) << sig << "\n" << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find("\"result\""), std::string::npos) << "the run must not have finished";
  }
}

/// Two copies side by side with busy threads beside them print the same bytes: the default
/// step of scripted play is fixed, so the machine's load cannot change a rest point.
TEST(AppDeterminism, ScriptedPlayOnALoadedMachinePrintsIdenticalOutput) {
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--scene", "meadow_5", "--shots", "10:25,11:17"},
      {"--headless", "--scene", "meadow_1", "--shots", "90:20,170:40,45:20,5:54"},
      {"--headless", "--course", "meadow", "--shots", "5:54;15:58;20:46"},
  };
  std::atomic<bool> stop{false};
  std::vector<std::thread> busy;
  // hardware_concurrency may return 0, so the count has a floor of two threads.
  const unsigned n = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < n; ++i)
    busy.emplace_back([&] {
      volatile unsigned long x = 0;
      while (!stop.load(std::memory_order_relaxed)) x = x + 1;
    });
  for (const auto& args : runs) {
    TempDir dir;
    // Both children are started before either is waited for, so that they compete with each other
    // as well as with the busy threads.
    const pid_t a = Start(args, dir.path(), 1);
    const pid_t b = Start(args, dir.path(), 2);
    const GameRun ra = Finish(a, dir.path(), 1);
    const GameRun rb = Finish(b, dir.path(), 2);
    EXPECT_EQ(ra.code, 0) << ra.err;
    EXPECT_EQ(rb.code, 0) << rb.err;
    EXPECT_NE(ra.out.find("\"result\""), std::string::npos) << ra.out;
    EXPECT_EQ(ra.out, rb.out) << args[2];
  }
  // The flag has to be set before the joins. The loop above uses EXPECT because a failed ASSERT
  // would return early and destroy joinable threads, which terminates the process.
  stop = true;
  for (auto& t : busy) t.join();
}

TEST(AppCourse, ACoursePlaysThroughTheNextLevelFlowWithOneLinePerLevel) {
  // Semicolons separate levels and commas the shots within one, so this gives three levels one
  // shot each. The third misses and the run still exits with 0: 3 levels, 2 goals, 8 stars.
  const GameRun r = RunGame({"--headless", "--course", "meadow", "--shots", "5:54;15:58;90:20"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"scene\":\"meadow_1\",\"shots\":1,\"par\":2,\"stars\":4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"scene\":\"meadow_2\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"result\":\"no goal\",\"scene\":\"meadow_3\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"course\":\"meadow\",\"levels\":3,\"goals\":2,\"stars\":8}"), std::string::npos)
      << r.out;
}

TEST(AppAutoplay, AutoplayOfTheFirstCourseScoresEveryLevelAndRepeats) {
  // Each run gets its own data folder, so nothing saved by the first can reach the second. The
  // ratio goes to stderr and is left out of the comparison, which covers stdout.
  const GameRun a = RunGame({"--headless", "--autoplay", "meadow"});
  const GameRun b = RunGame({"--headless", "--autoplay", "meadow"});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_NE(a.out.find("{\"autoplay\":\"meadow\",\"levels\":9,\"goals\":9,"), std::string::npos) << a.out;
  EXPECT_NE(a.err.find("\"ratio\":"), std::string::npos) << a.err;
  EXPECT_EQ(a.out, b.out);
}

TEST(ScriptedJson, SceneNamesAreEscaped) {
  // Control characters become a backslash, u and four hex digits, so a tab ends in 0009 and has no
  // short form.
  const std::pair<std::string, std::string> cases[] = {
      {"meadow_1", "\"meadow_1\""},
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {std::string("tab\tnl\n", 7), "\"tab\\u0009nl\\u000a\""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(kickabout::ScriptedJsonString(in), want);
}

}  // namespace
