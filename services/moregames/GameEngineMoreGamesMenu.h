#pragma once
// The more-games screen: a menu panel (template "MoreGamesMenu") that lists the studio's other
// apps (GameEngineMoreGames) as tiles in a paged grid. Landscape screens scroll sideways with
// two rows of three visible columns; portrait screens scroll up and down with two columns of
// three visible rows. A tap on a tile opens its store page, its play icon the trailer, through
// `openLink` (the desktop's link opener unless a caller replaces it).
//
// The title screen shows it as a pushed menu over the menu canvas; Close() pops it.
#include <functional>
#include <string>

#include "framework/core/GameEngine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "ui/menu/GameEngineMenu.h"

namespace platform {
class GridLayoutGroup;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineMoreGamesEntry;
class GameEngineSnapScrollView;

class GameEngineMoreGamesMenu : public GameEngineMenu {
  KB_COMPONENT(GameEngineMoreGamesMenu, GameEngineMenu)

 public:
  // ---- content fields
  platform::Ref<GameEngineSnapScrollView> scrollView;
  /// Parent of the tiles; its first child is the pattern tile.
  platform::Ref<platform::RectTransform> content;
  platform::Ref<platform::GridLayoutGroup> grid;
  /// The studio's trailer playlist and its page on the social network.
  std::string trailersLink;
  std::string socialLink;

  /// Opens a link; returns whether it was handed on. Defaults to the platform's opener
  /// (http and https only). Tests and tools may replace it.
  std::function<bool(const std::string&)> openLink;

  // ---- operations
  /// Fills the list from the definitions (once).
  void BuildList();
  /// Grid and paging for the screen's orientation, then the pages are rebuilt.
  void Layout();
  /// The layout again, a moment after opening (sizes have settled by then).
  void FixupScroll();
  void Close();
  void OnCloseClicked();
  void OnGetItClicked(const std::string& url);
  void OnTrailersClicked();
  void OnFacebookClicked();
  void EnsureVisible(GameEngineMoreGamesEntry& entry);
  /// A tile's tap: click, analytics, the store link.
  void OnEntryClicked(GameEngineMoreGamesEntry& entry);
  /// A tile's play icon.
  void OnTrailerClicked(GameEngineMoreGamesEntry& entry);
  /// The shown tiles in list order (hidden ones, without a store link, left out).
  std::vector<GameEngineMoreGamesEntry*> Entries() const;
  bool landscape() const { return landscape_; }

  void OnMenuOpen() override;
  void OnMenuOpened() override;
  void OnMenuClosed() override;
  void LateUpdate() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineMoreGamesMenu>& t);

 private:
  bool Open(const std::string& link);
  void ScrollToFirst();
  void Unsubscribe();
  bool built_ = false;
  bool landscape_ = true;
  bool laidOut_ = false;
  platform::Vector2 laidOutViewSize_{};
  platform::EventToken screenToken_{};
  bool subscribed_ = false;
};

}  // namespace kickabout
