// The newsfeed through the shipped services (remote configuration, downloads, storage,
// analytics) against a loopback server: where it shows, how often, what a broken picture or an
// unsafe cache name does, the close button's delay, fade and side, and what a tap opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "NewsfeedTestSupport.h"
#include "analytics/AnalyticsTestSupport.h"
#include "config/ConfigTestSupport.h"
#include "framework/core/GameEngine.h"
#include "framework/storage/GameEngineStorage.h"
#include "net/NetTestSupport.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "services/ads/GameEngineAds.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "services/newsfeed/GameEngineNewsfeedMenu.h"

namespace kickabout::test {
namespace {

/// One install of the game: a server, a data folder and the running services.
class NewsfeedRun {
 public:
  // Only stores the size and makes a fresh data folder; nothing runs until Boot, so a test can
  // still fill in its spec after constructing the run.
  explicit NewsfeedRun(int width = 1280, int height = 720) : dir_(MakeConfigTestDir()), width_(width), height_(height) {}
  // The services go before the folder they work in. The error-code form of remove_all matters
  // because an exception leaving a destructor would end the whole test program.
  ~NewsfeedRun() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Starts the server with `spec` and the game's services.
  bool Boot(const NewsfeedSpec& spec) { return server.Start(spec) && Restart(); }
  /// Ends the running services (as a quit does) and starts them again on the same folder.
  bool Restart() {
    // The old world has to be destroyed first. make_unique builds the new one before the
    // assignment releases the old, so without this line two sets of services would run on the same
    // folder for a moment.
    world_.reset();
    world_ = std::make_unique<ConfigWorld>(dir_);
    Screen::SetSize(width_, height_);
    Screen::SetOrientation(ScreenOrientation::Unknown);  // derived from the size
    world_->StartServices(server.ConfigUrl());
    // Ready means that the configuration has arrived and neither picture is still in flight. A
    // picture that failed counts as finished too, which is why the broken picture test can boot.
    // Instance() is checked for null before any field is read, since the wait may begin before the
    // services exist.
    return PumpUntil(world_->runtime(), [] {
      GameEngineAppConfig* config = GameEngineAppConfig::Instance();
      GameEngineNewsfeed* n = GameEngineNewsfeed::Instance();
      return config && config->hasDownloaded && !config->isDownloading && n && !n->imageIsDownloadingLandscape &&
             !n->imageIsDownloadingPortrait;
    });
  }

  // Dereferences the instance unchecked, so it is valid only after a successful Boot. The
  // reference goes stale at Restart, which replaces the services; call this again afterwards.
  GameEngineNewsfeed& newsfeed() { return *GameEngineNewsfeed::Instance(); }
  // Null while no panel is open, which the tests use as their proof that it was never opened or
  // has been destroyed. A pointer kept from here dangles once the panel has closed.
  GameEngineNewsfeedMenu* menu() { return world_->runtime().FindObjectOfType<GameEngineNewsfeedMenu>(); }
  void SetLocation(const std::string& location) { GameEngine::Instance()->SetLocation(location); }
  // The tests count on 20 ms a frame: 20 frames are 0.4 s and 160 frames are 3.2 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->runtime().RunFrame();
  }
  std::vector<std::string> Events() const { return DesignEvents(dir_ + "/Analytics/events.jsonl"); }
  // Compares whole event strings, so a prefix does not count. The events are read from a file in
  // the data folder, which outlives Restart, so the number covers all starts of this run.
  int Count(const std::string& event) const {
    const auto events = Events();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  const std::string& dir() const { return dir_; }
  platform::Runtime& runtime() { return world_->runtime(); }

  NewsfeedServer server;

 private:
  std::string dir_;
  int width_, height_;
  std::unique_ptr<ConfigWorld> world_;
};

TEST(NewsfeedTest, ShowsOnlyAtAllowedLocations) {
  struct Case {
    const char* show;
    const char* hide;
    const char* location;
    bool shows;
  };
  // A location must be in the show list, or the list must be All, and it must not be hidden.
  // Hiding wins: with All shown and Level hidden, Settings shows and Level does not. An empty show
  // list shows nowhere.
  const Case cases[] = {
      {"Menu, CourseSelect", "Level", "Menu", true},
      {"Menu, CourseSelect", "Level", "courseselect", true},  // letter case ignored
      {"Menu, CourseSelect", "Level", "Level", false},
      {"Menu, CourseSelect", "Level", "Settings", false},
      {"All", "Level", "Settings", true},
      {"All", "Level", "Level", false},
      {"Menu", "All", "Menu", false},
      {"", "", "Menu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.show) + " / " + c.hide + " at " + c.location);
    NewsfeedRun run;
    NewsfeedSpec spec;
    spec.showLocations = c.show;
    spec.hideLocations = c.hide;
    // A second feed never shows: only the first one counts.
    FeedSpec second;
    second.name = "Second";
    // A cache name of its own keeps the second feed's picture from sharing a file with the first.
    second.landscapeFile = "second_land.png";
    spec.feeds.push_back(second);
    ASSERT_TRUE(run.Boot(spec));
    ASSERT_EQ(run.newsfeed().feeds.size(), 2u);
    // With the picture known to be loaded, a panel that stays away below can only be due to the
    // location rules.
    ASSERT_NE(run.newsfeed().feeds.front()->imageTextureLandscape, nullptr);
    EXPECT_FALSE(run.newsfeed().IsShowing()) << "no location yet";

    run.SetLocation(c.location);
    run.Frames(2);
    EXPECT_EQ(run.newsfeed().IsShowing(), c.shows);
    EXPECT_EQ(run.menu() != nullptr, c.shows);
    EXPECT_EQ(run.Count("Newsfeed:Show:Promo"), c.shows ? 1 : 0);
    EXPECT_EQ(run.Count("Newsfeed:Show:Second"), 0);
  }
}

TEST(NewsfeedTest, AClosedFeedWaitsItsGapAlsoAcrossRestarts) {
  NewsfeedRun run;
  NewsfeedSpec spec;
  spec.showEverySeconds = 600;
  ASSERT_TRUE(run.Boot(spec));
  PlistDate now = PlistNow();
  // The lambda reads now by reference, so moving the variable moves the service's clock. Time
  // stands still otherwise, which makes the gap exact to the second.
  run.newsfeed().clock = [&] { return now; };

  run.SetLocation("Menu");
  run.Frames(1);
  GameEngineNewsfeedMenu* menu = run.menu();
  ASSERT_NE(menu, nullptr);
  // The close button ignores clicks until its delay is over, so closing any earlier would do
  // nothing and leave the panel open.
  run.Frames(160);  // past the 2 s delay and 1 s fade
  menu->OnCloseClicked();
  run.Frames(30);  // 0.5 s later the panel is gone
  EXPECT_EQ(run.menu(), nullptr);
  EXPECT_FALSE(run.newsfeed().IsShowing());

  run.SetLocation("Menu");
  EXPECT_FALSE(run.newsfeed().IsShowing()) << "inside the gap";
  // The gap is 600 s: this step reaches 599 and must still refuse, and the 2 s added after the
  // restart reach 601 and must show.
  now += std::chrono::seconds(599);
  run.SetLocation("Menu");
  EXPECT_FALSE(run.newsfeed().IsShowing()) << "still inside the gap";

  // A new start reads the next date back from storage; the pictures come from the cache.
  ASSERT_TRUE(run.Restart());
  // The server lives on through Restart and its hit count with it, so one hit in total means that
  // the second start fetched nothing.
  EXPECT_EQ(run.server.Hits("/land.png"), 1) << "the kept picture is used again";
  // Restart made a new service with its own clock, so the test clock has to be put in again before
  // the next location change.
  run.newsfeed().clock = [&] { return now; };
  run.SetLocation("Menu");
  EXPECT_FALSE(run.newsfeed().IsShowing()) << "the gap is kept across starts";
  now += std::chrono::seconds(2);
  run.SetLocation("Menu");
  run.Frames(1);
  EXPECT_TRUE(run.newsfeed().IsShowing()) << "600 s after closing";
  // One show from each of the two starts; the refused attempts in between must leave no event.
  EXPECT_EQ(run.Count("Newsfeed:Show:Promo"), 2);
}

TEST(NewsfeedTest, NoFeedInTheQuietPeriodAfterInstall) {
  NewsfeedRun run;
  NewsfeedSpec spec;
  spec.extra = "<key>Pacing</key><dict><key>FirstNewsfeedAfterMinutes</key><integer>30</integer></dict>";
  ASSERT_TRUE(run.Boot(spec));
  // The period is measured from the stored install date, so the test takes its times from there
  // and not from the present moment. With 30 minutes configured, minute 29 refuses and minute 31
  // shows.
  const PlistDate installed = GameEngineStorage::Instance()->installDate;
  PlistDate now = installed + std::chrono::minutes(29);
  run.newsfeed().clock = [&] { return now; };
  run.SetLocation("Menu");
  EXPECT_FALSE(run.newsfeed().IsShowing());
  now = installed + std::chrono::minutes(31);
  run.SetLocation("Menu");
  EXPECT_TRUE(run.newsfeed().IsShowing());
}

TEST(NewsfeedTest, ABrokenPictureNeverOpensThePanel) {
  struct Case {
    const char* path;
    const char* event;
  };
  // The first picture is served but cannot be decoded, so there is no HTTP status to report; the
  // second is not on the server at all and gives its 404.
  const Case cases[] = {
      {"/broken.png", "Newsfeed:Error:ImageFetchFailed:Unknown Error"},
      {"/missing.png", "Newsfeed:Error:ImageFetchFailed:HTTP 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    NewsfeedRun run;
    NewsfeedSpec spec;
    spec.showLocations = "All";
    spec.feeds[0].landscapePath = c.path;
    ASSERT_TRUE(run.Boot(spec));
    for (int i = 0; i < 3; ++i) {
      run.SetLocation("Menu");
      run.Frames(1);
    }
    EXPECT_FALSE(run.newsfeed().IsShowing());
    EXPECT_EQ(run.menu(), nullptr);
    // The fetch failed once during Boot, and three location changes later there is still a single
    // report.
    EXPECT_EQ(run.Count(c.event), 1);
    // Asked at every location change, the missing picture is reported once.
    EXPECT_EQ(run.Count("Newsfeed:Error:WrongOrientation"), 1);
    EXPECT_FALSE(std::filesystem::exists(run.dir() + "/Newsfeed/promo_land.png")) << "nothing broken is kept";
  }
}

TEST(NewsfeedTest, EachOrientationShowsOnlyItsOwnPicture) {
  struct Case {
    int w, h;
    bool portraitPicture;
    bool shows;
    const char* pair;  // the close button used
  };
  const Case cases[] = {
      {1280, 720, false, true, "CloseLandscapeRight"},
      {720, 1280, false, false, nullptr},  // landscape picture only, portrait screen
      {720, 1280, true, true, "ClosePortraitRight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    NewsfeedRun run(c.w, c.h);
    NewsfeedSpec spec;
    // The mixed letter case is deliberate: the position must be matched without regard to case.
    spec.extra = "<key>CloseButtonPosition</key><string>rIgHt</string>";
    // The landscape picture stays in the spec as well, so the last case has both and must pick the
    // one for the portrait screen.
    if (c.portraitPicture) spec.feeds[0].portraitPath = "/port.png";
    ASSERT_TRUE(run.Boot(spec));
    run.SetLocation("Menu");
    run.Frames(1);
    EXPECT_EQ(run.newsfeed().IsShowing(), c.shows);
    EXPECT_EQ(run.Count("Newsfeed:Error:WrongOrientation"), c.shows ? 0 : 1);
    // A refused case ends here, since it has no menu to inspect and its button name is null.
    if (!c.shows) continue;
    GameEngineNewsfeedMenu* menu = run.menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->buttonCloseButton.get(), nullptr);
    // The button object's name joins orientation and side, so this one comparison checks both
    // choices.
    EXPECT_EQ(menu->buttonCloseButton->gameObject().name(), c.pair);
    const auto& feed = *run.newsfeed().feeds.front();
    EXPECT_EQ(menu->newsFeedImage->texture(), c.portraitPicture ? feed.imageTexturePortrait : feed.imageTextureLandscape);
    EXPECT_EQ(menu->newsFeedImage->texture()->width(), GameEngineNewsfeed::kImageSize);
  }
}

TEST(NewsfeedTest, TheCloseButtonAppearsAfterItsDelayAndFadesIn) {
  struct Case {
    const char* extra;
    float delay, fade;  // seconds
    const char* side;
  };
  // The configuration gives milliseconds and the menu holds seconds: 500 becomes 0.5 and 2000
  // becomes 2.0. Both real and integer values must be read. The first row leaves everything out
  // and expects the defaults of 2 s and 1 s; its null side means that the side is not checked.
  const Case cases[] = {
      {"", 2.0f, 1.0f, nullptr},
      {"<key>CloseButtonDelay</key><real>500</real><key>CloseButtonFade</key><real>2000</real>"
       "<key>CloseButtonPosition</key><string>LEFT</string>",
       0.5f, 2.0f, "CloseLandscapeLeft"},
      {"<key>CloseButtonDelay</key><integer>1000</integer><key>CloseButtonFade</key><integer>0</integer>"
       "<key>CloseButtonPosition</key><string>right</string>",
       1.0f, 0.0f, "CloseLandscapeRight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    NewsfeedRun run;
    NewsfeedSpec spec;
    spec.extra = c.extra;
    ASSERT_TRUE(run.Boot(spec));
    platform::EventSystem* events = platform::EventSystem::current();
    run.SetLocation("Menu");
    // No frame has run yet: the panel must exist as soon as SetLocation returns, so the timing
    // below starts from its very beginning.
    GameEngineNewsfeedMenu* menu = run.menu();
    ASSERT_NE(menu, nullptr);
    // There may be no event system in this world, so the navigation checks are made only when one
    // exists.
    if (events) {
      EXPECT_FALSE(events->sendNavigationEvents);
    }
    EXPECT_FLOAT_EQ(menu->timeCloseButtonDelay, c.delay);
    EXPECT_FLOAT_EQ(menu->timeCloseButtonFade, c.fade);
    if (c.side) {
      EXPECT_EQ(menu->buttonCloseButton->gameObject().name(), c.side);
    }
    platform::Button* close = menu->buttonCloseButton.get();
    platform::CanvasGroup* group = menu->canvasGroupCloseButton.get();
    ASSERT_TRUE(close && group);

    // Runs whole frames until the menu's own time is reached. The 0.01 s is half a frame and
    // absorbs float rounding, which could otherwise cost one frame too many. It reads the menu on
    // every step, so it must not be used once closing has begun.
    auto runTo = [&](float seconds) {
      while (menu->time + 0.01f < seconds) run.Frames(1);
    };
    runTo(c.delay - 0.1f);
    EXPECT_FALSE(close->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    menu->OnCloseClicked();  // not yet clickable: ignored
    EXPECT_FALSE(menu->closing());
    // A fade of 0 has no middle to look at; the button must simply be fully visible after the
    // delay.
    if (c.fade > 0.0f) {
      runTo(c.delay + c.fade / 2);
      EXPECT_TRUE(close->interactable);
      // At 20 ms a frame a 1 s fade moves alpha by 0.02 per frame, so the tolerance allows for
      // being one frame off. The button can already be clicked while it fades in.
      EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    }
    runTo(c.delay + c.fade + 0.1f);
    EXPECT_TRUE(close->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    close->Press();  // the template's wiring: OnCloseClicked
    EXPECT_TRUE(menu->closing());
    run.Frames(20);  // 0.4 s: still there
    EXPECT_NE(run.menu(), nullptr);
    // This makes 30 frames, or 0.6 s, which is past the 0.5 s that closing takes. The menu, close
    // and group pointers are dead from here on, so the checks ask the run again.
    run.Frames(10);
    EXPECT_EQ(run.menu(), nullptr);
    EXPECT_FALSE(run.newsfeed().IsShowing());
    if (events) {
      EXPECT_TRUE(events->sendNavigationEvents) << "navigation is given back";
    }
    // The panel holds banners back while it is open and has to release them when it goes.
    EXPECT_FALSE(GameEngineAds::Instance()->forceBannerHidden);
  }
}

TEST(NewsfeedTest, ATapOpensTheLinkAndRequestsTheAnalyticsAddress) {
  NewsfeedRun run;
  NewsfeedSpec spec;
  spec.feeds[0].linkAnalytics = "/analytics";
  ASSERT_TRUE(run.Boot(spec));
  std::vector<std::vector<std::string>> spawned;
  // Replaces the real launcher, so that no browser opens; the command is recorded and reported as
  // successful.
  run.newsfeed().SetLinkOpener(platform::LinkOpener([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  }));
  run.SetLocation("Menu");
  run.Frames(1);
  GameEngineNewsfeedMenu* menu = run.menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(GameEngineAds::Instance()->forceBannerHidden) << "no banner over the panel";
  menu->OnImageClicked();
  // The request travels in the background, so frames have to be pumped until the server has seen
  // it.
  ASSERT_TRUE(PumpUntil(run.runtime(), [&] { return run.server.Hits("/analytics") == 1; }));
  // Comparing the full list proves that there was one launch, with the link as a single argument,
  // and that the analytics address was not opened as a link.
  EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/promo"}}));
  EXPECT_EQ(run.Count("Newsfeed:Click:Promo"), 1);
  EXPECT_NE(run.menu(), nullptr) << "the panel stays open";
}

TEST(NewsfeedTest, CacheNamesThatAreNoPlainFileNamesAreRefused) {
  // Each name breaks the rule in its own way: a step up, an absolute path, a subfolder, a leading
  // dot, a space, the parent folder itself and a backslash.
  const char* names[] = {"../escape.png", "/tmp/kickabout-escape.png", "sub/dir.png", ".hidden.png", "a b.png",
                         "..", "x\\y.png"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    NewsfeedRun run;
    NewsfeedSpec spec;
    spec.showLocations = "All";
    spec.feeds[0].landscapeFile = name;
    // Has to exist before Boot, because the warning is logged while the configuration is being
    // taken in.
    LogCapture log;
    ASSERT_TRUE(run.Boot(spec));
    EXPECT_TRUE(log.Contains("not a plain file name", LogLevel::Warning));
    EXPECT_EQ(run.server.Hits("/land.png"), 0) << "a picture that cannot be kept is not fetched";
    EXPECT_TRUE(run.newsfeed().feeds.front()->imageLocalFilePathLandscape.empty());
    // Pictures are kept in the Newsfeed subfolder, so the first name, followed literally, would
    // end up here.
    EXPECT_FALSE(std::filesystem::exists(run.dir() + "/escape.png"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/kickabout-escape.png"));
    run.SetLocation("Menu");
    EXPECT_FALSE(run.newsfeed().IsShowing());
  }
  // The checker itself, on names that must pass.
  for (const char* good : {"promo.png", "Promo_Land-2.jpg", "a"}) EXPECT_TRUE(GameEngineNewsfeed::IsPlainFileName(good)) << good;
}

}  // namespace
}  // namespace kickabout::test
