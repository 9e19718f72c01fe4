/*
 * Runs the remote configuration service against a loopback HTTP server and checks what reaches the
 * game profile, the storage and the level par. A Python literal becomes a property list that the
 * routes serve whole, slowly, oversized or not at all. Start builds a fresh world on the fixture's
 * data folder, so a second Start in the same test finds what the first one kept. Downloads advance
 * only while frames are pumped, so results are read after WaitIdle. Tests of the one-hour limit
 * set the service's clock instead of waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/course/GameProfile.h"
#include "net/LoopbackServer.h"
#include "net/NetTestSupport.h"
#include "platform/core/Log.h"
#include "services/config/GameEngineAppConfig.h"

namespace kickabout::test {
namespace {

using namespace std::chrono_literals;

// Python syntax, hence True and False. The text ends up inside a double-quoted shell argument, so
// its strings use single quotes.
const char* kServed =
    "{'Courses': {'meadow': {'Levels': {'2': {'Par': 7}}}, 'seaside': {'StarsToUnlock': 1}},"
    " 'Game': {'AllowSelectBalls': False, 'RatingSkips': 11},"
    " 'Pricing': {'AppIsFreeOnAppStore': True}}";

class AppConfigTest : public ::testing::Test {
 protected:
  AppConfigTest() : dataDir_(MakeConfigTestDir()) {
    served_ = PlistFromPython(kServed);
    auto& s = server_.server();
    s.Get("/appconfig.plist", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.has_param("nocache")) ++withNoCache_;
      res.set_content(served_, "application/xml");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
    });
    // Five seconds without an answer, well past the one-second timeout that the failure test sets.
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      server_.Sleep(5000);
      res.set_content(served_, "application/xml");
    });
    // Sends one byte about every 100 ms. Data keeps arriving within any one-second window, so this
    // route times out only if the limit covers the whole request and not just the silence between
    // bytes.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/xml",
                                       [this](size_t offset, httplib::DataSink& sink) {
                                         server_.Sleep(100);
                                         // Returning false ends the transfer, either because the
                                         // server is stopping or because the whole document has
                                         // been sent.
                                         if (server_.stopping() || offset >= served_.size())
                                           return false;
                                         return sink.write(served_.data() + offset, 1);
                                       });
    });
    s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      std::string big = served_;
      // The padding goes in as one more key before the first closing dict tag, so the document
      // stays well formed and its size is the only reason to refuse it.
      big.insert(big.find("</dict>"),
                 "<key>Padding</key><string>" + std::string(200000, 'p') + "</string>");
      res.set_content(big, "application/xml");
    });
    s.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    EXPECT_TRUE(server_.Start());
    EXPECT_FALSE(served_.empty()) << "python3 with plistlib is needed";
  }
  ~AppConfigTest() override {
    // The runtime has to end before the folder it uses is deleted. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  /// Starts a run whose configuration comes from `url`.
  GameEngineAppConfig& Start(const std::string& url,
                             platform::NetOptions net = {.ignoreProxy = true}) {
    // The old world must go first. Assigning straight over it would construct the new world and
    // then run the old destructor, whose resets of GameProfile and GameEngine would wipe the new
    // world's state.
    world_.reset();
    world_ = std::make_unique<ConfigWorld>(dataDir_, net);
    world_->StartServices(url);
    return *GameEngineAppConfig::Instance();
  }
  bool WaitIdle(GameEngineAppConfig& config) {
    return PumpUntil(world_->runtime(), [&] { return !config.isDownloading; });
  }
  // A resume is a pause followed by its end; no frame runs in between.
  void Resume() {
    world_->runtime().NotifyPause(true);
    world_->runtime().NotifyPause(false);
  }
  static CourseDefinition& Course(const std::string& key) {
    return *GameProfile::Instance()->FindCourse(key);
  }

  LoopbackServer server_;
  std::string dataDir_;
  std::string served_;
  int withNoCache_ = 0;
  std::unique_ptr<ConfigWorld> world_;
};

TEST_F(AppConfigTest, AServedConfigurationChangesParsThresholdsAndSwitchesAndOutlivesTheServer) {
  // Reads the threshold that the content itself gives, using a separate world without a server and
  // a folder of its own. The inner block ends that world before the folder is removed and before
  // Start builds the next one.
  const int contentThreshold = [] {
    const std::string dir = MakeConfigTestDir();
    int stars = -1;
    {
      ConfigWorld probe(dir);
      probe.StartServices("");
      stars = GameProfile::Instance()->FindCourse("seaside")->starsToUnlock;
    }
    std::filesystem::remove_all(dir);
    return stars;
  }();
  // If the content already said 1, the later check for the served value 1 would pass without any
  // download.
  ASSERT_NE(contentThreshold, 1);

  GameEngineAppConfig& config = Start(server_.Url("/appconfig.plist"));
  ASSERT_TRUE(WaitIdle(config));
  ASSERT_TRUE(config.hasDownloaded);
  EXPECT_EQ(withNoCache_, 1) << "one request, with the cache-busting stamp";
  GameProfile& profile = *GameProfile::Instance();
  EXPECT_FALSE(profile.allowBallSelection);
  EXPECT_EQ(profile.ratingSkips, 11);
  EXPECT_EQ(Course("seaside").starsToUnlock, 1);
  GameEngineStorage& storage = *GameEngineStorage::Instance();
  // Follows from AppIsFreeOnAppStore being True in the served document.
  EXPECT_EQ(storage.appFirstInstallType, GameEngineStorage::InstallType::FREE);
  EXPECT_TRUE(storage.HasKey(GameEngineAppConfig::kKeyLastDownloadDate));
  // The player goes on to level 2 of the meadow: the served par is in force.
  EXPECT_EQ(world_->LoadLevelPar("meadow_2"), 7);

  // Next start without the server: the kept document still applies.
  server_.Stop();
  platform::LogCapture log;
  GameEngineAppConfig& again = Start(server_.Url("/appconfig.plist"));
  // Checked before any frame is pumped, so the document comes from the data folder and not from an
  // answer.
  EXPECT_TRUE(again.isPresent());
  ASSERT_TRUE(WaitIdle(again));
  EXPECT_FALSE(again.hasDownloaded);
  EXPECT_EQ(log.Count("GameEngineAppConfig: download failed"), 1);
  EXPECT_EQ(Course("seaside").starsToUnlock, 1);
  EXPECT_EQ(world_->LoadLevelPar("meadow_2"), 7);
}

TEST_F(AppConfigTest, FailedDownloadsKeepTheLastGoodValuesAndAreNotRetried) {
  GameEngineAppConfig& config = Start(server_.Url("/appconfig.plist"));
  ASSERT_TRUE(WaitIdle(config));
  ASSERT_TRUE(config.hasDownloaded);
  // The limits are tightened only after the good download. One second catches /hang and /trickle,
  // and 65536 bytes is far below the 200000 bytes of padding in /big.
  config.requestTimeoutSeconds = 1.0f;
  config.maxDocumentBytes = 64 * 1024;
  int announced = 0;
  // Subscribes after the first success, so the count stays 0 unless one of the failing downloads
  // is announced.
  platform::Subscription sub(GameEngineAppConfig::appConfigDownloadedEvent, [&] { ++announced; });
  const PlistDate start = PlistNow();
  struct Case {
    std::string path;  // "" = a port where nothing listens
    std::string reason;
    int hits;
  };
  // The reason is a part of the expected log line; "onnect" matches with either a capital or a
  // small c. The loop counts 6 hits: the first request and five redirects followed.
  const std::vector<Case> cases = {
      {"/missing", "HTTP 404", 1},
      {"/error", "HTTP 500", 1},
      {"/hang", "timed out", 1},
      {"/trickle", "timed out", 1},
      {"/big", "larger than 65536 bytes", 1},
      {"/garbage", "not a property list", 1},
      {"", "onnect", 0},
      {"/loop", "too many redirects", 6},
  };
  int hoursLater = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.empty() ? "refused" : c.path);
    const std::string url = c.path.empty()
                                ? "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x"
                                : server_.Url(c.path);
    config.SetConfigAddress(url);
    hoursLater += 2;
    // The lambda copies hoursLater, so time stands still within a case: the third case runs wholly
    // at start + 6 h. The step of two hours puts each case past the one-hour limit since the
    // previous request, so its first Resume does ask.
    config.SetClock([=] { return start + std::chrono::hours(hoursLater); });
    platform::LogCapture log;
    Resume();
    ASSERT_TRUE(WaitIdle(config));
    PumpFrames(world_->runtime(), 60);  // no retry comes on its own
    Resume();  // nor at a resume: the hour since the request has not passed
    PumpFrames(world_->runtime(), 5);
    // The refused case goes to another port, so this server has no hits to compare.
    if (!c.path.empty()) {
      EXPECT_EQ(server_.Hits(c.path), c.hits);
    }
    EXPECT_EQ(log.Count("GameEngineAppConfig: download failed (", platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.reason)) << "the line names the reason";
    EXPECT_TRUE(log.Contains("keeping the configuration of"));
    EXPECT_TRUE(config.isPresent());
    // Looks at both the kept document and the values applied from it, since a failure could damage
    // either one.
    EXPECT_EQ(config.appConfig.getInt("Courses/meadow/Levels/2/Par", 0), 7);
    EXPECT_EQ(GameProfile::Instance()->ratingSkips, 11);
    EXPECT_EQ(Course("seaside").starsToUnlock, 1);
  }
  EXPECT_EQ(announced, 0);
}

TEST_F(AppConfigTest, WithoutAGoodDownloadTheDefaultsStayAndTheNextResumeAsksAgain) {
  GameEngineAppConfig& config = Start(server_.Url("/garbage"));
  ASSERT_TRUE(WaitIdle(config));
  EXPECT_FALSE(config.isPresent());
  EXPECT_FALSE(GameProfile::Instance()->remoteValues().IsPresent());
  EXPECT_EQ(GameProfile::Instance()->ratingSkips, 5) << "the profile's own value";
  EXPECT_TRUE(config.appConfig.empty());
  // After a failure every check asks at once; this time the server answers.
  config.SetConfigAddress(server_.Url("/appconfig.plist"));
  // The clock is not moved here, so this request shows that the one-hour wait does not apply while
  // no configuration has been downloaded.
  Resume();
  ASSERT_TRUE(WaitIdle(config));
  EXPECT_TRUE(config.hasDownloaded);
  EXPECT_EQ(GameProfile::Instance()->ratingSkips, 11);
}

TEST_F(AppConfigTest, ResumeDownloadsAgainOnlyAfterAnHour) {
  platform::LogCapture log;
  GameEngineAppConfig& config = Start(server_.Url("/appconfig.plist"));
  ASSERT_TRUE(WaitIdle(config));
  ASSERT_TRUE(config.hasDownloaded);
  // The clock is set relative to the stored request time, so the 10 and 61 minutes do not depend
  // on how long the test takes.
  const PlistDate requested =
      GameEngineStorage::Instance()->GetDate(GameEngineAppConfig::kKeyLastDownloadDate);
  int handlerCalls = 0;
  const EventToken token = GameEngineAppConfig::AddDownloadedHandler([&] { ++handlerCalls; });
  EXPECT_EQ(handlerCalls, 1) << "a late subscriber hears of the download at once";

  config.SetClock([=] { return requested + 10min; });
  Resume();
  EXPECT_FALSE(config.isDownloading);
  // Gives a wrongly started request time to reach the server before the hits are counted.
  PumpFrames(world_->runtime(), 10);
  EXPECT_EQ(server_.Hits("/appconfig.plist"), 1);

  config.SetClock([=] { return requested + 61min; });
  Resume();
  // The flag is already set when Resume returns, before any frame has run.
  EXPECT_TRUE(config.isDownloading);
  ASSERT_TRUE(WaitIdle(config));
  EXPECT_EQ(server_.Hits("/appconfig.plist"), 2);
  EXPECT_TRUE(log.Contains("App:AppConfig:Download:Request:App Resume"));
  EXPECT_EQ(handlerCalls, 2) << "and again at the next success";
  // The event is static and outlives this test, while the handler refers to a local counter, so it
  // must be removed here.
  GameEngineAppConfig::appConfigDownloadedEvent.Remove(token);
}

TEST_F(AppConfigTest, NoServerOrOfflineMeansNoRequestAndOneLine) {
  {
    platform::LogCapture log;
    GameEngineAppConfig& config = Start("");
    Resume();
    PumpFrames(world_->runtime(), 5);
    EXPECT_FALSE(config.isDownloading);
    EXPECT_EQ(log.Count("GameEngineAppConfig: no appConfigFile"), 1);
  }
  {
    platform::LogCapture log;
    // Start and both resumes find the client offline, yet the log may hold one line only.
    GameEngineAppConfig& config = Start(server_.Url("/appconfig.plist"), {.offline = true});
    Resume();
    Resume();
    PumpFrames(world_->runtime(), 5);
    EXPECT_FALSE(config.isPresent());
    EXPECT_EQ(log.Count("GameEngineAppConfig: offline"), 1);
  }
  {
    platform::LogCapture log;
    // An address that is not a web address is reported as an error, unlike the empty one above.
    Start("file:///etc/passwd");
    EXPECT_EQ(
        log.Count("GameEngineAppConfig: Invalid or empty appConfigFile", platform::LogLevel::Error),
        1);
  }
  EXPECT_EQ(server_.TotalHits(), 0);
}

TEST_F(AppConfigTest, TheShippedBuildsNameNoServer) {
  platform::LogCapture log;
  ConfigWorld world(dataDir_);
  // Bypasses Start, which would overwrite appConfigFile, so the address under test is the one in
  // the content.
  world.StartServicesAsBuilt();
  GameEngineAppConfig& config = *GameEngineAppConfig::Instance();
  EXPECT_TRUE(config.appConfigFile.empty());
  EXPECT_FALSE(config.isDownloading);
  EXPECT_EQ(log.Count("GameEngineAppConfig: no appConfigFile"), 1);
}

}  // namespace
}  // namespace kickabout::test
