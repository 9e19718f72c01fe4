// The ad service on its own: pacing by location and time, the ad-free offer and its texts,
// banner control, rewarded-video callbacks and the network adapter's notifications, with the
// real settings store and the real simulated network.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/sdk/AdNetworkSimulated.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAds.h"
#include "services/ads/GameEngineAdsAdapterNetwork.h"

namespace kickabout::test {
namespace {

using std::chrono::seconds;
using Result = GameEngineAdsRewardedVideoResult;

// Counts the calls that get through the service to its adapter, so a test can tell a request that
// was let through from one held back. Nothing is drawn and no network is asked. Both show calls
// answer true, as a network with an ad to show would.
class RecordingAdapter final : public GameEngineAdsAdapter {
 public:
  int interstitials = 0, bannersShown = 0, bannersHidden = 0;
  bool ShowInterstitial() override {
    ++interstitials;
    return true;
  }
  // Answers true but runs no callback, so rewarded results are tested with the network adapter
  // instead.
  bool ShowRewardedVideo() override { return true; }
  void ShowBanner(bool, bool) override { ++bannersShown; }
  void HideBanner(bool) override { ++bannersHidden; }
};

/// The settings store and the ad service in a fresh runtime, with a clock the test moves.
class AdsService : public ::testing::Test {
 protected:
  // The order matters: the variable is set before the service is created, and both singletons are
  // reset first so that no settings or pacing state of an earlier test remain.
  void SetUp() override {
    setenv("KICKABOUT_ADS", "simulated", 1);
    RegisterFrameworkTypes();
    GameEngineAds::ResetForTests();
    GameEngineStorage::ResetForTests();
    storage_ = GameEngineStorage::Instance();
    ASSERT_NE(storage_, nullptr);
    // Only a free install gets interstitials; with PAID or UNKNOWN the service would hold them
    // back whatever the pacing says.
    storage_->appFirstInstallType = GameEngineStorage::InstallType::FREE;
    storage_->installDate = t0_;
    ads_ = GameEngineAds::Instance();
    ASSERT_NE(ads_, nullptr);
    // The service calls this each time it needs the time, so assigning now_ moves its clock at
    // once, without waiting.
    ads_->clock = [this] { return now_; };
    // Start and install share one instant, so a single offset from t0_ drives both quiet times.
    ads_->startTime = t0_;
    now_ = t0_;
  }
  void TearDown() override { unsetenv("KICKABOUT_ADS"); }
  // Puts a new recorder with zeroed counters into the service, which then owns it. The reference
  // is taken before the move because rec is null afterwards, and it is valid only until the
  // adapter is replaced again.
  RecordingAdapter& UseRecorder() {
    auto rec = std::make_unique<RecordingAdapter>();
    RecordingAdapter& r = *rec;
    ads_->SetAdapter(std::move(rec));
    return r;
  }

  // Members are built before SetUp runs, so the runtime is already there when the singletons are
  // created.
  GameWorld world_;
  GameEngineStorage* storage_ = nullptr;
  GameEngineAds* ads_ = nullptr;
  PlistDate t0_ = PlistNow();
  PlistDate now_{};
};

// Each row sets up the service, reports one location change and checks whether that alone led to
// an interstitial.
TEST_F(AdsService, InterstitialByLocationAndPacing) {
  struct Row {
    const char* name;
    const char* show;
    const char* hide;
    const char* location;
    int firstAfterInstallMin;
    float perMinute;
    int afterStartMin;
    int secondsSinceInstall;   // the run started at install time
    int secondsSinceLastAd;    // -1: no interstitial yet in this run
    bool adFree;
    GameEngineStorage::InstallType install;
    bool shown;
  };
  using IT = GameEngineStorage::InstallType;
  // Quiet times are given in minutes and elapsed times in seconds. An install quiet time of 10 is
  // 600 s, so 300 s blocks and 900 s passes; a gap of 1.5 is 90 s, so 80 s blocks and 95 s passes;
  // a start quiet time of 3 is 180 s, so 120 s blocks and 240 s passes.
  const Row rows[] = {
      {"listed, spaces and case ignored", "Menu, Pause", "", "pause", 0, 0, 0, 600, -1, false, IT::FREE, true},
      {"a location with a space never matches", "Level End", "", "Level End", 0, 0, 0, 600, -1, false, IT::FREE, false},
      {"not listed", "Menu", "", "Level", 0, 0, 0, 600, -1, false, IT::FREE, false},
      {"All shows everywhere", "All", "", "Anything", 0, 0, 0, 600, -1, false, IT::FREE, true},
      {"hide All wins over show", "All", "All", "Menu", 0, 0, 0, 600, -1, false, IT::FREE, false},
      {"hidden location", "All", "Menu", "Menu", 0, 0, 0, 600, -1, false, IT::FREE, false},
      {"too soon after install", "All", "", "Menu", 10, 0, 0, 300, -1, false, IT::FREE, false},
      {"after the install quiet time", "All", "", "Menu", 10, 0, 0, 900, -1, false, IT::FREE, true},
      {"1.5 min gap not over at 80 s", "All", "", "Menu", 0, 1.5f, 0, 600, 80, false, IT::FREE, false},
      {"1.5 min gap over at 95 s", "All", "", "Menu", 0, 1.5f, 0, 600, 95, false, IT::FREE, true},
      {"first of a run is not gap-paced", "All", "", "Menu", 0, 1.5f, 0, 600, -1, false, IT::FREE, true},
      {"too soon after start", "All", "", "Menu", 0, 0, 3, 120, -1, false, IT::FREE, false},
      {"after the start quiet time", "All", "", "Menu", 0, 0, 3, 240, -1, false, IT::FREE, true},
      {"ad-free period", "All", "", "Menu", 0, 0, 0, 600, -1, true, IT::FREE, false},
      {"paid install", "All", "", "Menu", 0, 0, 0, 600, -1, false, IT::PAID, false},
      {"install type not known yet", "All", "", "Menu", 0, 0, 0, 600, -1, false, IT::UNKNOWN, false},
  };
  // One service runs through all the rows, so each row must set every input again, or a value left
  // by the row before would decide the result.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingAdapter& rec = UseRecorder();
    storage_->appFirstInstallType = row.install;
    // Ends the ad-free period of an earlier row. Otherwise the paid and unknown install rows would
    // pass because of that period and not because of their install type.
    storage_->RemoveKey(GameEngineAds::kKeyAdsDisabledUntil, GameEngineStorage::SaveMode::None);
    ads_->showLocations = row.show;
    ads_->hideLocations = row.hide;
    ads_->pacingFirstInterstitialAfterMinutes = row.firstAfterInstallMin;
    ads_->pacingOneInterstitialAdPerMinute = row.perMinute;
    ads_->pacingFirstInterstitialAfterMinutesAfterStart = row.afterStartMin;
    now_ = t0_ + seconds(row.secondsSinceInstall);
    // The minimum date stands for no interstitial yet, which exempts the first one from the gap.
    ads_->lastInterstitialAd = row.secondsSinceLastAd < 0 ? PlistMinDate() : now_ - seconds(row.secondsSinceLastAd);
    if (row.adFree) ads_->adsDisableTemporarlyForSeconds(3600);
    ads_->OnLocationChanged(row.location);
    EXPECT_EQ(rec.interstitials, row.shown ? 1 : 0);
  }
}

TEST_F(AdsService, TimeTextsAndTheAdFreeOffer) {
  // Times round to whole units and an exact half goes to the even number: 5400 s is 1.5 hours and
  // gives 2, 9000 s is 2.5 hours and also gives 2. The result is at least 1, so 30 s, half a
  // minute, reads as one minute.
  const std::pair<double, const char*> times[] = {
      {5400, "2 hours"}, {9000, "2 hours"}, {3600, "1 hour"}, {30, "1 minute"}, {90, "2 minutes"}, {150, "2 minutes"}};
  for (auto [secs, text] : times) EXPECT_EQ(GameEngineAds::GetTimeStringFor(secs), text) << secs;

  ads_->videosToWatch = 3;
  ads_->videosWatchDisableForSeconds = 10800;
  EXPECT_EQ(ads_->adsRemoveVideoText(), "Watch 3 videos to disable Ads for 3 hours");
  // Each call counts one watched video. Two of three leave one, which also switches the text to
  // the singular; the third starts the ad-free period.
  ads_->AdsRemoveVideoWatched();
  ads_->AdsRemoveVideoWatched();
  EXPECT_EQ(ads_->adsRemoveVideoText(), "Watch 1 video to disable Ads for 3 hours");
  ads_->AdsRemoveVideoWatched();
  EXPECT_TRUE(ads_->adsDisabledTemporarly());
  EXPECT_FALSE(ads_->adsActive());
  EXPECT_EQ(ads_->adsRemoveVideoText(), "Ads disabled for 3 hours");
  // Kept in the settings store: a service started again still knows the period.
  ASSERT_TRUE(storage_->SaveNow());
  // The period lasts 10800 s; the bound is 100 s lower, so the check doesn't depend on the exact
  // second stored.
  EXPECT_GT(storage_->GetDate(GameEngineAds::kKeyAdsDisabledUntil), now_ + seconds(10700));
  // One second past the period: ads come back through the clock alone, with no call to end it.
  now_ += seconds(10801);
  EXPECT_TRUE(ads_->adsActive());

  ads_->SetAdsDisabledPermanently(true);
  EXPECT_EQ(ads_->adsRemoveVideoText(), "Ads disabled permanently");
  EXPECT_TRUE(storage_->GetBool(GameEngineAds::kKeyAdsDisabledPermanently));
}

// The service keeps what the location wants apart from what is on screen. While the banner is
// forced hidden the wish is only remembered, and the release shows it without another location
// change.
TEST_F(AdsService, ForcedHiddenBannerWaitsForTheRelease) {
  RecordingAdapter& rec = UseRecorder();
  ads_->showLocationsBanner = "Menu";
  ads_->bannerAdsEnabled = true;
  ads_->ForceHideBanner(true);
  ads_->OnLocationChanged("Menu");
  EXPECT_EQ(rec.bannersShown, 0);
  EXPECT_TRUE(ads_->bannerShouldBeVisible);
  ads_->ForceHideBanner(false);
  EXPECT_EQ(rec.bannersShown, 1);
}

TEST_F(AdsService, RemoteValuesReplaceTheTemplates) {
  GameEnginePropertyList config;
  ASSERT_TRUE(config.LoadFromString(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>Pricing</key><dict><key>VideoWatchAmountRequired</key><integer>5</integer></dict>
 <key>Ads</key><dict>
  <key>ShowLocations</key><string>Menu</string>
  <key>Pacing</key><dict><key>OneInterstitialPerMinutes</key><real>1.5</real></dict>
 </dict>
</dict></plist>)"));
  // Starts away from zero, so the reset by the pacing dictionary below can be seen.
  ads_->pacingFirstInterstitialAfterMinutes = 7;
  ads_->OnAppConfigDownloaded(config);
  EXPECT_EQ(ads_->videosToWatch, 5);
  // An absent value outside the pacing dictionary keeps what it had, unlike the absent pacing
  // value checked last.
  EXPECT_EQ(ads_->videosWatchDisableForSeconds, 10800) << "absent: kept";
  EXPECT_EQ(ads_->showLocations, "Menu");
  EXPECT_FLOAT_EQ(ads_->pacingOneInterstitialAdPerMinute, 1.5f);
  EXPECT_EQ(ads_->pacingFirstInterstitialAfterMinutes, 0) << "a pacing dictionary sets every absent value to 0";
}

// Follows rewarded requests from the service through the adapter to the simulated screen and back,
// checking callbacks, design events and the hide notification together.
TEST_F(AdsService, RewardedCallbacksThroughTheSimulatedNetwork) {
  std::vector<std::string> events;
  auto* adapter = dynamic_cast<GameEngineAdsAdapterNetwork*>(ads_->adapter.get());
  ASSERT_NE(adapter, nullptr);
  ASSERT_TRUE(adapter->isReady);
  adapter->designEvent = [&](const std::string& e) { events.push_back(e); };
  int hidden = 0;
  const auto token = GameEngineAds::OnHideInterstitial.Add([&] { ++hidden; });

  // A second request before the first ends: only the second one's callbacks run.
  std::vector<std::string> results;
  ads_->ShowRewardedVideo(nullptr, "first", nullptr, [&](Result r) { results.push_back("first " + std::to_string(int(r))); });
  ASSERT_NE(ads_->screens()->current(), nullptr);
  // The first video is still up, so this request is refused and its callback runs before the call
  // returns. It has still taken the place of the first request's callbacks and location.
  ads_->ShowRewardedVideo(nullptr, "second", nullptr, [&](Result r) { results.push_back("second " + std::to_string(int(r))); });
  EXPECT_EQ(results, std::vector<std::string>{"second 2"}) << "one screen at a time: the network has no fill";
  results.clear();
  // This is still the first request's screen, as the refused one opened none. Closing it reports
  // the location "second", because only the latest request is remembered.
  auto* screen = dynamic_cast<GameEngineRewardedCanvas*>(ads_->screens()->current());
  ASSERT_NE(screen, nullptr);
  screen->OnClickClose();  // before the end: skipped
  EXPECT_TRUE(results.empty()) << "the first request was replaced";
  EXPECT_EQ(events.back(), "Ad:Rewarded:Skipped:Location:second");
  EXPECT_EQ(hidden, 1);

  // Watched to the end.
  ads_->ShowRewardedVideo(nullptr, "third", [&] { results.push_back("finished"); },
                          [&](Result r) { results.push_back("done " + std::to_string(int(r))); });
  // Running frames plays the video to its end; the 10 seconds are only an upper limit.
  ASSERT_TRUE(world_.RunUntil([&] { return ads_->screens()->current() == nullptr; }, 10.0f));
  // The finished callback runs before the one that carries the result.
  EXPECT_EQ(results, (std::vector<std::string>{"finished", "done 3"}));
  EXPECT_EQ(events.back(), "Ad:Rewarded:Complete:Location:third");

  // A finish of a placement that is neither ours: nothing.
  adapter->OnAdFinish("someoneElse", platform::AdFinishResult::Finished);
  // One hide came from the skipped video and one from the watched one; the unknown placement added
  // none.
  EXPECT_EQ(hidden, 2);
  // The event is static and outlives this test, while the handler refers to a local counter, so it
  // must be removed here.
  GameEngineAds::OnHideInterstitial.Remove(token);
}

// Either cause alone is enough for no fill: the first case has a game id but the network off, the
// second has the network on but no id.
TEST_F(AdsService, NetworkOffOrWithoutGameIdHasNoFill) {
  struct Case {
    const char* name;
    platform::AdNetworkMode mode;
    std::string gameId;
  };
  for (const Case& c : {Case{"off", platform::AdNetworkMode::Off, "kickabout-local"},
                        Case{"no game id", platform::AdNetworkMode::Simulated, ""}}) {
    SCOPED_TRACE(c.name);
    GameEngineAdsAdapterNetwork::Placements p{c.gameId, "video", "rewardedVideo", ""};
    ads_->SetAdapter(std::make_unique<GameEngineAdsAdapterNetwork>(*ads_, platform::AdNetwork::Create(c.mode), p,
                                                                   ads_->screens(), false));
    // Starts as the opposite outcome, so NoVideo can only come from the callback, which must run
    // inside the call.
    Result got = Result::Finished;
    ads_->ShowRewardedVideo(nullptr, "", nullptr, [&](Result r) { got = r; });
    EXPECT_EQ(got, Result::NoVideo);
    EXPECT_FALSE(ads_->ShowInterstitial(""));
    ads_->ShowBanner();  // empty banner placement: nothing to show
    EXPECT_EQ(ads_->screens()->current(), nullptr);
    EXPECT_EQ(ads_->screens()->banner(), nullptr);
  }
}

// Mode names are read without regard to case, and an unknown name is refused. As a configured
// value, an unknown name falls back to the simulated network.
TEST(AdNetworkMode, EnvironmentBeforePreference) {
  platform::AdNetworkMode m{};
  EXPECT_TRUE(platform::AdNetwork::ParseMode("OFF", m));
  EXPECT_EQ(m, platform::AdNetworkMode::Off);
  EXPECT_FALSE(platform::AdNetwork::ParseMode("on", m));
  setenv("KICKABOUT_ADS", "off", 1);
  EXPECT_EQ(platform::AdNetwork::ConfiguredMode(), platform::AdNetworkMode::Off);
  setenv("KICKABOUT_ADS", "bogus", 1);
  EXPECT_EQ(platform::AdNetwork::ConfiguredMode(), platform::AdNetworkMode::Simulated);
  // This test has no fixture to clean up, so it clears the variable itself for the tests that
  // follow.
  unsetenv("KICKABOUT_ADS");
}

}  // namespace
}  // namespace kickabout::test
