// The main menu on the real "Menu" scene with injected touches, mouse clicks, keys and
// controller buttons: title to course selection to a level, the continue-or-restart dialog,
// locked courses, the unlock celebration and back handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "MenuWorld.h"
#include "audio/GameEngineAudio.h"
#include "game/ball/Ball.h"
#include "game/course/ControlMethod.h"
#include "game/course/Course.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "game/progress/StorageManager.h"
#include "menu/main/MainMenu.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/Firework.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout::test {
namespace {

using State = MainMenu::MenuState;
using platform::GamepadButton;
using platform::Key;

/// One way of working the menu: how to open course selection from the title, how to start the
/// presented course, how to answer the dialog.
struct InputWay {
  // Becomes the last part of the test's name, so it has to be unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  std::function<void(MenuWorld&)> leaveTitle;
  std::function<void(MenuWorld&)> start;
  // The two answers press things inside the dialog, so the tests call them only after WaitOpened
  // has returned true.
  std::function<void(MenuWorld&)> answerContinue;
  std::function<void(MenuWorld&)> answerRestart;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing object
// is reported and gives a default point; a hidden one is reported too, but its centre is still
// returned, so the test goes on in both cases.
platform::Vector2 At(MenuWorld& w, const std::string& path) {
  platform::GameObject* go = w.Find(path);
  EXPECT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
  return go ? MenuWorld::CenterOf(*go) : platform::Vector2{};
}

// Unlike At, this does nothing and reports nothing when the object is missing or hidden, so a move
// past either end of the carousel can be tried without failing the test.
void TapIfShown(MenuWorld& w, const std::string& path) {
  platform::GameObject* go = w.Find(path);
  if (go && go->activeInHierarchy()) w.Tap(MenuWorld::CenterOf(*go));
}

// A point away from the buttons the tests press. A tap here leaves the title, while a tap on the
// title's sound button must not.
const platform::Vector2 kEmptySpot{640, 420};

// The columns follow the order of InputWay's fields. Return and A each serve three steps, so what
// they do depends on the state the menu is in; only starting again has its own key (R) and its own
// controller button (X).
const InputWay kWays[] = {
    {"touch", [](MenuWorld& w) { w.Tap(kEmptySpot); },
     [](MenuWorld& w) { w.Tap(At(w, "Canvas/Start")); },
     [](MenuWorld& w) { w.Tap(At(w, "Canvas/PanelPlaySaved/Box/Continue")); },
     [](MenuWorld& w) { w.Tap(At(w, "Canvas/PanelPlaySaved/Box/Restart")); }},
    {"mouse", [](MenuWorld& w) { w.Click(kEmptySpot); },
     [](MenuWorld& w) { w.Click(At(w, "Canvas/Start")); },
     [](MenuWorld& w) { w.Click(At(w, "Canvas/PanelPlaySaved/Box/Continue")); },
     [](MenuWorld& w) { w.Click(At(w, "Canvas/PanelPlaySaved/Box/Restart")); }},
    {"keys", [](MenuWorld& w) { w.Key(Key::Return); }, [](MenuWorld& w) { w.Key(Key::Return); },
     [](MenuWorld& w) { w.Key(Key::Return); }, [](MenuWorld& w) { w.Key(Key::R); }},
    {"controller", [](MenuWorld& w) { w.Pad(GamepadButton::A); },
     [](MenuWorld& w) { w.Pad(GamepadButton::A); }, [](MenuWorld& w) { w.Pad(GamepadButton::A); },
     [](MenuWorld& w) { w.Pad(GamepadButton::X); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; without
// it the parameter would be shown as raw bytes.
void PrintTo(const InputWay& way, std::ostream* os) { *os << way.name; }

/// Runs frames until the panel has finished opening (a person sees it before answering).
bool WaitOpened(MenuWorld& w, GameEngineMenu* panel) {
  // A null panel gives false before the lambda can read through it, and a panel that never
  // finishes opening gives false when the limit runs out.
  return panel &&
         w.RunUntil([&] { return panel->state == GameEngineMenu::MenuState::Opened; }, 3.0f);
}

class MainMenuByInput : public ::testing::TestWithParam<InputWay> {};

TEST_P(MainMenuByInput, TitleToCourseSelectionToTheFirstLevel) {
  // Declared before the world, so the folder outlives it. The other tests keep the same order.
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->state, State::Main);
  EXPECT_TRUE(world.Find("Canvas/TouchToPlay")->activeInHierarchy());
  EXPECT_FALSE(world.Find("Canvas/Start")->activeInHierarchy());

  GetParam().leaveTitle(world);
  // ASSERT, since starting a course from any other state would only produce misleading failures
  // further down.
  ASSERT_EQ(menu->state, State::CourseSelect);
  EXPECT_FALSE(world.Find("Canvas/TouchToPlay")->activeInHierarchy());
  EXPECT_EQ(menu->titleCourseName->text(), "Green Meadow");

  GetParam().start(world);
  // The folder is new, so no run is stored and the start goes straight to LoadLevel. The state
  // changes first and the scene follows, which is why the next line waits for it.
  EXPECT_EQ(menu->state, State::LoadLevel) << "no run in progress: no dialog";
  ASSERT_TRUE(world.WaitForScene("meadow_1"));
  EXPECT_EQ(GameProfile::Instance()->level, 1);
  EXPECT_EQ(GameProfile::Instance()->activeCourseDefinition->key, "meadow");
}

TEST_P(MainMenuByInput, ASavedRunOffersToContinueIt) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  auto course = GameProfile::Instance()->courseDefinitions.front();
  // Three finished levels are stored, so the run stands at level 4: the dialog names that level
  // and continuing loads meadow_4.
  StoreRunningLevels(*world.storage(), *course, 3, 2);

  GetParam().leaveTitle(world);
  GetParam().start(world);
  ASSERT_EQ(menu->state, State::DecideSaved);
  EXPECT_EQ(menu->panelPlaySaved->labelInfo->text(), "You are currently playing level 4");
  EXPECT_EQ(menu->panelPlaySaved->labelInfo2->text(), "in Green Meadow");
  EXPECT_FALSE(world.Find("Canvas/Start")->activeInHierarchy())
      << "the dialog replaces the start button";
  // The dialog state is entered before its panel has finished opening, so the answer has to wait
  // for the Opened state.
  ASSERT_TRUE(WaitOpened(world, menu->menuPlaySaved.get()));

  GetParam().answerContinue(world);
  ASSERT_TRUE(world.WaitForScene("meadow_4"));
  // Continuing must not touch the stored run: the running level is still 4 after the scene has
  // loaded.
  EXPECT_EQ(StorageManager::GetRunningLevel(*course), 4) << "the run is kept";
}

TEST_P(MainMenuByInput, StartingAgainClearsTheRunningResults) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  auto course = GameProfile::Instance()->courseDefinitions.front();
  StoreRunningLevels(*world.storage(), *course, 3, 2);
  menu->ShowMain();  // the star total as the menu shows it with that run
  world.RunFrames(1);

  GetParam().leaveTitle(world);
  const int before = StorageManager::LoadOverallStarsEx(*course);
  // Makes sure that there are stars to lose; otherwise the zeros checked after the restart would
  // prove nothing.
  ASSERT_GT(before, 0);
  GetParam().start(world);
  ASSERT_EQ(menu->state, State::DecideSaved);
  ASSERT_TRUE(WaitOpened(world, menu->menuPlaySaved.get()));

  GetParam().answerRestart(world);
  // -1 is the answer when the course has no run in progress.
  EXPECT_EQ(StorageManager::GetRunningLevel(*course), -1);
  // The total and its label are read before the wait for meadow_1, while the menu is still the
  // scene in use.
  EXPECT_EQ(menu->overallStars, 0) << "the star total drops with the cleared run";
  EXPECT_EQ(menu->panelOverallStars->labelStarCount->text(), ": 0");
  ASSERT_TRUE(world.WaitForScene("meadow_1"));
}

// The names in kWays are single words, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Ways, MainMenuByInput, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleScreen, TheSoundButtonSwitchesSoundAndStaysOnTheTitle) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  // The test counts on sound being on in a new folder; the first tap then switches it off and the
  // second one on again.
  ASSERT_TRUE(StorageManager::GetAudioEnabled());
  world.Tap(At(world, "Canvas/SoundButton"));
  EXPECT_EQ(menu->state, State::Main) << "a press on a title button is no touch to play";
  EXPECT_FALSE(StorageManager::GetAudioEnabled());
  EXPECT_EQ(menu->imageAudio->text(), "Sound: off");
  world.Tap(At(world, "Canvas/SoundButton"));
  EXPECT_TRUE(StorageManager::GetAudioEnabled());
  EXPECT_EQ(menu->imageAudio->text(), "Sound: on");
  EXPECT_EQ(menu->state, State::Main);
}

// ---- the carousel with a test catalog: the shipped course and a second one behind a lock

struct CarouselMove {
  // May contain a space, as "arrow buttons" does, because the instantiation below turns spaces
  // into underscores.
  const char* name;
  std::function<void(MenuWorld&)> next;
  std::function<void(MenuWorld&)> previous;
};

void PrintTo(const CarouselMove& move, std::ostream* os) { *os << move.name; }

const CarouselMove kMoves[] = {
    {"keys", [](MenuWorld& w) { w.Key(Key::RightArrow); },
     [](MenuWorld& w) { w.Key(Key::LeftArrow); }},
    {"controller", [](MenuWorld& w) { w.Pad(GamepadButton::DPadRight); },
     [](MenuWorld& w) { w.Pad(GamepadButton::DPadLeft); }},
    // An arrow shows only where a neighbour is; a hidden one cannot be pressed.
    {"arrow buttons", [](MenuWorld& w) { TapIfShown(w, "Canvas/Right"); },
     [](MenuWorld& w) { TapIfShown(w, "Canvas/Left"); }},
    {"swipe",
     [](MenuWorld& w) {
       // The finger goes left, from x 900 to x 500, to bring in the course on the right; the
       // reverse swipe brings back the previous one.
       w.Swipe({900, 400}, {500, 400});
     },
     [](MenuWorld& w) {
       w.Swipe({500, 400}, {900, 400});
     }},
};

/// The menu reloaded with the test catalog in the profile (the carousel lays out at start).
MainMenu* MenuWithSecondCourse(MenuWorld& world, int starsToUnlock,
                               std::shared_ptr<CourseDefinition>* second) {
  // The first load is there to fill the profile with the shipped catalog. Only then can the
  // catalog be cut down and extended, and the second load lays the carousel out from the result.
  // On success the pointer returned belongs to the second load; null means that one of the loads
  // failed.
  if (!world.LoadMenu()) return nullptr;
  UseFirstCourseOnly();
  *second = AddTestCourse("hills", starsToUnlock);
  return world.LoadMenu();
}

// Also true at once when no glide is running, so callers check the presented course afterwards to
// know that a move took place.
bool GlideDone(MenuWorld& w, MainMenu* menu) {
  return w.RunUntil([&] { return !menu->representationManager->IsSwitchingRepresentation(); },
                    2.0f);
}

class CourseCarousel : public ::testing::TestWithParam<CarouselMove> {};

TEST_P(CourseCarousel, MovesBetweenCoursesAndALockedOneCannotStart) {
  TempFolder dir;
  MenuWorld world(dir.path());
  std::shared_ptr<CourseDefinition> hills;
  // A new folder holds no stars, so a price of 30 keeps the second course locked for the whole
  // test.
  MainMenu* menu = MenuWithSecondCourse(world, 30, &hills);
  ASSERT_TRUE(menu);
  RepresentationManager& carousel = *menu->representationManager;
  ASSERT_EQ(carousel.coursePresentations.size(), 2u) << "one presentation per catalog course";
  // The title is left by key whichever move is tested, so the parameter affects nothing but the
  // carousel.
  world.Key(Key::Return);
  ASSERT_EQ(menu->state, State::CourseSelect);
  EXPECT_FALSE(world.Find("Canvas/Left")->activeInHierarchy())
      << "nothing left of the first course";

  // No wait for a glide here, since none may start; the presented course is checked straight away.
  GetParam().previous(world);
  EXPECT_EQ(menu->presentedCourse()->key, "meadow") << "the first course cannot move left";

  GetParam().next(world);
  ASSERT_TRUE(GlideDone(world, menu));
  ASSERT_EQ(menu->presentedCourse(), hills.get());
  CoursePresentation* p = carousel.presentedCourse.get();
  // Read after GlideDone, because the camera is still on its way while the carousel switches.
  const float x = carousel.cameraTransform->position().x;
  EXPECT_FLOAT_EQ(x, p->GetPresentationCameraPosition().x) << "the camera stands at the course";
  ASSERT_TRUE(p->levelSign && p->levelSign->gameObject().activeInHierarchy());
  EXPECT_EQ(p->levelSign->starsText(), "30");
  EXPECT_FALSE(p->levelSign->showsWelcome());
  // 30 stars are needed and none are earned, so 30 - 0 = 30 are still to go.
  EXPECT_EQ(menu->labelCourseInfo->text(), "Locked - 30 stars needed (30 to go)");
  EXPECT_EQ(world.Find("Canvas/Start/Label")->GetComponent<platform::Text>()->text(), "Locked");
  EXPECT_FALSE(world.Find("Canvas/Right")->activeInHierarchy())
      << "nothing right of the last course";

  GetParam().next(world);
  EXPECT_EQ(menu->presentedCourse(), hills.get()) << "the last course cannot move right";

  world.Tap(At(world, "Canvas/Start"));
  EXPECT_TRUE(p->levelSign->rotating) << "the sign spins for a locked course";
  EXPECT_EQ(menu->state, State::CourseSelect);
  // Gives a wrongly started load time to show itself, and the sign time to turn, before both are
  // checked.
  world.RunFrames(60);
  EXPECT_EQ(world.runtime().activeSceneName(), "Menu") << "a locked course never loads";
  EXPECT_FALSE(p->levelSign->showsWelcome()) << "the spin keeps the locked face";

  // Going back must also restore the button's label, from "Locked" to "Play".
  GetParam().previous(world);
  ASSERT_TRUE(GlideDone(world, menu));
  EXPECT_EQ(menu->presentedCourse()->key, "meadow");
  EXPECT_EQ(world.Find("Canvas/Start/Label")->GetComponent<platform::Text>()->text(), "Play");
}

INSTANTIATE_TEST_SUITE_P(Moves, CourseCarousel, ::testing::ValuesIn(kMoves), [](const auto& info) {
  // GoogleTest allows no spaces in test names, so "arrow buttons" becomes "arrow_buttons".
  std::string n = info.param.name;
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

TEST(CourseCarousel, ASecondMoveDuringAGlideIsRefused) {
  TempFolder dir;
  MenuWorld world(dir.path());
  std::shared_ptr<CourseDefinition> hills;
  // A price of 0 leaves the second and third courses open, so no lock plays a part in the refusals
  // below.
  MainMenu* menu = MenuWithSecondCourse(world, 0, &hills);
  ASSERT_TRUE(menu);
  AddTestCourse("peaks", 0);
  // The third course was added after the last layout, so the menu is loaded once more and the old
  // `menu` pointer is replaced.
  menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  RepresentationManager& carousel = *menu->representationManager;
  ASSERT_EQ(carousel.coursePresentations.size(), 3u);
  world.Key(Key::Return);
  // Called directly and not through input, because the return value tells whether a move was
  // accepted. No frame runs between the calls, so the first glide is still under way when the next
  // two are tried.
  EXPECT_TRUE(carousel.PresentNextCourse());
  EXPECT_FALSE(carousel.PresentNextCourse()) << "refused while gliding";
  EXPECT_FALSE(carousel.PresentCourse(carousel.coursePresentations[2]->courseDefinition.get()));
  ASSERT_TRUE(GlideDone(world, menu));
  // One accepted move from index 0 ends at index 1. Had a refused call been queued or carried out,
  // the third course would be presented.
  EXPECT_EQ(menu->presentedCourse(), hills.get()) << "the carousel never skips a course";
  // Presentations stand spaceBetweenPresentations apart between their border markers.
  for (size_t i = 1; i < carousel.coursePresentations.size(); ++i) {
    // Measures the gap from the right border of one course to the left border of the next, for the
    // pairs 0-1 and 1-2. The loop starts at 1 so that i - 1 stays in range.
    CoursePresentation& a = *carousel.coursePresentations[i - 1];
    CoursePresentation& b = *carousel.coursePresentations[i];
    EXPECT_NEAR(b.borderLeft->position().x - a.borderRight->position().x,
                carousel.spaceBetweenPresentations, 1e-4f);
  }
}

// ---- the unlock celebration

TEST(UnlockCelebration, PlaysOnceForTheCourseTheStarsOpenAndNeverAgainAfterARestart) {
  // Kept outside the inner block so that the saved stars outlive the first world and the second
  // one can read them.
  TempFolder dir;
  std::shared_ptr<CourseDefinition> hills;
  {
    MenuWorld world(dir.path());
    // The price matches what the run stored below earns: two levels at 3 stars each make 6, just
    // enough.
    MainMenu* menu = MenuWithSecondCourse(world, 6, &hills);
    ASSERT_TRUE(menu);
    auto meadow = GameProfile::Instance()->courseDefinitions.front();
    // Two levels at par: 3 stars each, enough for the second course.
    StoreRunningLevels(*world.storage(), *meadow, 2, 2);
    GameProfile* profile = GameProfile::Instance();
    // Storing the results must already have marked the second course for celebration, before the
    // menu is loaded again.
    ASSERT_EQ(profile->courseToVisuallyUnlockInMenu, hills);
    profile->lastPlayedCourse = meadow;
    profile->showCourseSelectionInMainMenu = true;  // as the level controller leaves it

    menu = world.LoadMenu();
    ASSERT_TRUE(menu);
    // Fetched from the newly loaded menu, since each load comes with its own presentations.
    CoursePresentation* p = menu->representationManager->GetCoursePresentation(hills.get());
    ASSERT_TRUE(p && p->levelSign && p->firework);
    EXPECT_EQ(p->levelSign->starsText(), "6")
        << "the locked face first, so that the spin can turn it";
    // The states are awaited one by one in their order: UnlockMoving while the carousel glides,
    // UnlockAnimation for the spin and the firework, then CourseSelect. The mark in the profile is
    // cleared as early as the first of them, so a later load finds nothing to celebrate.
    ASSERT_TRUE(world.RunUntil([&] { return menu->state == State::UnlockMoving; }, 1.0f));
    EXPECT_FALSE(profile->courseToVisuallyUnlockInMenu) << "the celebration is taken";
    ASSERT_TRUE(world.RunUntil([&] { return menu->state == State::UnlockAnimation; }, 2.0f));
    EXPECT_EQ(menu->presentedCourse(), hills.get()) << "the carousel glided to the new course";
    ASSERT_TRUE(world.RunUntil([&] { return menu->state == State::CourseSelect; }, 2.0f));
    EXPECT_TRUE(p->levelSign->showsWelcome());
    EXPECT_TRUE(p->firework->isActive());

    // Back from the next level: course selection, nothing celebrated.
    profile->lastPlayedCourse = hills;
    profile->showCourseSelectionInMainMenu = true;
    menu = world.LoadMenu();
    ASSERT_TRUE(menu);
    // Enough frames for a second celebration to begin if one were still pending; the state must
    // remain CourseSelect.
    world.RunFrames(60);
    EXPECT_EQ(menu->state, State::CourseSelect);
    EXPECT_EQ(menu->presentedCourse(), hills.get()) << "the last played course is shown";
    // The earlier pointer came from the previous load, so the presentation is looked up again.
    p = menu->representationManager->GetCoursePresentation(hills.get());
    EXPECT_FALSE(p->levelSign->gameObject().activeInHierarchy()) << "an open course shows no sign";
    EXPECT_FALSE(p->firework->isActive());
  }
  // A new world over the same folder: what it knows of the earlier run comes from the saved data.
  MenuWorld world(dir.path());  // the game started again
  MainMenu* menu = MenuWithSecondCourse(world, 6, &hills);
  ASSERT_TRUE(menu);
  // The course is added to the catalog anew and its stars are already there, yet this must not
  // count as a new unlock. It is simply open.
  EXPECT_FALSE(GameProfile::Instance()->courseToVisuallyUnlockInMenu);
  EXPECT_TRUE(hills->isUnlocked);
  world.Key(Key::Return);
  world.RunFrames(60);
  EXPECT_EQ(menu->state, State::CourseSelect);
  CoursePresentation* p = menu->representationManager->GetCoursePresentation(hills.get());
  EXPECT_FALSE(p->levelSign->gameObject().activeInHierarchy());
  EXPECT_FALSE(p->firework->isActive());
}

// ---- back from a level

TEST(ReturnFromALevel, TheLastLevelLandsOnCourseSelectionWithTheCoursesStars) {
  TempFolder dir;
  MenuWorld world(dir.path());
  ASSERT_TRUE(world.LoadMenu());
  UseFirstCourseOnly();  // no other course to celebrate on the way back
  GameProfile* profile = GameProfile::Instance();
  auto meadow = profile->courseDefinitions.front();
  for (int level = 1; level < Course::MAX_HOLES; ++level)  // levels 1-8 at par: 3 stars each
    world.storage()->SaveShots(*meadow, level, true, meadow->GetLevelPar(level), false);
  world.storage()->SaveToDisk();
  // The level is loaded directly and not from the menu, so the test fills in the profile fields
  // that describe the course being played.
  profile->activeCourseDefinition = meadow;
  profile->lastPlayedCourse = meadow;
  profile->level = Course::MAX_HOLES;

  ASSERT_TRUE(world.runtime().LoadScene("meadow_9"));
  GameManagement* gm = world.runtime().FindObjectOfType<GameManagement>();
  ASSERT_TRUE(gm);
  // The ball may be moved only once the level is waiting for the player's shot.
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }));
  // The first shot goes in (5 stars at par 4).
  gm->ball->transform().SetPosition(gm->goal->transform().position() +
                                    platform::Vector3{0.5f, 1.2f, 0});
  // Reached only if the ball goes in; the longer limit leaves room for it to drop and for the
  // level to finish.
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitBackToMenu; }, 20.0f));
  // Each button is held for one frame and then released. The result has to be acknowledged before
  // the button back to the menu is pressed, so the order matters.
  world.input().InjectCustomButton(GameManagement::kButtonFinalResult, true);
  world.RunFrames(1);
  world.input().InjectCustomButton(GameManagement::kButtonFinalResult, false);
  world.RunFrames(2);
  world.input().InjectCustomButton(GameManagement::kButtonToMenu, true);
  world.RunFrames(1);
  world.input().InjectCustomButton(GameManagement::kButtonToMenu, false);
  ASSERT_TRUE(world.WaitForScene("Menu"));
  world.RunFrames(2);

  MainMenu* menu = world.menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->state, State::CourseSelect);
  EXPECT_EQ(menu->presentedCourse(), meadow.get());
  // Levels 1 to 8 at par give 8 * 3 = 24, and the last level, done in one shot, adds 5: 29 in all.
  const int stars = 8 * 3 + 5;
  EXPECT_EQ(StorageManager::LoadOverallStarsEx(*meadow), stars)
      << "the run became the course's best";
  EXPECT_EQ(menu->panelOverallStars->labelStarCount->text(), ": " + std::to_string(stars));
  EXPECT_TRUE(menu->panelOverallStars->gameObject().activeInHierarchy());
  EXPECT_EQ(menu->labelCourseInfo->text(), "Stars: " + std::to_string(stars) + " / 45");
  EXPECT_TRUE(menu->labelCourseInfo->gameObject().activeInHierarchy());
  // The flag works once: had it stayed set, the next load of the menu would skip the title again.
  EXPECT_FALSE(profile->showCourseSelectionInMainMenu) << "taken by the menu";
}

// ---- settings

TEST(SettingsPanel, EverySwitchIsKeptAcrossARestart) {
  TempFolder dir;
  const std::string box = "Canvas/SettingsPanel/Box/";
  // Reads the text from the screen, so the test sees what a player sees. Neither the object nor
  // its Text is checked for null, so `name` has to be an existing row of the settings box.
  auto label = [&](MenuWorld& w, const std::string& name) {
    return w.Find(box + name + "/Label")->GetComponent<platform::Text>()->text();
  };
  {
    MenuWorld world(dir.path());
    MainMenu* menu = world.LoadMenu();
    ASSERT_TRUE(menu);
    // Full screen is static platform state that another test may have changed, so it is set to a
    // known start.
    platform::Screen::SetFullScreen(false);
    ASSERT_EQ(GameProfile::Instance()->controlMethod, ControlMethod::WYSIWYG);
    world.Tap(At(world, "Canvas/SettingsButton"));
    ASSERT_TRUE(WaitOpened(world, menu->menuSettings.get()));
    EXPECT_EQ(label(world, "Sound"), "Sound: on");
    EXPECT_EQ(label(world, "Controls"), "Controls: WYSIWYG");
    // Each switch is pressed once, so each label must show the opposite of its start value.
    for (const char* name : {"Sound", "Music", "Controls", "Fullscreen"})
      world.Tap(At(world, box + name));
    EXPECT_EQ(label(world, "Sound"), "Sound: off");
    EXPECT_EQ(label(world, "Music"), "Music: off");
    EXPECT_EQ(label(world, "Controls"), "Controls: Standard");
    EXPECT_EQ(label(world, "Fullscreen"), "Fullscreen: on");
    EXPECT_EQ(GameProfile::Instance()->controlMethod, ControlMethod::Standard);
    world.Tap(At(world, box + "Close"));
    EXPECT_FALSE(menu->menuManager->CurrentMenu);
  }  // the game quits
  // The static value would survive the end of the first world. Clearing it here means that the
  // true expected below has to come from the saved setting.
  platform::Screen::SetFullScreen(false);
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(StorageManager::GetAudioEnabled());
  ASSERT_TRUE(GameEngineAudio::Instance());
  // Music is kept apart from sound: its switch comes back as the mute flag of the audio engine.
  EXPECT_TRUE(GameEngineAudio::Instance()->muteMusic());
  EXPECT_EQ(GameProfile::Instance()->controlMethod, ControlMethod::Standard);
  EXPECT_TRUE(platform::Screen::fullScreen());
  EXPECT_EQ(menu->imageAudio->text(), "Sound: off");
}

// ---- back handling

struct BackWay {
  // Doubles as the test name, hence the underscore in "controller_b".
  const char* name;
  std::function<void(MenuWorld&)> back;
};

void PrintTo(const BackWay& way, std::ostream* os) { *os << way.name; }

const BackWay kBacks[] = {{"escape", [](MenuWorld& w) { w.Key(Key::Escape); }},
                          {"controller_b", [](MenuWorld& w) { w.Pad(GamepadButton::B); }}};

class BackHandling : public ::testing::TestWithParam<BackWay> {};

TEST_P(BackHandling, ClosesTheTopPanelAndAsksBeforeQuitting) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  GameEngineMenuManager& manager = *menu->menuManager;
  // One finished level is enough for a run in progress, so that starting the course opens the
  // dialog.
  StoreRunningLevels(*world.storage(), *GameProfile::Instance()->courseDefinitions.front(), 1, 2);

  // The continue dialog over course selection.
  world.Key(Key::Return);
  // The first Return leaves the title, and this second one starts the course and brings up the
  // dialog.
  world.Key(Key::Return);
  ASSERT_EQ(menu->state, State::DecideSaved);
  ASSERT_TRUE(WaitOpened(world, menu->menuPlaySaved.get()));
  // The same press that closes the dialog must not also leave course selection: each back takes
  // one step.
  GetParam().back(world);
  EXPECT_EQ(menu->state, State::CourseSelect);
  EXPECT_FALSE(manager.CurrentMenu) << "the dialog is closed";

  // Course selection back to the title.
  GetParam().back(world);
  EXPECT_EQ(menu->state, State::Main);

  // The settings panel over the title.
  world.Tap(At(world, "Canvas/SettingsButton"));
  EXPECT_EQ(menu->state, State::Main) << "a button on the title is not a touch to play";
  ASSERT_EQ(manager.CurrentMenu.get(), menu->menuSettings.get());
  ASSERT_TRUE(WaitOpened(world, menu->menuSettings.get()));
  GetParam().back(world);
  EXPECT_FALSE(manager.CurrentMenu);
  // CurrentMenu is already empty while the panel's object may still be active, so the test waits
  // for it to vanish before pressing back on a clear title.
  ASSERT_TRUE(world.RunUntil([&] { return !menu->menuSettings->gameObject().activeSelf(); }, 2.0f));

  // On the title: the question first, back again stays.
  GetParam().back(world);
  // Back on the title only opens the question; nothing has asked the runtime to quit yet.
  ASSERT_EQ(manager.CurrentMenu.get(), menu->menuQuit.get());
  EXPECT_FALSE(world.runtime().quitRequested());
  ASSERT_TRUE(WaitOpened(world, menu->menuQuit.get()));
  // With the question open, back counts as "no": the panel closes and the game goes on.
  GetParam().back(world);
  EXPECT_FALSE(manager.CurrentMenu);
  EXPECT_FALSE(world.runtime().quitRequested());
  EXPECT_EQ(menu->state, State::Main);

  // Asked again, and the answer "Quit" quits.
  GetParam().back(world);
  ASSERT_TRUE(WaitOpened(world, menu->menuQuit.get()));
  world.Tap(At(world, "Canvas/PanelQuit/Box/Yes"));
  // Only the "Yes" button sets the request, after three presses of back on the title that did not.
  EXPECT_TRUE(world.runtime().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Ways, BackHandling, ::testing::ValuesIn(kBacks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kickabout::test
