// The link opener: which links reach the spawn, in what form, and the real spawn.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdk/LinkOpener.h"

namespace kickabout::test {
namespace {

TEST(LinkOpenerTest, OnlyWebLinksReachTheSpawnAsOneArgument) {
  struct Case {
    // A std::string can hold a zero byte in the middle. The case with an explicit length needs
    // this: 20 characters of address, the zero byte and one more character make 22.
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/promo?x=1&y=2", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Path", true},
      {"https://example.org/a;rm -rf ~", false},      // a space: refused, never split
      {"https://example.org/$(reboot)", true},          // one argument: nothing runs it
      {"https://example.org/`id`;|&<>", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"--help", false},
      {"-https://example.org", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http://?q", false},
      {"", false},
      {"https://example.org/\nsecond-line", false},
      {"https://example.org/\t", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    // One address is over 5000 characters long, so the trace shows only the beginning.
    SCOPED_TRACE(c.url.substr(0, 60));
    std::vector<std::vector<std::string>> spawned;
    // Records the arguments in place of starting a program. It always reports success, so a false
    // result from Open can only come from the opener's own check.
    platform::LinkOpener opener([&](const std::vector<std::string>& argv) {
      spawned.push_back(argv);
      return true;
    });
    // A new capture for each case, so a warning from an earlier refusal cannot satisfy a later
    // one.
    platform::LogCapture log;
    EXPECT_EQ(opener.Open(c.url), c.opened);
    EXPECT_EQ(platform::LinkOpener::IsOpenable(c.url), c.opened);
    if (c.opened) {
      // Exactly one start with two arguments, and the address unchanged: its capitals and special
      // characters are kept.
      EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    } else {
      EXPECT_TRUE(spawned.empty());
      EXPECT_TRUE(log.Contains("LinkOpener: refusing", platform::LogLevel::Warning));
    }
  }
}

TEST(LinkOpenerTest, AFailedSpawnIsReported) {
  platform::LinkOpener opener([](const std::vector<std::string>&) { return false; });
  platform::LogCapture log;
  // This address passes the check, so the failure comes from the spawn.
  EXPECT_FALSE(opener.Open("https://example.org/"));
  EXPECT_TRUE(log.Contains("LinkOpener: could not start xdg-open", platform::LogLevel::Warning));
}

TEST(LinkOpenerTest, TheRealSpawnStartsProgramsWithoutAShell) {
  // "true" exists everywhere; a program that does not exist must fail, not fall back to a shell.
  EXPECT_TRUE(platform::LinkOpener::SpawnDetached({"true", "https://example.org/$(false)"}));
  // The false result means that a failed start is known before the call returns.
  EXPECT_FALSE(platform::LinkOpener::SpawnDetached({"kickabout-no-such-opener", "https://example.org/"}));
  EXPECT_FALSE(platform::LinkOpener::SpawnDetached({}));
}

}  // namespace
}  // namespace kickabout::test
