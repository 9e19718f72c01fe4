// Preferences, files, resources, layers, events and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/ContentLimits.h"
#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The process id keeps test processes that run at the same time apart. Leftovers under the same
// name are removed before the folder is made, so it starts empty; the caller removes it at the
// end.
std::string TempDir(const char* name) {
  auto p = fs::temp_directory_path() /
           ("kickabout-test-" + std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

TEST(PreferencesTest, RoundTripThroughTheFile) {
  std::string dir = TempDir("prefs");
  {
    Runtime rt(RuntimeOptions{.dataDir = dir});
    Preferences::SetInt("audio", 1);
    Preferences::SetFloat("volume", 0.25f);
    // The quotes inside the value check that it is escaped on writing and read back unchanged.
    Preferences::SetString("name", "Kicker \"one\"");
    EXPECT_TRUE(Preferences::Save());
    // Set after the save, so it exists in memory only, and Reload must throw it away.
    Preferences::SetInt("unsaved", 7);
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_EQ(Preferences::GetInt("audio"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "Kicker \"one\"");
    EXPECT_EQ(Preferences::GetInt("missing", 42), 42);
    EXPECT_EQ(Preferences::GetInt("name", 5), 5);  // wrong type: the default
  }
  EXPECT_TRUE(fs::exists(dir + "/preferences.json"));
  // A leftover .tmp file would mean that the write did not end by replacing the real file.
  EXPECT_FALSE(fs::exists(dir + "/preferences.json.tmp"));
  fs::remove_all(dir);
}

// Files the game cannot use: each gives empty preferences and an error naming the file, and is
// kept aside byte for byte before the save at quit writes a new one.
TEST(PreferencesTest, UnreadableFilesAreKeptAsideBeforeTheyAreReplaced) {
  struct Case {
    const char* what;
    std::string text;
    const char* logged;
  };
  // Each case fails for a different reason. 1e999 is well-formed text but beyond a double, so the
  // parser refuses it. The last text has a value as long as the whole limit, and the JSON around
  // it takes it over.
  const Case cases[] = {
      {"not JSON", "{ not json", "not valid JSON"},
      {"not an object", "[1, 2, 3]", "expected a JSON object"},
      {"number beyond double", "{\"audio\": 1e999}", "not valid JSON"},
      {"nested 100000 deep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than the limit"},
      {"larger than the limit",
       "{\"pad\": \"" + std::string(limits::kMaxStoredFileBytes, 'x') + "\"}",
       "larger than the limit"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = TempDir(("prefs-bad-" + std::to_string(++n)).c_str());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the Runtime starts.
    std::ofstream(dir + "/preferences.json") << c.text;
    {
      Runtime rt(RuntimeOptions{.dataDir = dir});
      // The capture begins after the Runtime was made and still sees the error, so the file is
      // read on first use and not at construction.
      LogCapture log;
      EXPECT_EQ(Preferences::GetInt("audio", 3), 3);
      EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
      EXPECT_TRUE(log.Contains(dir + "/preferences.json", LogLevel::Error));
      // Changes a value, so that the save at quit has something to write over the unreadable file.
      Preferences::SetInt("audio", 0);
    }  // the runtime saves on quit
    std::vector<fs::path> aside;
    // The end of the kept file's name is not fixed, so the folder is searched; rfind with position
    // 0 tests whether the name starts with the prefix.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0)
        aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(kept == c.text);  // not EXPECT_EQ: the texts can be megabytes long
    {
      Runtime rt(RuntimeOptions{.dataDir = dir});
      LogCapture log;
      // Reads the file while the log is being captured, so that a complaint about the new file
      // would be noticed.
      Preferences::Reload();
      EXPECT_EQ(Preferences::GetInt("audio", 3), 0);  // the new file is whole and readable
      EXPECT_FALSE(log.Contains("Preferences"));
    }
    fs::remove_all(dir);
  }
}

// Stored numbers that no int or float holds read as the default; counters saturate.
TEST(PreferencesTest, NumbersBeyondTheirTypeReadAsTheDefaultAndCountersSaturate) {
  std::string dir = TempDir("prefs-numbers");
  std::ofstream(dir + "/preferences.json")
      << R"({"big": 9223372036854775807, "over": 2147483648, "under": -2147483649, "huge": 1e300,
             "frac": 2.75, "max": 2147483647, "min": -2147483648, "float": 1e39, "ok": 0.5})";
  {
    Runtime rt(RuntimeOptions{.dataDir = dir});
    LogCapture log;
    struct IntCase {
      const char* key;
      int expected;
    };
    // The default of -1 differs from every value that should be accepted, so a refusal can be told
    // apart. A fraction is cut off and not refused: 2.75 reads as 2.
    for (const IntCase& c :
         {IntCase{"big", -1}, IntCase{"over", -1}, IntCase{"under", -1}, IntCase{"huge", -1},
          IntCase{"frac", 2}, IntCase{"max", 2147483647}, IntCase{"min", -2147483647 - 1}}) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(Preferences::GetInt(c.key, -1), c.expected);
    }
    EXPECT_TRUE(log.Contains("/over: integer 2147483648 is outside", LogLevel::Warning));
    EXPECT_FLOAT_EQ(Preferences::GetFloat("float", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("ok", 7.0f), 0.5f);
    // One more than the largest int would overflow, so the counter stays at its limit; the next
    // line checks the same at the lower end.
    EXPECT_EQ(Preferences::IncrementInt("max"), 2147483647);
    EXPECT_EQ(Preferences::IncrementInt("min", -1), -2147483647 - 1);
    // The last argument is the starting value for a missing key: 41 plus 1 is 42, and that result
    // is stored.
    EXPECT_EQ(Preferences::IncrementInt("fresh", 1, 41), 42);
    EXPECT_EQ(Preferences::GetInt("fresh"), 42);
  }
  fs::remove_all(dir);
}

TEST(FilesTest, AtomicWriteReplacesWholeFileAndLeavesOldOnFailure) {
  std::string dir = TempDir("atomic");
  std::string f = dir + "/save.bin";
  ASSERT_TRUE(WriteFileAtomic(f, "first"));
  // The second text is longer than the first, and reading it back whole shows that the file was
  // replaced and not mixed.
  ASSERT_TRUE(WriteFileAtomic(f, "second, longer"));
  std::string back;
  ASSERT_TRUE(ReadFile(f, back));
  EXPECT_EQ(back, "second, longer");
  // A target that cannot be replaced (a folder in the way) fails and keeps nothing half-written.
  fs::create_directories(dir + "/blocked");
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomic(dir + "/blocked", "x"));
  EXPECT_TRUE(fs::is_directory(dir + "/blocked"));
  // A failed write must also remove its temporary file, and the folder in the way has to stay as
  // it was.
  EXPECT_FALSE(fs::exists(dir + "/blocked.tmp"));
  fs::remove_all(dir);
}

TEST(FilesTest, AFolderThatCannotBeMadeSaysWhy) {
  std::string dir = TempDir("folder-in-the-way");
  std::ofstream(dir + "/file") << "x";
  LogCapture log;
  // Two different obstacles: the path itself is a file, or a file stands where a parent folder is
  // needed.
  for (const std::string& path : {dir + "/file", dir + "/file/below"}) {
    SCOPED_TRACE(path);
    // Empties the capture, so that the count of one line holds for each path by itself.
    log.Clear();
    EXPECT_FALSE(MakeDirectories(path));
    ASSERT_EQ(log.lines().size(), 1u);
    // An error code that was never set reads as "Success", so that word in the message would mean
    // the real reason was lost.
    EXPECT_EQ(log.lines()[0].text.find("Success"), std::string::npos) << log.lines()[0].text;
  }
  fs::remove_all(dir);
}

TEST(ResourcesTest, RefusesNamesOutsideTheContentFolder) {
  LogCapture log;
  // The names climb out directly, start at the root of the file system, or go down one folder and
  // then up two.
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "scenes/../../x", ""})
    EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
  Resources::SetContentRoot(KICKABOUT_TEST_DATA);
  EXPECT_TRUE(Resources::Exists("scenes/Good.json"));
  EXPECT_TRUE(Resources::LoadText("scenes/Good.json").has_value());
}

TEST(LayersTest, NamesAndMasks) {
  Layers::SetName(9, "Ground");
  EXPECT_EQ(Layers::NameToLayer("Ground"), 9);
  // Each name sets the bit of its layer number: Default is 0 and Ground is 9, so the mask is 1 +
  // 512 = 513.
  EXPECT_EQ(Layers::GetMask({"Default", "Ground"}), (1u << 0) | (1u << 9));
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  // The layer number is the key and the name is the value. The entry for 12 must load although 40,
  // which has no bit in a 32-bit mask, stands beside it.
  Layers::LoadNames(R"({"12": "Shelter", "40": "Bad"})", "layers.json");
  EXPECT_EQ(Layers::LayerToName(12), "Shelter");
}

TEST(EventTest, HandlersMayRemoveThemselvesWhileRaised) {
  Event<int> ev;
  int a = 0, b = 0;
  // Declared before the handler because the lambda captures it by reference; its value arrives
  // only when Add returns.
  EventToken ta = 0;
  ta = ev.Add([&](int v) {
    a += v;
    // Removes the handler that is running at this moment. The raise has to go on to the second
    // handler all the same, so b gets 2 and 3 while a gets just the 2.
    ev.Remove(ta);
  });
  ev.Add([&](int v) { b += v; });
  ev.Invoke(2);
  ev.Invoke(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  {
    // The subscription lasts as long as this object: the call inside the block raises a to 3, and
    // the one after it no longer reaches the handler.
    Subscription s(ev, [&](int) { ++a; });
    ev.Invoke(0);
  }
  ev.Invoke(0);
  EXPECT_EQ(a, 3);
}

TEST(ApplicationTest, LanguageFromLocale) {
  Runtime rt;
  // "fil" begins with the letters of "fi" but is another language, so the code must be compared as
  // a whole and not by its first two letters.
  for (auto [code, name] : std::vector<std::pair<std::string, std::string>>{
           {"de_DE.UTF-8", "German"}, {"fil", "Unknown"}, {"fi_FI", "Finnish"}, {"", "Unknown"}}) {
    Application::SetSystemLocale(code);
    EXPECT_EQ(Application::systemLanguage(), name) << code;
  }
  Application::SetSystemLocale("fil_PH");
  // The region after the underscore is dropped, and a three-letter code is kept whole.
  EXPECT_EQ(Application::systemLocaleCode(), "fil");
}

}  // namespace
