#pragma once
// The newsfeed: a full-screen promotional picture (typically another game of the studio) that
// the remote configuration switches on. After every configuration download the feeds of
// "Newsfeed/Feeds" are rebuilt and their pictures loaded from the cache folder "Newsfeed" of
// the data folder or downloaded into it (through the download manager, scaled to 1024 x 1024).
// When a menu opens or the location changes, the first feed is shown in GameEngineNewsfeedMenu
// if the location lists allow the location, the install is old enough
// (Newsfeed/Pacing/FirstNewsfeedAfterMinutes) and the last showing is at least
// `showEverySeconds` ago (kept across starts in storage as "NewsfeedNextShownDate").
//
// Cache file names come from the remote configuration: only plain names ("feed_land.jpg":
// letters, digits, '.', '-', '_', no path) are used; any other name is refused with a warning
// and that picture is neither kept nor shown. Links are opened through platform/sdk's
// LinkOpener (http and https only).
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "framework/storage/GameEnginePropertyList.h"
#include "platform/sdk/LinkOpener.h"
#include "services/newsfeed/GameEngineNewsfeedFeed.h"

namespace kickabout {

class GameEngineNewsfeedMenu;

class GameEngineNewsfeed : public GameEngineSingleton<GameEngineNewsfeed> {
  KB_COMPONENT(GameEngineNewsfeed, GameEngineSingleton<GameEngineNewsfeed>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  static constexpr const char* kKeyNextShownDate = "NewsfeedNextShownDate";
  /// Cache folder of the pictures, inside the persistent data folder.
  static constexpr const char* kCacheFolder = "Newsfeed";
  /// Side of the kept pictures, in pixels.
  static constexpr int kImageSize = 1024;

  /// Rebuilt at each configuration download; only the first one is ever shown.
  std::vector<std::shared_ptr<GameEngineNewsfeedFeed>> feeds;
  /// The panel's template (content: templates/GameEngineNewsfeedMenu.json).
  std::string menuTemplate = "GameEngineNewsfeedMenu";
  PlistDate nextShowDate = PlistMinDate();
  std::string showLocations, hideLocations;
  /// Seconds after a showing before the next one.
  int showEverySeconds = 3600;
  bool isShowing = false;
  /// No newsfeed until this long after install.
  int pacingFirstInterstitialAfterMinutes = 0;
  bool imageIsDownloadingPortrait = false;
  bool imageIsDownloadingLandscape = false;
  /// "now" for pacing; the wall clock unless a tool or test sets it.
  std::function<PlistDate()> clock;

  /// Shows the newsfeed when the location allows it and its pacing has passed; an empty
  /// location means the current one. Menus call this when they have opened.
  void OnShowNewsfeed(const std::string& location);
  /// Whether the newsfeed panel is open (focus navigation and confirm keys wait while it is).
  bool IsShowing() const { return isShowing; }
  /// Opens the panel with `feed`.
  void ShowNewsfeed(const std::shared_ptr<GameEngineNewsfeedFeed>& feed);
  /// The next showing: now + showEverySeconds, stored (deferred save).
  void SetNextShowDate();
  /// The panel has closed.
  void OnCloseNewsfeed();
  /// Still inside the quiet period after install.
  bool ShouldPace() const;
  /// Reads the newsfeed values and feeds of a configuration, then checks the current location.
  void OnAppConfigDownloaded(const GameEnginePropertyList& config);

  /// The open panel, or nullptr.
  GameEngineNewsfeedMenu* currentMenu() const { return currentMenu_.get(); }
  /// Opens feed links; tests replace it with one that records what would be started.
  const platform::LinkOpener& linkOpener() const { return linkOpener_; }
  void SetLinkOpener(platform::LinkOpener opener) { linkOpener_ = std::move(opener); }

  /// Whether `name` may name a cache file (see above).
  static bool IsPlainFileName(const std::string& name);
  /// The cache folder.
  static std::string CacheFolderPath();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<GameEngineNewsfeed>& t);

 private:
  PlistDate Now() const;
  void LoadOrDownload(const std::shared_ptr<GameEngineNewsfeedFeed>& feed, bool landscape);
  void OnImageDownloaded(const std::weak_ptr<GameEngineNewsfeedFeed>& feed, bool landscape,
                         std::shared_ptr<platform::Texture> image, const std::string& error);

  platform::Ref<GameEngineNewsfeedMenu> currentMenu_;
  platform::LinkOpener linkOpener_;
  /// Picture downloads running per orientation (the public flags say whether any runs).
  int downloadsLandscape_ = 0;
  int downloadsPortrait_ = 0;
  /// Orientations whose "no picture" error went out since the last configuration (bit per value).
  int wrongOrientationSent_ = 0;
  bool saidNoImage_ = false;
  EventToken locationToken_ = 0;
  EventToken configToken_ = 0;
};

}  // namespace kickabout
