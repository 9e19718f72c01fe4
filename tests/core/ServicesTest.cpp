// Preferences, files, resources, layers, events and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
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

std::string TempDir(const char* name) {
  auto p = fs::temp_directory_path() / ("kickabout-test-" + std::string(name) + "-" + std::to_string(::getpid()));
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
    Preferences::SetString("name", "Kicker \"one\"");
    EXPECT_TRUE(Preferences::Save());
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
  EXPECT_FALSE(fs::exists(dir + "/preferences.json.tmp"));
  fs::remove_all(dir);
}

TEST(PreferencesTest, CorruptFileGivesEmptyPreferencesAndAnError) {
  std::string dir = TempDir("prefs-bad");
  std::ofstream(dir + "/preferences.json") << "{ not json";
  Runtime rt(RuntimeOptions{.dataDir = dir});
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("audio", 3), 3);
  EXPECT_TRUE(log.Contains("not a JSON object", LogLevel::Error));
  fs::remove_all(dir);
}

TEST(FilesTest, AtomicWriteReplacesWholeFileAndLeavesOldOnFailure) {
  std::string dir = TempDir("atomic");
  std::string f = dir + "/save.bin";
  ASSERT_TRUE(WriteFileAtomic(f, "first"));
  ASSERT_TRUE(WriteFileAtomic(f, "second, longer"));
  std::string back;
  ASSERT_TRUE(ReadFile(f, back));
  EXPECT_EQ(back, "second, longer");
  // A target that cannot be replaced (a folder in the way) fails and keeps nothing half-written.
  fs::create_directories(dir + "/blocked");
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomic(dir + "/blocked", "x"));
  EXPECT_TRUE(fs::is_directory(dir + "/blocked"));
  EXPECT_FALSE(fs::exists(dir + "/blocked.tmp"));
  fs::remove_all(dir);
}

TEST(ResourcesTest, RefusesNamesOutsideTheContentFolder) {
  LogCapture log;
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "scenes/../../x", ""})
    EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
  Resources::SetContentRoot(KICKABOUT_TEST_DATA);
  EXPECT_TRUE(Resources::Exists("scenes/Good.json"));
  EXPECT_TRUE(Resources::LoadText("scenes/Good.json").has_value());
}

TEST(LayersTest, NamesAndMasks) {
  Layers::SetName(9, "Ground");
  EXPECT_EQ(Layers::NameToLayer("Ground"), 9);
  EXPECT_EQ(Layers::GetMask({"Default", "Ground"}), (1u << 0) | (1u << 9));
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  Layers::LoadNames(R"({"12": "Shelter", "40": "Bad"})", "layers.json");
  EXPECT_EQ(Layers::LayerToName(12), "Shelter");
}

TEST(EventTest, HandlersMayRemoveThemselvesWhileRaised) {
  Event<int> ev;
  int a = 0, b = 0;
  EventToken ta = 0;
  ta = ev.Add([&](int v) {
    a += v;
    ev.Remove(ta);
  });
  ev.Add([&](int v) { b += v; });
  ev.Invoke(2);
  ev.Invoke(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  {
    Subscription s(ev, [&](int) { ++a; });
    ev.Invoke(0);
  }
  ev.Invoke(0);
  EXPECT_EQ(a, 3);
}

TEST(ApplicationTest, LanguageFromLocale) {
  Runtime rt;
  for (auto [code, name] : std::vector<std::pair<std::string, std::string>>{
           {"de_DE.UTF-8", "German"}, {"fil", "Unknown"}, {"fi_FI", "Finnish"}, {"", "Unknown"}}) {
    Application::SetSystemLocale(code);
    EXPECT_EQ(Application::systemLanguage(), name) << code;
  }
  Application::SetSystemLocale("fil_PH");
  EXPECT_EQ(Application::systemLocaleCode(), "fil");
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
}

}  // namespace
