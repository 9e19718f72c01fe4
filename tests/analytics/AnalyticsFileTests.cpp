// The event file of the desktop analytics SDK: rotation by size, whole lines only, and what a
// full disk, a file-size limit or a folder that cannot be made do to it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnalyticsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsEventFile.h"
#include "platform/sdk/AnalyticsFileSdk.h"

namespace kickabout::test {
namespace {

using platform::AnalyticsEventFile;
using platform::LogCapture;
using platform::LogLevel;

std::string Line(int n) {
  std::string s = "{\"n\":" + std::to_string(n) + ",\"pad\":\"";
  s.append(40, 'x');
  return s + "\"}";
}

TEST(AnalyticsEventFileTest, RotatesBySizeKeepingTheNewestLinesInOrder) {
  struct Case {
    std::size_t maxBytes;
    int keep;
    int lines;
  };
  // Each line is 60 bytes with its newline.
  const Case cases[] = {{600, 3, 100}, {600, 0, 25}, {1000, 1, 40}, {59, 2, 5}, {100000, 3, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.maxBytes) + " keep " + std::to_string(c.keep));
    TempFolder dir;
    AnalyticsEventFile file(dir.path(), "events.jsonl", c.maxBytes, c.keep);
    for (int i = 1; i <= c.lines; ++i) ASSERT_TRUE(file.Append(Line(i)));

    // Oldest file first, then the current one: the numbers must run on without a gap and end
    // with the last line written.
    std::vector<std::string> all;
    for (int n = c.keep; n >= 1; --n)
      for (const std::string& l : ReadLines(file.RotatedPath(n))) all.push_back(l);
    for (const std::string& l : ReadLines(file.path())) all.push_back(l);
    EXPECT_FALSE(std::filesystem::exists(file.RotatedPath(c.keep + 1)));
    ASSERT_FALSE(all.empty());
    const int first = nlohmann::json::parse(all.front())["n"];
    for (std::size_t i = 0; i < all.size(); ++i)
      EXPECT_EQ(all[i], Line(first + static_cast<int>(i))) << "line " << i;
    EXPECT_EQ(first + static_cast<int>(all.size()) - 1, c.lines);
    // No file grows past the limit unless one line alone is larger.
    for (int n = 0; n <= c.keep; ++n) {
      const std::string p = n == 0 ? file.path() : file.RotatedPath(n);
      if (std::filesystem::exists(p)) {
        EXPECT_LE(std::filesystem::file_size(p), std::max<std::size_t>(c.maxBytes, 60)) << p;
      }
    }
    if (c.maxBytes >= 60 * static_cast<std::size_t>(c.lines)) {
      EXPECT_EQ(static_cast<int>(all.size()), c.lines);
    }
  }
}

TEST(AnalyticsEventFileTest, AFullDiskDropsLinesWithOneWarning) {
  TempFolder dir;
  AnalyticsEventFile file(dir.path(), "events.jsonl", 1 << 20, 3);
  std::error_code ec;
  std::filesystem::create_symlink("/dev/full", file.path(), ec);  // every write: ENOSPC
  ASSERT_FALSE(ec) << ec.message();
  LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(file.Append(Line(i)));
  EXPECT_EQ(file.dropped(), 5);
  EXPECT_EQ(log.Count("AnalyticsEventFile: cannot write", LogLevel::Warning), 1);

  // Space again: the next line is written and the recovery is said once.
  std::filesystem::remove(file.path());
  EXPECT_TRUE(file.Append(Line(9)));
  EXPECT_EQ(ReadLines(file.path()), std::vector<std::string>{Line(9)});
  EXPECT_EQ(log.Count("writing events to"), 1);
}

TEST(AnalyticsEventFileTest, AFolderThatCannotBeMadeDropsLinesQuietly) {
  TempFolder dir;
  const std::string blocker = dir.path() + "/blocker";
  std::ofstream(blocker) << "a file where the folder should be";
  // Root ignores permission bits, so the folder is made impossible instead: its parent is a file.
  AnalyticsEventFile file(blocker + "/Analytics", "events.jsonl", 1 << 20, 3);
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(file.Append(Line(i)));
  EXPECT_EQ(log.Count("AnalyticsEventFile: cannot write", LogLevel::Warning), 1);
}

/// In a child process with a file-size limit and the default SIGXFSZ action (which would end
/// the process on a write past the limit): appends `lines` lines and exits with the number
/// written.
int AppendUnderSizeLimit(const std::string& folder, rlim_t limit, int lines) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(255);
    AnalyticsEventFile file(folder, "events.jsonl", 1 << 20, 3);
    int written = 0;
    for (int i = 1; i <= lines; ++i) written += file.Append(Line(i)) ? 1 : 0;
    _exit(written);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return -100 - WTERMSIG(status);
  return WEXITSTATUS(status);
}

TEST(AnalyticsEventFileTest, AFileSizeLimitLosesEventsButNeverTheProcessOrHalfALine) {
  TempFolder dir;
  // Room for 5 whole lines of 60 bytes and part of a sixth.
  const int written = AppendUnderSizeLimit(dir.path(), 330, 12);
  ASSERT_GE(written, 0) << "the child was ended by signal " << (-written - 100);
  EXPECT_EQ(written, 5);
  const std::vector<std::string> lines = ReadLines(dir.path() + "/events.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], Line(i + 1));
}

TEST(AnalyticsFileSdkTest, WritesOneObjectPerEventWithSessionOrderAndDimensions) {
  TempFolder dir;
  platform::AnalyticsFileSdk sdk;
  sdk.NewDesignEvent("Before:Initialize");  // dropped: not initialised
  sdk.Initialize({.folder = dir.path(), .buildVersion = "9.8.7"});
  sdk.NewDesignEvent("App:Start:Version:9.8.7");
  sdk.SetCustomDimension(2, "night");
  sdk.SetCustomDimension(4, "ignored");
  sdk.NewDesignEvent("Score", 2.5f);
  sdk.NewDesignEvent("NotANumber", std::numeric_limits<float>::quiet_NaN());
  sdk.NewProgressionEvent(platform::AnalyticsProgressionStatus::Complete, "Course:meadow");
  sdk.NewDesignEvent("Bad\xff\xfeUtf8:\"quoted\"\n");

  const std::vector<nlohmann::json> events = ReadEvents(sdk.filePath());
  ASSERT_EQ(events.size(), 5u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    ASSERT_TRUE(events[i].is_object()) << "line " << i << " is no JSON object";
    EXPECT_EQ(events[i]["seq"], i + 1);
    EXPECT_EQ(events[i]["session"], sdk.session());
    EXPECT_EQ(events[i]["build"], "9.8.7");
    EXPECT_EQ(events[i]["time"].get<std::string>().size(), 24u);  // 2026-12-24T20:41:02.123Z
  }
  EXPECT_EQ(events[0]["event"], "App:Start:Version:9.8.7");
  EXPECT_FALSE(events[0].contains("custom02"));
  EXPECT_EQ(events[1]["value"], 2.5);
  EXPECT_EQ(events[1]["custom02"], "night");
  EXPECT_FALSE(events[1].contains("custom01"));
  EXPECT_FALSE(events[2].contains("value"));
  EXPECT_EQ(events[3]["type"], "progression");
  EXPECT_EQ(events[3]["status"], "complete");
  EXPECT_EQ(events[4]["event"].get<std::string>().substr(0, 3), "Bad");
  EXPECT_EQ(ReadLines(sdk.filePath()).size(), 5u) << "a newline inside an event stays escaped";
}

}  // namespace
}  // namespace kickabout::test
