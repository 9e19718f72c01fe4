// The more-games screen on the shipped menu scene: the real "MoreGamesMenu" and
// "MoreGamesDefinitions" templates from content, shown as a pushed menu over the title screen
// as the title's "More games" button does; tiles, grid, paging, taps and rotation.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "MenuWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Key.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/moregames/GameEngineMoreGames.h"
#include "services/moregames/GameEngineMoreGamesEntry.h"
#include "services/moregames/GameEngineMoreGamesMenu.h"
#include "services/moregames/MoreGamesTypes.h"
#include "ui/layout/LayoutTypes.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/menu/GameEngineMenuManager.h"
#include "ui/safearea/GameEngineSafeArea.h"
#include "ui/scroll/GameEngineScrollIndicators.h"
#include "ui/scroll/GameEngineSnapScrollView.h"

using namespace kickabout;
using kickabout::test::MenuWorld;
using kickabout::test::TempFolder;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold for bytes above 0x7F. Tile labels show the game name in capitals, so the tests
// compare them with this.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

/// The menu scene with the more-games screen pushed over the title and opened. `edit` runs
/// before the screen is made: it may change the studio's list or the language.
struct MoreGamesWorld {
  // Built before world and destroyed after it, so the folder whose path world was given outlives
  // it.
  TempFolder dir;
  MenuWorld world{dir.path()};
  GameEngineMoreGamesMenu* menu = nullptr;
  std::vector<std::string> opened;

  // A failed load, a missing template or an opening that overruns the 3.0 limit leaves menu null,
  // so a test has to assert menu before it uses view() or Cell(). The openLink handler keeps this
  // pointer, so the object must stay where it was built.
  explicit MoreGamesWorld(const std::function<void(GameEngineMoreGames&)>& edit = {},
                          int width = 1280, int height = 720) {
    RegisterMoreGamesTypes();
    RegisterLayoutTypes();
    platform::Screen::SetSize(width, height);
    if (!world.LoadMenu()) return;
    if (edit) edit(*GameEngineMoreGames::Instance());
    GameObject* canvas = world.Find("Canvas");
    GameObject* panel =
        canvas ? world.runtime().Instantiate("MoreGamesMenu", &canvas->transform()) : nullptr;
    menu = panel ? panel->GetComponent<GameEngineMoreGamesMenu>() : nullptr;
    if (!menu) return;
    menu->openLink = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    auto* manager = world.runtime().FindObjectOfType<GameEngineMenuManager>();
    if (!manager) return;
    manager->PushMenu(menu);
    if (!world.RunUntil([&] { return menu->state == GameEngineMenu::MenuState::Opened; }, 3.0f))
      menu = nullptr;
    world.RunFrames(10);  // past the layout fix a moment after opening
  }
  // The screen size is static state shared by the tests, so a world that was turned would
  // otherwise pass its size on to the next one.
  ~MoreGamesWorld() { platform::Screen::SetSize(1280, 720); }

  GameEngineSnapScrollView& view() { return *menu->scrollView; }
  /// Where a tile sits in the grid: column and row of cells from the content's top-left.
  std::pair<int, int> Cell(const GameEngineMoreGamesEntry& e) {
    // Both rectangles are in world space, so scrolling the content does not change the result. y
    // grows upwards, so rows are counted down from the top edges. A 400 x 300 tile with left edge
    // 400 and top edge 300, in content starting at 0 with top 600, gives column 400 / 400 = 1 and
    // row (600 - 300) / 300 = 1. Dividing by the tile size assumes cells without gaps.
    const platform::Rect c = menu->content->worldRect(),
                         r = e.GetComponent<RectTransform>()->worldRect();
    return {static_cast<int>(std::lround((r.x - c.x) / r.width)),
            static_cast<int>(std::lround((c.yMax() - r.yMax()) / r.height))};
  }
};

TEST(MoreGamesTest, TheGridListsTheStudiosGames) {
  MoreGamesWorld w;
  ASSERT_NE(w.menu, nullptr) << "the screen opened from the real template";
  const auto& defs = GameEngineMoreGames::Instance()->definitions;
  ASSERT_GE(defs.size(), 6u);
  for (size_t i = 1; i < defs.size(); ++i)
    EXPECT_GE(defs[i - 1].priority, defs[i].priority) << "sorted, highest first";
  const std::vector<GameEngineMoreGamesEntry*> entries = w.menu->Entries();
  // Equal counts also mean that each shipped game has a store link for the test platform, since
  // games without one get no tile.
  ASSERT_EQ(entries.size(), defs.size());
  EXPECT_EQ(w.menu->content->transform().childCount(), static_cast<int>(defs.size()))
      << "the pattern tile is gone";

  const RectTransform* viewport = w.view().GetComponent<RectTransform>();
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(defs[i].gameName);
    const GameEngineMoreGamesEntry& e = *entries[i];
    EXPECT_EQ(e.gameName, defs[i].gameName);
    EXPECT_EQ(e.storeLink, defs[i].storeLink.Get());
    EXPECT_EQ(e.labelDescription->text(), Upper(defs[i].gameName));
    EXPECT_EQ(e.previewImage->sprite(), defs[i].previewSprite);
    EXPECT_NE(e.previewImage->texture(), nullptr) << "the picture is in content";
    EXPECT_EQ(e.getImage->sprite(), GameEngineMoreGamesEntry::kBadgeAndroid);
    EXPECT_EQ(e.playVideo->activeSelf(), !defs[i].trailerLink.Get().empty());
    // Landscape: two rows filled column by column, three columns to a screen.
    const auto [col, row] = w.Cell(e);
    // Tile 3 gives column 3 / 2 = 1 and row 3 % 2 = 1; tile 4 opens the next column at 2, 0.
    EXPECT_EQ(col, static_cast<int>(i / 2));
    EXPECT_EQ(row, static_cast<int>(i % 2));
    const platform::Rect r = e.GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.width, viewport->rect().width / 3, 0.5f);
    EXPECT_NEAR(r.height, viewport->rect().height / 2, 0.5f);
  }
  // Rounded up so that a lone last tile still counts as a column: 7 games make 8 / 2 = 4 columns.
  // Paging moves by one column, not by one screen, so with three columns visible that gives 4 - 3
  // + 1 = 2 pages.
  const int columns = static_cast<int>((entries.size() + 1) / 2);
  EXPECT_TRUE(w.view().horizontal());
  EXPECT_EQ(w.view().pages(), columns - 3 + 1);
  EXPECT_EQ(w.view().selectedPage, 0);
  int dots = 0;
  for (platform::Transform* dot : w.view().scrollIndicators->transform().children())
    dots += dot->gameObject().activeSelf();
  EXPECT_EQ(dots, w.view().pages());
}

TEST(MoreGamesTest, TheScreensTextsFollowTheLanguage) {
  struct Texts {
    const char* language;
    const char* heading;
    const char* subheading;
    const char* close;
    const char* trailers;
    const char* social;
  };
  // The German row must stay first, because the loop checks row 0 without applying a language.
  // Accented letters are UTF-8 bytes. The German close label is split before "en" since a hex
  // escape takes in each hex digit that follows and would swallow the e.
  const Texts table[] = {
      {"German", "WEITERE SPIELE", "Mehr vom Kickabout-Studio",
       "Schlie\xC3\x9F"
       "en",
       "Trailer", "Folge uns"},
      {"French", "AUTRES JEUX", "D'autres jeux du studio Kickabout", "Fermer", "Bandes-annonces",
       "Suivez-nous"},
      {"Spanish", "M\xC3\x81S JUEGOS", "M\xC3\xA1s del estudio de Kickabout", "Cerrar",
       "Tr\xC3\xA1ileres", "S\xC3\xADguenos"},
      {"English", "MORE GAMES", "More from the Kickabout studio", "Close", "Trailers", "Follow us"},
  };
  // Opened while German is already chosen: the texts are translated as the screen is made.
  MoreGamesWorld w([](GameEngineMoreGames&) {
    GameEngineLocalization::Instance()->ApplyActiveLanguage("German");
  });
  ASSERT_NE(w.menu, nullptr);
  GameEngineLocalization* loc = GameEngineLocalization::Instance();
  // A wrong path or a missing text component yields a marker with the path in it, so the
  // comparison fails with a readable message instead of dereferencing null.
  auto textAt = [&](const char* path) -> std::string {
    platform::Transform* t = w.menu->transform().Find(path);
    const platform::Text* text = t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : std::string("<missing ") + path + ">";
  };
  // Then switched while it is shown, through every language and back.
  for (size_t i = 0; i < std::size(table); ++i) {
    const Texts& c = table[i];
    SCOPED_TRACE(c.language);
    if (i > 0) {
      loc->ApplyActiveLanguage(c.language);
      w.world.RunFrames(2);
    }
    EXPECT_EQ(textAt("Box/Heading"), c.heading);
    EXPECT_EQ(textAt("Box/Subheading"), c.subheading);
    EXPECT_EQ(textAt("Box/Close/Label"), c.close);
    EXPECT_EQ(textAt("Box/Trailers/Label"), c.trailers);
    EXPECT_EQ(textAt("Box/Social/Label"), c.social);
    // Every shown label keeps its text inside its box (the German and French words are longer).
    for (platform::Text* t : w.menu->gameObject().GetComponentsInChildren<platform::Text>(false)) {
      if (t->text().empty()) continue;
      const platform::Rect r = t->gameObject().GetComponent<RectTransform>()->rect();
      EXPECT_LE(t->preferredWidth(), r.width + 0.5f) << "'" << t->text() << "' is too wide";
      EXPECT_LE(t->preferredHeight(), r.height + 0.5f) << "'" << t->text() << "' is too tall";
    }
    // The games keep their names in every language.
    const auto entries = w.menu->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0]->labelDescription->text(), Upper(entries[0]->gameName));
  }
}

TEST(MoreGamesTest, ATapAsksToOpenTheRightLink) {
  // Must exist before the world, because the "Moregames:Show" line is expected from the opening,
  // which happens in the constructor.
  platform::LogCapture log;
  MoreGamesWorld w;
  ASSERT_NE(w.menu, nullptr);
  EXPECT_TRUE(log.Contains("Moregames:Show"));
  const std::vector<GameEngineMoreGamesEntry*> entries = w.menu->Entries();
  ASSERT_GE(entries.size(), 3u);
  // The tile's name strip, away from the play icon over the picture.
  GameEngineMoreGamesEntry& second = *entries[1];
  const platform::Rect r = second.GetComponent<RectTransform>()->worldRect();
  // For a 400 x 300 tile at the origin this is x = 200 - 80 = 120 and y = 0.16 * 300 = 48: left of
  // the middle and near the bottom edge, as y grows upwards.
  w.world.Tap({r.center().x - r.width * 0.2f, r.yMin() + r.height * 0.16f});
  ASSERT_EQ(w.opened.size(), 1u);
  EXPECT_EQ(w.opened[0], second.storeLink);
  EXPECT_TRUE(log.Contains("open url: " + second.storeLink));
  EXPECT_TRUE(log.Contains("Moregames:Click:" + second.gameName));

  // The play icon of a game with a trailer opens the trailer, not the store.
  GameEngineMoreGamesEntry* withTrailer = nullptr;
  // There is no break, so the last tile with a trailer wins; it may lie beyond the first page,
  // which is why the view is scrolled below.
  for (GameEngineMoreGamesEntry* e : entries)
    if (!e->trailerLink.empty()) withTrailer = e;
  ASSERT_NE(withTrailer, nullptr);
  // The tile has to be on screen before its icon can be tapped; the two frames let the new scroll
  // position settle before CenterOf reads it.
  w.view().ScrollTo(w.view().pages() - 1, true);
  w.view().EnsureVisible(&withTrailer->transform(), true, false);
  w.world.RunFrames(2);
  w.world.Tap(MenuWorld::CenterOf(*withTrailer->playVideo));
  // The count goes from one to exactly two, so the tap on the icon did not also trigger the tile's
  // own store link.
  ASSERT_EQ(w.opened.size(), 2u);
  EXPECT_EQ(w.opened[1], withTrailer->trailerLink);
}

TEST(MoreGamesTest, GamesWithoutALinkForThisPlatformAreLeftOut) {
  MoreGamesWorld w([](GameEngineMoreGames& games) {
    games.definitions.resize(5);
    games.definitions[1].storeLink = {};  // no store page at all
    games.definitions[2].storeLink = {};
    games.definitions[2].storeLink.iOS = "https://apps.example/only-ios";  // another platform only
    games.definitions[3].trailerLink = {};                                 // no trailer
    games.definitions[4].trailerLink = {};
    games.definitions[4].trailerLink.fallback =
        "https://video.example/t";  // trailer through the fallback
  });
  ASSERT_NE(w.menu, nullptr);
  const auto& defs = GameEngineMoreGames::Instance()->definitions;
  const std::vector<GameEngineMoreGamesEntry*> entries = w.menu->Entries();
  std::vector<std::string> names;
  for (GameEngineMoreGamesEntry* e : entries) names.push_back(e->gameName);
  EXPECT_EQ(names,
            (std::vector<std::string>{defs[0].gameName, defs[3].gameName, defs[4].gameName}));
  ASSERT_EQ(entries.size(), 3u);
  // After the two removals entries[1] is definition 3 and entries[2] is definition 4, so the
  // second check shows that a fallback link counts as a trailer.
  EXPECT_FALSE(entries[1]->playVideo->activeSelf());
  EXPECT_TRUE(entries[2]->playVideo->activeSelf());
  // Three tiles take (3 + 1) / 2 = 2 columns. The formula columns - 3 + 1 would give 0 here, but
  // one page is expected.
  EXPECT_EQ(w.view().pages(), 1) << "two columns fit on one screen";
  // Hidden tiles leave no gap: the third shown game takes the first cell of column 2.
  EXPECT_EQ(w.Cell(*entries[2]), (std::pair<int, int>{1, 0}));
}

TEST(MoreGamesTest, TurningTheScreenSwitchesRowsAndColumns) {
  MoreGamesWorld w;
  ASSERT_NE(w.menu, nullptr);
  ASSERT_TRUE(w.menu->landscape());
  platform::Screen::SetSize(720, 1280);
  w.world.RunFrames(15);  // the engine's screen watch runs every 0.1 s
  ASSERT_FALSE(w.menu->landscape());
  EXPECT_FALSE(w.view().horizontal());
  // Vertical pages are numbered from the bottom, so the top of the list is the last page, while in
  // landscape the start of the list is page 0.
  EXPECT_EQ(w.view().selectedPage, w.view().pages() - 1) << "the top of the list is shown";
  EXPECT_NEAR(w.menu->content->anchoredPosition().y, 0, 0.5f);
  EXPECT_EQ(w.menu->grid->constraint, platform::GridLayoutGroup::Constraint::FixedColumnCount);
  const std::vector<GameEngineMoreGamesEntry*> entries = w.menu->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto [col, row] = w.Cell(*entries[i]);
    // Portrait fills row by row across two columns: tile 2 starts the second row at 0, 1, whereas
    // in landscape it starts the second column at 1, 0.
    EXPECT_EQ(col, static_cast<int>(i % 2)) << entries[i]->gameName;
    EXPECT_EQ(row, static_cast<int>(i / 2)) << entries[i]->gameName;
  }
  platform::Screen::SetSize(1280, 720);
  w.world.RunFrames(15);
  EXPECT_TRUE(w.menu->landscape());
  // The pointers were taken in portrait and are used again here, so a turn has to keep the same
  // tile objects and only lay them out anew.
  EXPECT_EQ(w.Cell(*entries[3]), (std::pair<int, int>{1, 1}));
}

TEST(MoreGamesTest, ControllerPagesAndCloseReturnsToTheTitle) {
  MoreGamesWorld w;
  ASSERT_NE(w.menu, nullptr);
  // The scroll view is selected first so that the PageDown key reaches it.
  platform::EventSystem::current()->SetSelectedGameObject(&w.view().gameObject());
  w.world.Key(platform::Key::PageDown);
  w.world.RunFrames(30);
  // Needs a second page, thus at least seven games: six would fill only three columns. The
  // anchored position is compared too, since the page number alone does not show that the content
  // has arrived.
  EXPECT_EQ(w.view().selectedPage, 1);
  EXPECT_NEAR(w.menu->content->anchoredPosition().x, w.view().PageAnchor(1), 0.5f);

  platform::Transform* close = w.menu->transform().Find("Box/Close");
  ASSERT_NE(close, nullptr);
  w.world.Tap(MenuWorld::CenterOf(close->gameObject()));
  EXPECT_TRUE(
      w.world.RunUntil([&] { return w.menu->state == GameEngineMenu::MenuState::Closed; }, 3.0f));
  EXPECT_FALSE(w.menu->gameObject().activeSelf());
}

TEST(MoreGamesTest, TheTitlesMoreGamesButtonOpensTheScreen) {
  // Goes without MoreGamesWorld because there the test pushes the panel itself; here the button
  // has to bring it up.
  TempFolder dir;
  MenuWorld world(dir.path());
  RegisterMoreGamesTypes();
  ASSERT_NE(world.LoadMenu(), nullptr);
  // Starts after the load, so only messages from the tap and the opening are searched.
  platform::LogCapture log;
  GameObject* button = world.Find("MoreGamesButton");
  ASSERT_NE(button, nullptr) << "the title screen has a More games button";
  world.Tap(MenuWorld::CenterOf(*button));
  GameEngineMoreGamesMenu* menu = nullptr;
  EXPECT_TRUE(world.RunUntil(
      [&] {
        menu = world.runtime().FindObjectOfType<GameEngineMoreGamesMenu>();
        return menu && menu->state == GameEngineMenu::MenuState::Opened;
      },
      3.0f));
  EXPECT_FALSE(log.Contains("is not available"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Entries().size(), GameEngineMoreGames::Instance()->definitions.size());
}

TEST(MoreGamesTest, ThePanelKeepsClearOfANotch) {
  // Set before the world is built, so the panel's first layout already sees the insets.
  setenv("KICKABOUT_SAFE_AREA", "left=88,right=60", 1);
  MoreGamesWorld w;
  ASSERT_NE(w.menu, nullptr);
  platform::Transform* box = w.menu->transform().Find("Box");
  ASSERT_NE(box, nullptr);
  const platform::Rect r =
      GameEngineSafeArea::ElementRect(*box->gameObject().GetComponent<RectTransform>());
  EXPECT_NEAR(r.xMin(), 88, 0.5f);
  EXPECT_NEAR(r.xMax(), 1136 - 60, 0.5f);
  // The grid follows the narrower panel: three columns still fill the view.
  const auto entries = w.menu->Entries();
  ASSERT_FALSE(entries.empty());
  const float view = w.view().GetComponent<RectTransform>()->rect().width;
  EXPECT_NEAR(entries[0]->GetComponent<RectTransform>()->rect().width, view / 3, 0.5f);
  unsetenv("KICKABOUT_SAFE_AREA");
}

}  // namespace
