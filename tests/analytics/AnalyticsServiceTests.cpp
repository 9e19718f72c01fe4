// GameEngineAnalytics: the sending gate (debug switches, development runs, the player's
// opt-out), custom dimensions, and what reaches the desktop SDK's event file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AnalyticsTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/core/Platform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/DevelopmentRun.h"
#include "services/analytics/GameEngineAnalytics.h"

namespace kickabout::test {

/// Carries the build's debug switches in place of the game's profile.
class AnalyticsTestSwitches : public platform::Component, public GameEngineGameProfileSwitches {
  // The class adds no members of its own. It makes the inherited switches attachable to a scene
  // object, where the framework can find them.
  KB_COMPONENT(AnalyticsTestSwitches, platform::Component)

 public:
  // Nothing is described here because AnalyticsWorld writes the switches directly as C++ members
  // and not from content.
  static void Describe(platform::TypeBuilder<AnalyticsTestSwitches>&) {}
};

namespace {

// The defaults describe a player's run, so a case names just the switches in which it differs.
struct Switches {
  bool isDebugBuild = false;
  bool disableAnalytics = false;
  bool debugAnalytics = false;
  bool sendAnalyticsInEditorMode = false;
};

/// A runtime with the framework's types over a data folder of the test's.
class AnalyticsWorld {
 public:
  // The order matters. The environment and the registered types come first, then the scene, then
  // the switches on an object in it. The tests ask for analytics() after construction, so the
  // service meets a finished configuration.
  AnalyticsWorld(const std::string& dataDir, const Switches& s, bool developmentRun = false)
      : runtime_(RuntimeOptions{.dataDir = dataDir, .fixedFrameTime = 0.02f}) {
    // Both branches touch the variable. Without the unset, a value inherited from the shell would
    // turn a player's run into a development run.
    if (developmentRun)
      setenv(platform::DevelopmentRun::kEnvironment, "1", 1);
    else
      unsetenv(platform::DevelopmentRun::kEnvironment);
    RegisterFrameworkTypes();
    TypeOf<AnalyticsTestSwitches>();
    runtime_.CreateEmptyScene("Test");
    auto* sw = runtime_.CreateGameObject("Switches").AddComponent<AnalyticsTestSwitches>();
    sw->isDebugBuild = s.isDebugBuild;
    sw->disableAnalytics = s.disableAnalytics;
    sw->debugAnalytics = s.debugAnalytics;
    sw->sendAnalyticsInEditorMode = s.sendAnalyticsInEditorMode;
  }
  // The environment and the build configuration outlive this object, so both are put back for the
  // next world. The body runs before runtime_ is destroyed.
  ~AnalyticsWorld() {
    unsetenv(platform::DevelopmentRun::kEnvironment);
    GameEngine::ResetBuildConfiguration();
  }
  GameEngineAnalytics* analytics() { return GameEngineAnalytics::Instance(); }

 private:
  Runtime runtime_;
};

// Recording and logging are separate expectations: a debug build logs the event but writes
// nothing, while an opted-out player gets neither.
struct GateCase {
  const char* what;
  Switches switches;
  bool developmentRun;
  bool optedOut;
  bool recorded;
  bool logged;         // the "DesignEvent:" line
  // Needs debugAnalytics, but that switch alone is not enough: the disabled case sets it and still
  // expects no explanation.
  const char* reason;  // the debugAnalytics explanation, or nullptr
};

TEST(AnalyticsServiceTest, TheGateDecidesWhatReachesTheEventFile) {
  const GateCase cases[] = {
      {"a player's run", {}, false, false, true, true, nullptr},
      {"debug build, debugAnalytics", {.isDebugBuild = true, .debugAnalytics = true}, false, false, false, true,
       "not recorded (debug build)"},
      {"debug build", {.isDebugBuild = true}, false, false, false, true, nullptr},
      {"analytics disabled", {.disableAnalytics = true, .debugAnalytics = true}, false, false, false, false, nullptr},
      {"development run", {.debugAnalytics = true}, true, false, false, true, "not recorded (development run)"},
      {"development run, sent in editor mode", {.sendAnalyticsInEditorMode = true}, true, false, true, true, nullptr},
      {"opted out", {.debugAnalytics = true}, false, true, false, false, "not recorded (the player opted out)"},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, or a file left by a recorded case would fail the check that
    // nothing was written. It is declared before the world so that it is removed after the world
    // has gone.
    TempFolder dir;
    AnalyticsWorld world(dir.path(), c.switches, c.developmentRun);
    // Written before the first call to analytics(), so the service finds the choice already made,
    // as it would after an earlier start.
    if (c.optedOut) Preferences::SetInt(GameEngineAnalytics::kKeyOptOut, 1);
    LogCapture log;
    GameEngineAnalytics* analytics = world.analytics();
    ASSERT_NE(analytics, nullptr);
    // Only the debug build goes without an SDK. In the disabled, development and opted-out cases
    // it exists, and the gate in front of it has to hold the events back.
    EXPECT_EQ(analytics->sdk() == nullptr, c.switches.isDebugBuild) << "debug builds have no SDK";
    analytics->DesignEvent("Test:Plain");
    analytics->DesignEvent("Test:Valued", 3.5f);
    analytics->ProgressEvent("Course:meadow");

    const std::string file = GameEngineAnalytics::EventFilePath();
    if (c.recorded) {
      // The world is still alive here, so the events must be in the file by the time the calls
      // return, not just at shutdown.
      const std::vector<nlohmann::json> events = ReadEvents(file);
      // Stops the test on a wrong count, since the lines below index three events.
      ASSERT_EQ(events.size(), 3u);
      EXPECT_EQ(events[0]["event"], "Test:Plain");
      EXPECT_EQ(events[1]["event"], "Test:Valued");
      // 3.5 has an exact binary form, so it passes from float through JSON text to double
      // unchanged and can be compared for equality.
      EXPECT_EQ(events[1]["value"], 3.5);
      EXPECT_EQ(events[2]["type"], "progression");
      EXPECT_EQ(events[2]["status"], "complete");
    } else {
      // Stricter than an empty file: a closed gate must not even create it.
      EXPECT_FALSE(std::filesystem::exists(file)) << "nothing may be written";
    }
    EXPECT_EQ(log.Contains("GameEngineAnalytics: DesignEvent: Test:Plain"), c.logged);
    EXPECT_EQ(log.Contains("GameEngineAnalytics: DesignEvent: Test:Valued -> 3.5"), c.logged);
    EXPECT_EQ(log.Contains("GameEngineAnalytics: ProgressEvent: Course:meadow"), c.logged);
    if (c.reason) {
      // One explanation per call: two design events and one progress event make 3.
      EXPECT_EQ(log.Count(c.reason), 3);
    } else {
      // This prefix is shared by all the reasons in the table, so one check rules out each of
      // them.
      EXPECT_FALSE(log.Contains("not recorded ("));
    }
  }
}

TEST(AnalyticsServiceTest, TheOptOutIsKeptAcrossStartsAndCanBeTakenBack) {
  TempFolder dir;
  {
    AnalyticsWorld world(dir.path(), {});
    GameEngineAnalytics* analytics = world.analytics();
    EXPECT_FALSE(analytics->IsOptedOut());
    analytics->DesignEvent("Before:OptOut");
    analytics->SetOptedOut(true);
    analytics->DesignEvent("While:OptedOut");
  }
  // Drops the values held in memory, so that the second world can learn of the opt-out from the
  // file alone.
  Preferences::Reload();
  {
    AnalyticsWorld world(dir.path(), {});
    GameEngineAnalytics* analytics = world.analytics();
    EXPECT_TRUE(analytics->IsOptedOut()) << "the choice is read back from the preferences file";
    analytics->DesignEvent("Next:Start:OptedOut");
    analytics->SetOptedOut(false);
    analytics->DesignEvent("After:OptIn");
  }
  // Events sent while opted out are dropped, not queued: opting back in brings neither of them
  // back. The second start also has to append, or "Before:OptOut" would be lost.
  EXPECT_EQ(DesignEvents(dir.path() + "/Analytics/events.jsonl"),
            (std::vector<std::string>{"Before:OptOut", "After:OptIn"}));
}

/// Counts what the service hands to the SDK.
class RecordingSdk final : public platform::AnalyticsSdk {
 public:
  // Points to the test's own list because the service takes ownership of the SDK object. The list
  // must outlive every SetCustomDimension call.
  std::vector<std::pair<int, std::string>>* dimensions;
  explicit RecordingSdk(std::vector<std::pair<int, std::string>>* out) : dimensions(out) {}
  void Initialize(const platform::AnalyticsSettings&) override {}
  bool IsInitialized() const override { return true; }
  void NewDesignEvent(const std::string&) override {}
  void NewDesignEvent(const std::string&, float) override {}
  void NewProgressionEvent(platform::AnalyticsProgressionStatus, const std::string&) override {}
  // Keeps order and repeats, so a value sent twice would show up in the comparison.
  void SetCustomDimension(int index, const std::string& value) override { dimensions->emplace_back(index, value); }
};

TEST(AnalyticsServiceTest, CustomDimensionsAreStoredAndSentOnlyWhenTheyChange) {
  struct Case {
    const char* what;
    Switches switches;
    std::vector<std::pair<int, std::string>> sent;
  };
  const Case cases[] = {
      {"sent", {.debugAnalytics = true}, {{2, "night"}, {1, "a"}, {2, "day"}}},
      {"disabled: stored, not sent", {.disableAnalytics = true}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    AnalyticsWorld world(dir.path(), c.switches);
    GameEngineAnalytics* analytics = world.analytics();
    std::vector<std::pair<int, std::string>> sent;
    // Replaces the SDK before any dimension is set, so the list holds the complete sequence.
    analytics->SetSdk(std::make_unique<RecordingSdk>(&sent));
    LogCapture log;
    analytics->SetCustomDimension(2, "night");
    analytics->SetCustomDimension(2, "night");  // the same value again: nothing
    // The service has fields for dimensions 1 to 3, so 4 and 0 lie just outside on either side and
    // must be ignored.
    analytics->SetCustomDimension(4, "nowhere");
    analytics->SetCustomDimension(0, "nowhere");
    analytics->SetCustomDimension(1, "a");
    analytics->SetCustomDimension(2, "day");
    EXPECT_EQ(sent, c.sent);
    // Checked in both cases: disabling analytics stops the sending but not the storing.
    EXPECT_EQ(analytics->customDimension01, "a");
    EXPECT_EQ(analytics->customDimension02, "day");
    // Also shows that index 4 was not clamped to the last dimension.
    EXPECT_EQ(analytics->customDimension03, "");
    // "night" is set twice but logged once, so the repeat is dropped before the log line as well.
    EXPECT_EQ(log.Count("GameEngineAnalytics: SetCustomDimension2 -> night"), c.switches.debugAnalytics ? 1 : 0);
  }
}

}  // namespace
}  // namespace kickabout::test
