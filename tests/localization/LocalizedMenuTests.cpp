// The translated menu on the real "Menu" scene and a real level's pause panel: the language row
// of the settings panel switches the open panels at once, and every label of the settings and
// pause panels fits its box in each language (German is the longest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "menu/main/MainMenu.h"
#include "menu/main/PauseMenu.h"
#include "menu/main/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Key.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

// Returns false for a null panel as well as when the panel has not reached Opened within the
// limit, so callers can assert on the result alone.
bool WaitOpened(MenuWorld& w, GameEngineMenu* panel) {
  return panel &&
         w.RunUntil([&] { return panel->state == GameEngineMenu::MenuState::Opened; }, 3.0f);
}

// A missing object or Text component gives a marker holding the path, so a failed comparison names
// what was not found instead of crashing.
std::string TextAt(MenuWorld& w, const std::string& path) {
  platform::GameObject* go = w.Find(path);
  const platform::Text* t = go ? go->GetComponent<platform::Text>() : nullptr;
  return t ? t->text() : "<missing " + path + ">";
}

// Every shown label below `root` keeps its text inside its rectangle: the longest line fits the
// width and the lines fit the height.
void ExpectLabelsFit(platform::GameObject& root, const std::string& language) {
  // Counts the labels measured, so that a wrong root or a hidden panel fails at the end rather
  // than passing with nothing checked.
  int checked = 0;
  for (platform::Text* t : root.GetComponentsInChildren<platform::Text>(false)) {
    if (t->text().empty()) continue;
    const auto* rt = t->gameObject().GetComponent<platform::RectTransform>();
    // An ASSERT in a helper leaves only the helper; the calling test carries on with its next
    // step.
    ASSERT_TRUE(rt);
    const platform::Rect r = rt->rect();
    // Half a unit of tolerance, here and for the height, absorbs rounding in the text measurement.
    EXPECT_LE(t->preferredWidth(), r.width + 0.5f)
        << language << ": '" << t->text() << "' is wider than its box (" << r.width << ")";
    EXPECT_LE(t->preferredHeight(), r.height + 0.5f)
        << language << ": '" << t->text() << "' is taller than its box (" << r.height << ")";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no labels found under " << root.name();
}

// The raw pointers are borrowed, not owned. The pause test loads another scene and from then on
// uses neither menu nor manager.
class LocalizedMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<MenuWorld>(dir.path());
    menu = world->LoadMenu();
    ASSERT_TRUE(menu);
    manager = menu->menuManager.get();
    ASSERT_TRUE(manager);
    loc = GameEngineLocalization::Instance();
    ASSERT_TRUE(loc);
  }
  // Goes to course selection and back before pushing the panel directly, so the settings open over
  // the title screen.
  void OpenSettings() {
    world->Key(platform::Key::Return);  // nothing in front: the title's Play has the focus
    world->RunFrames(2);
    ASSERT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
    world->Key(platform::Key::Escape);  // back to the title
    manager->PushMenu(menu->menuSettings.get());
    ASSERT_TRUE(WaitOpened(*world, menu->menuSettings.get()));
  }
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  MainMenu* menu = nullptr;
  GameEngineMenuManager* manager = nullptr;
  GameEngineLocalization* loc = nullptr;
};

TEST_F(LocalizedMenu, TheLanguageRowSwitchesTheOpenPanelsAtOnce) {
  OpenSettings();
  const std::string box = "Canvas/SettingsPanel/Box/";
  ASSERT_EQ(TextAt(*world, box + "Heading"), "Settings");
  ASSERT_EQ(TextAt(*world, box + "Language/Label"), "Language: English");
  auto* settings = dynamic_cast<SettingsPanel*>(menu->menuSettings.get());
  ASSERT_TRUE(settings);

  struct Step {
    const char* language;
    const char* row;
    const char* heading;
    const char* close;
    const char* title;  // the title screen's play label, beneath the panel
  };
  // Follows the column order of the shipped table, starting after English and ending on it, so
  // four presses make a full circle. Some literals are split because a hex escape takes in every
  // hex digit that follows: "\x9Fen" would read the e as part of the escape.
  const Step steps[] = {
      {"German", "Sprache: Deutsch", "Einstellungen",
       "Schlie\xC3\x9F"
       "en",
       "Tippen zum Spielen"},
      {"French",
       "Langue : Fran\xC3\xA7"
       "ais",
       "R\xC3\xA9glages", "Fermer", "Touchez pour jouer"},
      {"Spanish", "Idioma: Espa\xC3\xB1ol", "Ajustes", "Cerrar", "Toca para jugar"},
      {"English", "Language: English", "Settings", "Close", "Touch to play"},
  };
  for (const Step& s : steps) {
    // No further frames are run before the checks, so the panel and the title beneath it must
    // already show the new language when Key returns.
    world->Key(platform::Key::Digit5);  // the language row's key
    EXPECT_EQ(loc->activeLanguage, s.language);
    EXPECT_EQ(loc->GetActiveLanguage(true), s.language);  // stored for the next start too
    EXPECT_EQ(TextAt(*world, box + "Language/Label"), s.row);
    EXPECT_EQ(TextAt(*world, box + "Heading"), s.heading);
    EXPECT_EQ(TextAt(*world, box + "Close/Label"), s.close);
    EXPECT_EQ(TextAt(*world, "Canvas/TouchToPlay/Label/Text"), s.title);
  }
}

TEST_F(LocalizedMenu, CodeSetTextsFollowTheLanguage) {
  loc->ApplyActiveLanguage("German");
  world->RunFrames(2);
  EXPECT_EQ(TextAt(*world, "Canvas/SoundButton/Label"), "Ton: an");
  world->Key(platform::Key::Return);  // course selection
  ASSERT_EQ(menu->state, MainMenu::MenuState::CourseSelect);
  EXPECT_EQ(TextAt(*world, "Canvas/Start/Label"), "Spielen");
  EXPECT_EQ(TextAt(*world, "Canvas/CourseName"), "Gr\xC3\xBCne Wiese");
  // rfind with position 0 tests for a prefix; the star figures after it are left open.
  EXPECT_EQ(TextAt(*world, "Canvas/CourseInfo").rfind("Sterne: ", 0), 0u)
      << TextAt(*world, "Canvas/CourseInfo");
  // Course selection is already showing and no frame is run afterwards, so the call itself has to
  // rewrite the texts that code has set.
  loc->ApplyActiveLanguage("French");
  EXPECT_EQ(TextAt(*world, "Canvas/Start/Label"), "Jouer");
  EXPECT_EQ(TextAt(*world, "Canvas/CourseName"), "Prairie verte");
}

TEST_F(LocalizedMenu, SettingsLabelsFitInEveryLanguage) {
  OpenSettings();
  for (const char* language : {"English", "German", "French", "Spanish"}) {
    // Switches while the panel stays open, so labels are measured after being replaced in place,
    // not after a fresh opening.
    loc->ApplyActiveLanguage(language);
    world->RunFrames(2);
    ExpectLabelsFit(menu->menuSettings->gameObject(), language);
  }
}

TEST_F(LocalizedMenu, DialogsAndTitleFitInEveryLanguage) {
  for (const char* language : {"English", "German", "French", "Spanish"}) {
    loc->ApplyActiveLanguage(language);
    world->RunFrames(2);
    manager->PushMenu(menu->menuQuit.get());
    ASSERT_TRUE(WaitOpened(*world, menu->menuQuit.get()));
    ExpectLabelsFit(menu->menuQuit->gameObject(), language);
    // The dialog is closed and given 30 frames before the title's labels are measured and the next
    // language pushes it again.
    manager->PopMenu(menu->menuQuit.get());
    world->RunFrames(30);
    // Checked one by one, so each of these four must have at least one visible label of its own.
    for (const char* path : {"Canvas/TouchToPlay", "Canvas/SettingsButton",
                             "Canvas/MoreGamesButton", "Canvas/SoundButton"})
      ExpectLabelsFit(*world->Find(path), language);
  }
}

TEST_F(LocalizedMenu, PausePanelFitsInEveryLanguage) {
  ASSERT_TRUE(world->runtime().LoadScene("meadow_1"));
  auto* gm = world->runtime().FindObjectOfType<GameManagement>();
  ASSERT_TRUE(gm);
  // Waits until the level has reached the state in which it expects the player to aim before
  // pausing it.
  ASSERT_TRUE(world->RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  // The argument true includes inactive objects; the pause panel is hidden until the game is
  // paused.
  auto* pause = world->runtime().FindObjectOfType<PauseMenu>(true);
  ASSERT_TRUE(pause);
  // English comes last because the check after the loop expects the English label.
  for (const char* language : {"German", "French", "Spanish", "English"}) {
    loc->ApplyActiveLanguage(language);
    pause->Pause();
    ASSERT_TRUE(WaitOpened(*world, pause));
    ExpectLabelsFit(pause->gameObject(), language);
    pause->OpenSettings();
    ASSERT_TRUE(WaitOpened(*world, pause->menuSettings.get()));
    ExpectLabelsFit(pause->menuSettings->gameObject(), language);
    // Undone in reverse order: the settings lie on top of the pause panel, so they are popped
    // before Resume closes it. The frames after each step let one round finish before the next
    // Pause.
    pause->menuManager()->PopMenu(pause->menuSettings.get());
    world->RunFrames(30);
    pause->Resume();
    world->RunFrames(30);
  }
  // Read after Resume, so this looks at the text the panel keeps while it is closed.
  EXPECT_EQ(TextAt(*world, "PauseMenu/PauseCanvas/PausePanel/Box/ToMenu/Label"), "Back to menu");
}

}  // namespace
}  // namespace kickabout::test
