// The title screen's and course selection's corner and side elements on the real "Menu" scene
// with a simulated notch and home bar (KICKABOUT_SAFE_AREA, as --safe-area sets it), on three
// screen shapes: every one lies inside the safe area, moved sideways only, still works when
// tapped at its new place, and goes back when the notch is gone.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "menu/main/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace kickabout::test {
namespace {

using State = MainMenu::MenuState;
using platform::Rect;

constexpr const char* kNotch = "left=44,right=44,top=0,bottom=21";
// The safe area that notch leaves, in the 1136 x 640 reference space.
constexpr float kLeft = 44, kRight = 1136 - 44, kBottom = 21, kTop = 640;

const std::vector<std::string> kTitleEdges = {"Canvas/SoundButton", "Canvas/SettingsButton",
                                              "Canvas/MoreGamesButton"};
const std::vector<std::string> kCourseEdges = {"Canvas/Back", "Canvas/Left", "Canvas/Right",
                                               "Canvas/Stars"};

struct Shape {
  const char* name;
  int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
const Shape kShapes[] = {{"16:9 1280x720", 1280, 720},
                         {"4:3 1024x768", 1024, 768},
                         {"19.5:9 phone 2340x1080", 2340, 1080}};

/// The menu on a screen of one shape, with or without the notch.
class NotchedMenu {
 public:
  NotchedMenu(const Shape& shape, bool notch) {
    if (notch)
      setenv(GameEngineSafeArea::kEnvironmentVariable, kNotch, 1);
    else
      unsetenv(GameEngineSafeArea::kEnvironmentVariable);
    platform::Screen::SetSize(shape.width, shape.height);
    menu = world.LoadMenu();
    if (menu) world.RunFrames(3);
  }
  ~NotchedMenu() {
    unsetenv(GameEngineSafeArea::kEnvironmentVariable);
    platform::Screen::SetSize(1280, 720);
  }
  /// Where the shown ones of `paths` are on the screen, in reference units.
  std::map<std::string, Rect> Where(const std::vector<std::string>& paths) {
    std::map<std::string, Rect> out;
    for (const std::string& path : paths) {
      platform::GameObject* go = world.Find(path);
      if (!go || !go->activeInHierarchy()) continue;
      out[path] = GameEngineSafeArea::ElementRect(*go->GetComponent<platform::RectTransform>());
    }
    return out;
  }
  void ToCourses() {
    world.Key(platform::Key::Return);
    world.RunFrames(3);
  }

  TempFolder dir;
  MenuWorld world{dir.path()};
  MainMenu* menu = nullptr;
};

void ExpectInsideTheNotchedArea(const std::map<std::string, Rect>& where) {
  for (const auto& [path, r] : where) {
    EXPECT_GE(r.xMin(), kLeft - 0.5f) << path << " reaches into the notch on the left";
    EXPECT_LE(r.xMax(), kRight + 0.5f) << path << " reaches into the notch on the right";
    EXPECT_GE(r.yMin(), kBottom - 0.5f) << path << " reaches into the home bar";
    EXPECT_LE(r.yMax(), kTop + 0.5f) << path;
  }
}

// Against the same element without the notch: the same height and width, moved only sideways,
// and only as far as the notch needs (an element that was clear stays where it was).
void ExpectMovedSidewaysOnly(const std::map<std::string, Rect>& plain,
                             const std::map<std::string, Rect>& notched) {
  ASSERT_EQ(plain.size(), notched.size()) << "the same elements are shown";
  for (const auto& [path, p] : plain) {
    const Rect n = notched.at(path);
    EXPECT_NEAR(n.y, p.y, 0.01f) << path;
    EXPECT_NEAR(n.width, p.width, 0.01f) << path << " keeps its size";
    EXPECT_NEAR(n.height, p.height, 0.01f) << path << " keeps its size";
    float need = 0;
    if (p.xMin() < kLeft) need = kLeft - p.xMin();
    if (p.xMax() > kRight) need = kRight - p.xMax();
    EXPECT_NEAR(n.x - p.x, need, 0.6f) << path << " moves just out of the notch";
  }
}

class SafeAreaMenu : public ::testing::TestWithParam<Shape> {};

TEST_P(SafeAreaMenu, EdgeButtonsKeepClearOfTheNotch) {
  std::map<std::string, Rect> plainTitle, plainCourses;
  {
    NotchedMenu plain(GetParam(), false);
    ASSERT_TRUE(plain.menu);
    plainTitle = plain.Where(kTitleEdges);
    plain.ToCourses();
    ASSERT_EQ(plain.menu->state, State::CourseSelect);
    plainCourses = plain.Where(kCourseEdges);
  }
  ASSERT_EQ(plainTitle.size(), kTitleEdges.size()) << "every title corner button is shown";
  ASSERT_TRUE(plainCourses.count("Canvas/Back") && plainCourses.count("Canvas/Stars"));

  NotchedMenu notched(GetParam(), true);
  ASSERT_TRUE(notched.menu);
  const auto title = notched.Where(kTitleEdges);
  ExpectInsideTheNotchedArea(title);
  ExpectMovedSidewaysOnly(plainTitle, title);
  notched.ToCourses();
  ASSERT_EQ(notched.menu->state, State::CourseSelect);
  const auto courses = notched.Where(kCourseEdges);
  ExpectInsideTheNotchedArea(courses);
  ExpectMovedSidewaysOnly(plainCourses, courses);

  // The notch goes away while the menu is shown (the device turned, a simulated notch
  // cleared): the elements go back to where they were.
  unsetenv(GameEngineSafeArea::kEnvironmentVariable);
  notched.world.RunFrames(3);
  const auto back = notched.Where(kCourseEdges);
  for (const auto& [path, p] : plainCourses) EXPECT_NEAR(back.at(path).x, p.x, 0.6f) << path;
}

TEST_P(SafeAreaMenu, AMovedButtonStillWorksWhereItIsShown) {
  NotchedMenu notched(GetParam(), true);
  ASSERT_TRUE(notched.menu);
  platform::GameObject* settings = notched.world.Find("Canvas/SettingsButton");
  ASSERT_TRUE(settings);
  notched.world.Tap(MenuWorld::CenterOf(*settings));
  GameEngineMenu* panel = notched.menu->menuSettings.get();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(notched.world.RunUntil(
      [&] { return panel->state == GameEngineMenu::MenuState::Opened; }, 3.0f))
      << "the settings open from a tap on the moved button";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SafeAreaMenu, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.name))
    n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
}  // namespace kickabout::test
