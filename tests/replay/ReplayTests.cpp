// Record and replay through the shipped binary with the real content: a scripted game on a level
// with wind, a failed shot and a goal is recorded, then replayed from a fresh data folder and
// must end bit for bit where the recording did; foreign and broken files are refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/Replay.h"
#include "game/flow/ScriptedPlay.h"

namespace {

struct GameRun {
  int code = -1;  // exit status, or 128 + signal when killed
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ReplayBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kickabout-replay-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }

  /// Runs the game headless with `args` and a data folder of its own (`data`).
  GameRun Run(const std::vector<std::string>& args, const std::string& data) {
    const std::string out = dir_ + "/out", err = dir_ + "/err";
    const pid_t pid = fork();
    if (pid == 0) {
      (void)!freopen(out.c_str(), "w", stdout);
      (void)!freopen(err.c_str(), "w", stderr);
      std::vector<std::string> all = {KICKABOUT_GAME_BINARY, "--headless", "--content-dir",
                                      KICKABOUT_CONTENT,     "--data-dir", dir_ + "/" + data,
                                      "--log-level",         "warning"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    GameRun r;
    if (waitpid(pid, &status, 0) == pid)
      r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

  /// meadow_3 draws a wind; the first shot stops short (rest), the second flies out of the field
  /// (a failed shot, repeated from the same spot), the third scores.
  std::string Record() {
    const std::string file = dir_ + "/game.replay";
    const GameRun rec =
        Run({"--scene", "meadow_3", "--shots", "60:20,170:60,20:46", "--record", file}, "recorded");
    EXPECT_EQ(rec.code, 0) << rec.err;
    EXPECT_NE(rec.out.find("\"outcome\":\"rest\""), std::string::npos) << rec.out;
    EXPECT_NE(rec.out.find("\"outcome\":\"out\""), std::string::npos) << rec.out;
    EXPECT_NE(rec.out.find("\"result\":\"goal\""), std::string::npos) << rec.out;
    return file;
  }

  std::string dir_;
};

TEST_F(ReplayBinary, ScriptedGameWithWindMissAndGoalReplaysBitForBit) {
  const std::string file = Record();
  std::string error;
  const std::optional<kickabout::ReplayFile> recorded = kickabout::LoadReplayFile(file, error);
  ASSERT_TRUE(recorded) << error;
  EXPECT_NE(recorded->end.wind, 0);
  ASSERT_TRUE(recorded->end.hasLevel);
  ASSERT_FALSE(recorded->end.results.empty());
  EXPECT_EQ(recorded->end.results.back().level, 3);
  EXPECT_EQ(recorded->end.results.back().shots, 3);  // the short shot and the failed one count
  EXPECT_GT(recorded->end.results.back().stars, 0);
  EXPECT_FALSE(recorded->events.empty());

  // From a fresh data folder: the replay's own progress store gets the same results.
  const GameRun replay = Run({"--replay", file}, "replayed");
  ASSERT_EQ(replay.code, 0) << replay.err << replay.out;
  EXPECT_EQ(replay.out.rfind("{\"replay\":\"same\"", 0), 0u) << replay.out;
  // The printed end state is the recorded one, digit for digit.
  const std::string endLine = Slurp(file).substr(Slurp(file).rfind("{\"end\":true,") + 12);
  EXPECT_NE(replay.out.find(endLine.substr(0, endLine.size() - 1)), std::string::npos)
      << replay.out << "\nvs\n"
      << endLine;

  // A recording whose ball ended elsewhere is reported as such.
  kickabout::ReplayFile moved = *recorded;
  moved.end.ball[0] = std::nextafter(moved.end.ball[0], 1e9f);
  const std::string movedFile = dir_ + "/moved.replay";
  Write(movedFile, kickabout::WriteReplayText(moved));
  const GameRun diverged = Run({"--replay", movedFile}, "diverged");
  EXPECT_EQ(diverged.code, kickabout::kReplayExitDiverged) << diverged.err;
  EXPECT_NE(diverged.err.find("ball"), std::string::npos) << diverged.err;
}

TEST_F(ReplayBinary, ForeignAndBrokenFilesAreRefusedWithAMessage) {
  const std::string file = Record();
  const std::string good = Slurp(file);
  const size_t firstEvent = good.find('\n') + 1;
  std::string foreign = good;
  foreign.replace(foreign.find("\"version\":\"") + 11, 0, "9.");
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"another build", foreign, "was recorded by kickabout 9."},
      {"cut short", good.substr(0, good.size() / 2), "game.replay"},
      {"empty", "", "empty file"},
      {"not JSON", "hello\n", "game.replay:1"},
      {"no header", good.substr(firstEvent), "not a kickabout replay"},
      {"unknown event",
       good.substr(0, firstEvent) + "{\"f\":3,\"e\":\"teleport\"}\n" + good.substr(firstEvent),
       "unknown event"},
      {"frames out of order",
       good.substr(0, firstEvent) + "{\"f\":999999,\"e\":\"key\",\"a\":4}\n" +
           good.substr(firstEvent),
       "in order"},
  };
  for (const Case& c : cases) {
    Write(file, c.text);
    const GameRun r = Run({"--replay", file}, std::string("data-") + c.what);
    EXPECT_EQ(r.code, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
  }
  const GameRun missing = Run({"--replay", dir_ + "/none.replay"}, "missing");
  EXPECT_EQ(missing.code, 2) << missing.err;
}

TEST(ReplayText, EveryEventKindSurvivesTheFileExactly) {
  using Kind = platform::InputSystem::RawEvent::Kind;
  kickabout::ReplayFile f;
  f.header.version = "1.2.3";
  f.header.scene = "meadow_1";
  f.header.seed = 4000000000u;
  f.header.frameTime = 0.02f;
  f.header.control = "Simple";
  int frame = 1;
  for (Kind k : {Kind::TouchBegin, Kind::TouchMove, Kind::TouchEnd, Kind::TouchCancel, Kind::Key,
                 Kind::Text, Kind::MouseMove, Kind::MouseButton, Kind::MouseScroll, Kind::PadAdded,
                 Kind::PadRemoved, Kind::PadButton, Kind::PadAxis, Kind::CustomButton}) {
    platform::InputSystem::RawEvent e{k};
    e.a = frame % 3;
    e.b = frame % 2 ? 7 : 0;
    e.down = frame % 2 == 0;
    e.v = {0.1f * static_cast<float>(frame), -1.0f / 3.0f};
    if (k == Kind::Text || k == Kind::PadAdded) e.text = "\"é\"\n";
    f.events.push_back({frame++, e});
  }
  f.end.frames = frame;
  f.end.scene = "meadow_1";
  f.end.hasLevel = true;
  f.end.wind = -3;
  f.end.ball[0] = 1.0f / 7.0f;
  f.end.ball[1] = -0.0f;
  f.end.course = "meadow";
  f.end.results = {{1, true, 2, 3}};
  std::string error;
  const std::optional<kickabout::ReplayFile> back =
      kickabout::ParseReplayText(kickabout::WriteReplayText(f), "t", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->header.seed, f.header.seed);
  EXPECT_EQ(back->header.control, "Simple");
  ASSERT_EQ(back->events.size(), f.events.size());
  for (size_t i = 0; i < f.events.size(); ++i) {
    const auto& a = f.events[i];
    const auto& b = back->events[i];
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.event.kind, b.event.kind);
    EXPECT_EQ(a.event.a, b.event.a);
    EXPECT_EQ(a.event.b, b.event.b);
    EXPECT_EQ(a.event.down, b.event.down);
    EXPECT_EQ(std::memcmp(&a.event.v, &b.event.v, sizeof a.event.v), 0) << i;
    EXPECT_EQ(a.event.text, b.event.text);
  }
  EXPECT_TRUE(kickabout::SameEndState(f.end, back->end, error)) << error;
}

}  // namespace
