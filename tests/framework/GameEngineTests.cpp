/*
 * Runs the engine's start-up and then its duties while the game runs: watching the screen,
 * announcing the location, reacting to resume, asking for ratings and quitting. The first
 * GameEngine::Instance() call starts the other services, so whatever start-up depends on, such as
 * the profile factory, must be set before it. Much of the evidence is log text, and a LogCapture
 * has to exist before the call it should observe. The build configuration and the factory are
 * static and are put back by the base fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkTestSupport.h"
#include "TestServices.h"
#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngineDevice.h"
#include "platform/sdk/RatingPrompt.h"
#include "ui/menu/Autoplay.h"

namespace kickabout::test {
namespace {

class GameEngineTest : public RuntimeTest {
 protected:
  // Sets the factory first, because start-up runs inside the first Instance() call and only warns
  // when it finds none. Later calls return the same engine.
  GameEngine* StartEngine() {
    GameEngine::SetGameProfileFactory([] { TestProfile::Initialize(); });
    return GameEngine::Instance();
  }
};

TEST_F(GameEngineTest, CreatesTheServicesInStartUpOrder) {
  LogCapture log;
  GameEngine* engine = StartEngine();
  ASSERT_NE(engine, nullptr);

  // The whole list is compared, so a service that is missing, added or moved fails the test. A new
  // service in the start-up sequence needs its place here.
  const std::vector<std::string> expected = {
      "GameEngine",          "TestProfile",        "GameEngineFacebook", "GameEngineAnalytics",
      "GameEngineAppConfig", "GameEngineStorage",  "GameEngineDevice",   "GameEngineQuality",
      "GameEngineAds",       "GameEngineGameCenter", "GameEngineNewsfeed", "GameEngineAudio",
      "GameEngineInput",     "GameEngineRecord",   "Autoplay",
  };
  EXPECT_EQ(StartedServices(log), expected);

  // The start event goes out right after analytics is up, before the remote configuration.
  const auto& lines = log.lines();
  // Gives the number of lines when the text is absent. That is why the event is first asserted to
  // be below lines.size(): a missing event would otherwise count as a very late one.
  auto indexOf = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }) - lines.begin();
  };
  const auto event = indexOf("GameEngineAnalytics: DesignEvent: App:Start:Version:0.1.0");
  ASSERT_LT(event, static_cast<long>(lines.size()));
  EXPECT_GT(event, indexOf("GameEngineAnalytics: started"));
  EXPECT_LT(event, indexOf("GameEngineAppConfig: started"));

  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_FALSE(Application::screenSleepAllowed());
  EXPECT_TRUE(engine->gameObject().scene()->isPersistent());
  // The suffix marks an object made from a template, while the device below carries its bare type
  // name.
  EXPECT_EQ(engine->gameObject().name(), "GameEngine(Clone)");
  ASSERT_NE(GameEngineDevice::Instance(), nullptr);
  EXPECT_EQ(GameEngineDevice::Instance()->gameObject().name(), "GameEngineDevice");
  EXPECT_TRUE(GameEngineDevice::Instance()->gameObject().scene()->isPersistent());

  // Drops the start-up lines, so that any "started" line found from here on would be a second
  // start.
  log.Clear();
  EXPECT_EQ(GameEngine::Instance(), engine);
  ASSERT_TRUE(runtime_.LoadScene("Menu"));
  EXPECT_EQ(GameEngine::Instance(), engine);
  EXPECT_TRUE(StartedServices(log).empty()) << "nothing starts twice";
}

TEST_F(GameEngineTest, WithoutAGameProfileFactoryTheRestStillStarts) {
  LogCapture log;
  // Asks for the engine directly instead of through StartEngine, which would install a factory.
  ASSERT_NE(GameEngine::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("GameEngine: no game profile factory set", LogLevel::Warning));
  // Autoplay is the last service in the sequence, so finding it at the end shows that start-up ran
  // through despite the missing profile.
  EXPECT_EQ(StartedServices(log).back(), "Autoplay");
  ASSERT_NE(Autoplay::Instance(), nullptr);
  EXPECT_FALSE(Autoplay::Instance()->canAutoplayBeEnabled) << "no profile, no debug build";
}

TEST_F(GameEngineTest, ScreenWatchRaisesOncePerChange) {
  struct Case {
    const char* what;
    int width, height;
    ScreenOrientation orientation;
  };
  const Case cases[] = {
      {"orientation only", 1280, 720, ScreenOrientation::LandscapeRight},
      {"width only", 1024, 720, ScreenOrientation::LandscapeRight},
      {"height only", 1024, 600, ScreenOrientation::LandscapeRight},
      {"size and orientation", 600, 1024, ScreenOrientation::Portrait},
  };
  ASSERT_NE(StartEngine(), nullptr);
  int raised = 0;
  Subscription sub(GameEngine::screenPropertiesChanged, [&] { ++raised; });

  // Frames last a fixed 0.02 s, so 25 of them make 0.5 s.
  RunFrames(25);  // 0.5 s without a change
  EXPECT_EQ(raised, 0);

  // Order matters, as each case is a change from the one before. The first starts from the
  // fixture's 1280 x 720 with unknown orientation, so only the orientation differs; the second
  // then changes only the width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raised = 0;
    Screen::SetSize(c.width, c.height);
    Screen::SetOrientation(c.orientation);
    RunFrames(5);  // 0.1 s
    // One event even when size and orientation change together, as in the last case, and it must
    // arrive within 0.1 s of the change.
    EXPECT_EQ(raised, 1);
    RunFrames(25);
    EXPECT_EQ(raised, 1) << "later checks see the recorded values";
  }
}

TEST_F(GameEngineTest, SettingTheLocationAlwaysRaisesTheEvent) {
  GameEngine* engine = StartEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->location(), "");
  engine->SetLocation("NoSubscriber");  // nothing to call, nothing happens

  std::vector<std::string> seen;
  Subscription sub(GameEngine::locationChangedEvent, [&](const std::string& l) { seen.push_back(l); });
  engine->SetLocation("Menu");
  // Setting the same location again must still reach subscribers: the value is not compared with
  // the old one, and the list below holds "Menu" twice.
  engine->SetLocation("Menu");
  engine->SetLocation("Level");
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Menu", "Level"}));
  EXPECT_EQ(engine->location(), "Level");
}

TEST_F(GameEngineTest, ResumeChecksTheRemoteConfigurationPauseDoesNot) {
  ASSERT_NE(StartEngine(), nullptr);
  // Created after start-up, so that only lines caused by the pause and the resume are counted.
  LogCapture log;
  runtime_.NotifyPause(true);
  EXPECT_FALSE(log.Contains("App Resume"));
  runtime_.NotifyPause(false);
  EXPECT_EQ(log.Count("GameEngineAppConfig: CheckForDownload App Resume"), 1);
}

TEST_F(GameEngineTest, RatingOperationsFollowTheBuildTarget) {
  struct Case {
    QuillmarshBuildTarget target;
    bool now;
    int launchesCounted;
    bool reviewPageOpened;
  };
  const Case cases[] = {
      {QuillmarshBuildTarget::Android, false, 1, false},
      {QuillmarshBuildTarget::Android, true, 0, true},
      {QuillmarshBuildTarget::Amazon, false, 0, false},
      {QuillmarshBuildTarget::Amazon, true, 0, false},
  };
  GameEngine* engine = StartEngine();
  ASSERT_NE(engine, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target == QuillmarshBuildTarget::Amazon ? "Amazon" : "Android") +
                 (c.now ? " now" : " later"));
    GameEngineBuildConfiguration config;
    config.buildTarget = c.target;
    // The engine was started once, before the loop, so the rating code must look at the
    // configuration in force at the call and not at one remembered from start-up.
    GameEngine::SetBuildConfiguration(config);
    // Brings the launch count back to 0, so every case counts from there: Android "later" goes
    // from 0 to 1, while "now" leaves it at 0.
    GameEngine::ResetAskToRateApp();
    LogCapture log;

    engine->AskToRateApp(c.now);
    EXPECT_EQ(RatingPrompt::launches(), c.launchesCounted);
    EXPECT_EQ(log.Contains("RatingPrompt: opening review page " + RatingPrompt::StoreLink()), c.reviewPageOpened);
    // Amazon must skip the rating code altogether, so not even a log line may appear. The capture
    // starts after the reset to keep this check to AskToRateApp alone.
    if (c.target == QuillmarshBuildTarget::Amazon) {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(GameEngineTest, AffiliateLinksPassThroughUnchanged) {
  GameEngine* engine = StartEngine();
  ASSERT_NE(engine, nullptr);
  LogCapture log;
  EXPECT_EQ(engine->MakeAffiliateLink("https://example.org/a?b=c"), "https://example.org/a?b=c");
  EXPECT_TRUE(log.Contains("GameEngine: Affiliate link 'https://example.org/a?b=c'"));
}

TEST_F(GameEngineTest, QuitEndsTheRunAndOnlyGameEngineKeepsItsOwnFlagOff) {
  // A static that outlives a runtime; it is cleared here because an earlier shutdown in the same
  // process may have left it on.
  GameEngine::isQuitting = false;
  ASSERT_NE(StartEngine(), nullptr);
  GameEngine::Quit();
  EXPECT_TRUE(runtime_.quitRequested());
  EXPECT_FALSE(GameEngine::isQuitting) << "quitting happens at shutdown, not at the request";
  runtime_.Shutdown();
  EXPECT_TRUE(GameEngine::isQuitting);
  // Two separate flags: isQuitting is GameEngine's own and goes on at shutdown, while the
  // quitting() shared by the singletons stays off for GameEngine and goes on for other services
  // such as audio.
  EXPECT_FALSE(GameEngine::quitting());
  EXPECT_TRUE(GameEngineAudio::quitting());
}

}  // namespace
}  // namespace kickabout::test
