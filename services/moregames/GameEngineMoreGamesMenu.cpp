/*
 * Shows the other apps as a paged grid of tiles and opens their store and trailer pages. BuildList
 * copies a pattern tile for the definitions, and Layout derives cell size and scroll direction
 * from the view and the screen's shape. Opening the menu builds, lays out and scrolls to the first
 * apps; Layout runs again after a screen change, after a short delay and when LateUpdate sees a
 * new view size. Taps come back from the entries and end in Open, which passes the link to
 * `openLink`.
 */
#include "services/moregames/GameEngineMoreGamesMenu.h"

#include <algorithm>
#include <cctype>

#include "audio/GameEngineAudio.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/moregames/GameEngineMoreGames.h"
#include "services/moregames/GameEngineMoreGamesEntry.h"
#include "ui/scroll/GameEngineSnapScrollView.h"

namespace kickabout {

using platform::GridLayoutGroup;
using platform::RectTransform;
using platform::Vector2;

void GameEngineMoreGamesMenu::Describe(platform::TypeBuilder<GameEngineMoreGamesMenu>& t) {
  using M = GameEngineMoreGamesMenu;
  t.Field("scrollView", &M::scrollView)
      .Field("content", &M::content)
      .Field("grid", &M::grid)
      .Field("trailersLink", &M::trailersLink)
      .Field("socialLink", &M::socialLink)
      .Method("Close", &M::Close)
      .Method("OnCloseClicked", &M::OnCloseClicked)
      .Method("OnTrailersClicked", &M::OnTrailersClicked)
      .Method("OnFacebookClicked", &M::OnFacebookClicked)
      .Method("FixupScroll", &M::FixupScroll);
}

void GameEngineMoreGamesMenu::Awake() {
  // Only fills an empty `openLink`, so a function assigned before Awake stays in use.
  if (!openLink)
    openLink = [](const std::string& url) { return platform::LinkOpener().Open(url); };
  GameEngineMenu::Awake();
}

void GameEngineMoreGamesMenu::Start() { BuildList(); }

void GameEngineMoreGamesMenu::OnDestroy() {
  // The screen listener captures `this`, so it must be removed before the menu goes away.
  Unsubscribe();
  GameEngineMenu::OnDestroy();
}

void GameEngineMoreGamesMenu::BuildList() {
  // Start and OnMenuOpen both call this, and the first one builds. A second run would take a real
  // tile for the pattern, since the pattern is destroyed at the end. The flag is set before the
  // checks, so a failed build is not tried again.
  if (built_) return;
  built_ = true;
  RectTransform* list = content.get();
  if (!list || list->transform().childCount() == 0) {
    platform::Log::Error("GameEngineMoreGamesMenu: the content has no pattern tile");
    return;
  }
  platform::GameObject& pattern = list->transform().GetChild(0)->gameObject();
  GameEngineMoreGames* games = GameEngineMoreGames::Instance();
  if (games) {
    for (const GameEngineMoreGamesDefinition& def : games->definitions) {
      platform::GameObject* tile =
          platform::Runtime::Current().Instantiate(pattern, &list->transform());
      if (!tile) continue;
      tile->SetName("Tile " + def.gameName);
      auto* entry = tile->GetComponent<GameEngineMoreGamesEntry>();
      if (!entry) {
        platform::Log::Error(
            "GameEngineMoreGamesMenu: the pattern tile has no GameEngineMoreGamesEntry");
        platform::Runtime::Current().DestroyImmediate(tile);
        // Each copy comes from the same pattern, so the next one would lack the component too;
        // hence the loop ends instead of skipping one tile.
        break;
      }
      entry->menu = this;
      entry->gameName = def.gameName;
      entry->storeLink = def.storeLink.Get();
      entry->trailerLink = def.trailerLink.Get();
      if (platform::Image* picture = entry->previewImage.get())
        picture->SetSprite(def.previewSprite);
      if (platform::Text* label = entry->labelDescription.get()) {
        std::string upper = def.gameName;
        // std::toupper is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes; hence the unsigned char. The conversion goes byte by byte.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        label->SetText(upper);
      }
      if (platform::GameObject* play = entry->playVideo.get())
        play->SetActive(!entry->trailerLink.empty());
      // A tile without a store link stays in the list but inactive, and Entries() leaves it out.
      tile->SetActive(!entry->storeLink.empty());
    }
  }
  // Must wait until the loop has made its copies. Removal is immediate because OnMenuOpen lays out
  // the list right after this, and the pattern must not take a cell. Without the games service the
  // list ends up empty.
  platform::Runtime::Current().DestroyImmediate(&pattern);
}

// Collected afresh on each call, in child order; the pointers are not owned and last only as long
// as the tiles.
std::vector<GameEngineMoreGamesEntry*> GameEngineMoreGamesMenu::Entries() const {
  std::vector<GameEngineMoreGamesEntry*> out;
  if (RectTransform* list = content.get())
    for (platform::Transform* child : list->transform().children())
      if (child->gameObject().activeSelf())
        if (auto* e = child->gameObject().GetComponent<GameEngineMoreGamesEntry>())
          out.push_back(e);
  return out;
}

void GameEngineMoreGamesMenu::Layout() {
  GameEngineSnapScrollView* view = scrollView.get();
  RectTransform* list = content.get();
  GridLayoutGroup* cells = grid.get();
  if (!view || !list || !cells || !view->scrollRect()) return;
  platform::ScrollRect& scroll = *view->scrollRect();
  // A scroll rect with no viewport of its own is measured by the view's rectangle; LateUpdate
  // makes the same choice, and the two must agree for its size comparison to work.
  RectTransform* viewport =
      scroll.viewport ? scroll.viewport.get() : view->GetComponent<RectTransform>();
  if (!viewport) return;
  const Vector2 size = viewport->rect().size();
  laidOutViewSize_ = size;
  const bool wasLandscape = landscape_;
  // A square screen counts as portrait, since width must be strictly greater.
  landscape_ = platform::Screen::width() > platform::Screen::height();
  scroll.horizontal = landscape_;
  scroll.vertical = !landscape_;
  cells->spacing = {0, 0};
  cells->startCorner = GridLayoutGroup::Corner::UpperLeft;
  cells->constraintCount = 2;
  list->SetPivot({0, 1});
  if (landscape_) {
    // Two rows, filled column by column; the content is as high as the view.
    cells->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    cells->startAxis = GridLayoutGroup::Axis::Vertical;
    // A view of 1200 x 600 gives cells of 400 x 300: three columns of two rows fill it.
    cells->cellSize = {size.x / 3, size.y / 2};
    list->SetAnchors({0, 0}, {0, 1});
    list->SetSizeDelta({list->sizeDelta().x, 0});
  } else {
    cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells->startAxis = GridLayoutGroup::Axis::Horizontal;
    // The landscape split turned round: a view of 600 x 1200 gives cells of 300 x 400, two columns
    // by three rows.
    cells->cellSize = {size.x / 2, size.y / 3};
    // Anchored along the whole top edge with no extra width, the content is as wide as its parent;
    // its current height is kept, as the width is in landscape.
    list->SetAnchors({0, 1}, {1, 1});
    list->SetSizeDelta({0, list->sizeDelta().y});
  }
  list->SetAnchoredPosition({0, 0});
  // The pictures are drawn for the wide cells; the tall cells of a portrait screen show them
  // whole, with bands above and below, instead of squeezed.
  for (GameEngineMoreGamesEntry* entry : Entries())
    if (platform::Image* picture = entry->previewImage.get()) picture->preserveAspect = !landscape_;
  // These repeat the divisors used for the cell size above, 3 along the scroll direction and 2
  // across it, so a change to one needs a change to the other.
  view->itemsVisibleAtOnce = 3;
  view->itemsPerPage = 2;
  cells->SetDirty();
  view->RebuildContent();
  // Page numbers mean other places once the list runs the other way: start from the first apps.
  if (laidOut_ && wasLandscape != landscape_) ScrollToFirst();
  // Set last so that the first layout is not mistaken for a turn of the screen; LateUpdate also
  // holds back until then.
  laidOut_ = true;
}

// With 5 pages a horizontal list goes to page 0 and a vertical one to page 4; with no pages the
// max gives 0 instead of -1.
void GameEngineMoreGamesMenu::ScrollToFirst() {
  // The left end sideways, the top when the list runs downwards (a vertical list counts its
  // pages from the bottom).
  if (GameEngineSnapScrollView* view = scrollView.get())
    view->ScrollTo(view->horizontal() ? 0 : std::max(view->pages() - 1, 0), true);
}

void GameEngineMoreGamesMenu::FixupScroll() { Layout(); }

void GameEngineMoreGamesMenu::LateUpdate() {
  GameEngineMenu::LateUpdate();
  // The view can change size without the screen changing (the panel keeping clear of a notch):
  // the cells follow it.
  if (!laidOut_) return;
  GameEngineSnapScrollView* view = scrollView.get();
  platform::ScrollRect* scroll = view ? view->scrollRect() : nullptr;
  RectTransform* viewport =
      scroll ? (scroll->viewport ? scroll->viewport.get() : view->GetComponent<RectTransform>())
             : nullptr;
  // Layout stores the new size, so this fires once per change and not on every frame.
  if (viewport && !(viewport->rect().size() == laidOutViewSize_)) Layout();
}

void GameEngineMoreGamesMenu::OnMenuOpen() {
  GameEngineMenu::OnMenuOpen();
  BuildList();
  // Opening twice without closing must not add a second listener: the first token would be
  // overwritten and that listener could no longer be removed.
  if (!subscribed_) {
    screenToken_ = GameEngine::screenPropertiesChanged.Add([this] {
      if (isActiveAndEnabled()) Layout();
    });
    subscribed_ = true;
  }
  // Layout comes before the scroll because it sets the direction and rebuilds the pages that
  // ScrollToFirst reads.
  Layout();
  ScrollToFirst();
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance())
    analytics->DesignEvent("Moregames:Show");
  // Runs Layout once more shortly after opening. The string matches the name registered in
  // Describe, so the two have to be renamed together.
  Invoke("FixupScroll", 0.1f);
}

void GameEngineMoreGamesMenu::OnMenuOpened() {
  if (GameEngineAds::IsAwake())
    if (GameEngineAds* ads = GameEngineAds::Instance()) ads->ForceHideBanner(true);
  GameEngineMenu::OnMenuOpened();
}

void GameEngineMoreGamesMenu::OnMenuClosed() {
  Unsubscribe();
  GameEngineMenu::OnMenuClosed();
}

void GameEngineMoreGamesMenu::Unsubscribe() {
  // Makes the call harmless when nothing is registered, as when OnDestroy follows OnMenuClosed.
  if (!subscribed_) return;
  GameEngine::screenPropertiesChanged.Remove(screenToken_);
  subscribed_ = false;
}

// Returns false for an empty link, before anything is logged, and when `openLink` is empty. With
// the engine awake the link is first passed through MakeAffiliateLink; otherwise it is opened as
// given.
bool GameEngineMoreGamesMenu::Open(const std::string& link) {
  if (link.empty()) return false;
  std::string url = link;
  if (GameEngine::IsAwake())
    if (GameEngine* engine = GameEngine::Instance()) url = engine->MakeAffiliateLink(link);
  platform::Log::Info("GameEngineMoreGamesMenu: open url: " + url);
  return openLink ? openLink(url) : false;
}

void GameEngineMoreGamesMenu::OnEntryClicked(GameEngineMoreGamesEntry& entry) {
  if (GameEngineAudio::IsAwake())
    if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
  // Sent before Open, so a tap is recorded even if the page does not open. The name becomes part
  // of the event: "Moregames:Click:Chess" for a game called "Chess".
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance())
    analytics->DesignEvent("Moregames:Click:" + entry.gameName);
  Open(entry.storeLink);
}

void GameEngineMoreGamesMenu::OnTrailerClicked(GameEngineMoreGamesEntry& entry) {
  // The entry makes the same check, but here it also covers other callers and comes before the
  // click sound.
  if (entry.trailerLink.empty()) return;
  if (GameEngineAudio::IsAwake())
    if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
  Open(entry.trailerLink);
}

// Lifts the banner hold that OnMenuOpened set, then leaves the menu.
void GameEngineMoreGamesMenu::Close() {
  if (GameEngineAds::IsAwake())
    if (GameEngineAds* ads = GameEngineAds::Instance()) ads->ForceHideBanner(false);
  PopMenu();
}

void GameEngineMoreGamesMenu::OnCloseClicked() {
  if (GameEngineAudio::IsAwake())
    if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
  Close();
}

// Shared by the trailers and social buttons. An empty address still gives the click sound, but
// Open then stops without opening anything.
void GameEngineMoreGamesMenu::OnGetItClicked(const std::string& url) {
  if (GameEngineAudio::IsAwake())
    if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
  Open(url);
}

void GameEngineMoreGamesMenu::OnTrailersClicked() { OnGetItClicked(trailersLink); }
void GameEngineMoreGamesMenu::OnFacebookClicked() { OnGetItClicked(socialLink); }

void GameEngineMoreGamesMenu::EnsureVisible(GameEngineMoreGamesEntry& entry) {
  platform::Log::Info("GameEngineMoreGamesMenu: EnsureVisible " + entry.gameName);
  if (GameEngineSnapScrollView* view = scrollView.get())
    view->EnsureVisible(&entry.transform(), false, false);
}

}  // namespace kickabout
