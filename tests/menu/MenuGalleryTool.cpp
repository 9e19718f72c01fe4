// Menu QA: not a test. Draws the main menu offscreen on the real "Menu" scene and writes the
// pictures of the docs gallery.
//
//   menu_gallery_tool OUT_DIR [WIDTH HEIGHT]
//
// Pictures: OUT_DIR/menu_<W>x<H>_{title,courses,locked,continue,settings}.png. "locked" shows a
// test catalog: the first course and a copy of it that needs 30 stars, presented. Also
// {title,settings}_de.png (the texts in German) and courses_controller.png (course selection
// driven by a controller: the focus frame on the Play button after a walk up and back down),
// and {title,courses}_safearea.png: a simulated notch and home bar
// (KICKABOUT_SAFE_AREA=left=44,right=44,top=0,bottom=21), its unsafe margins shaded red, the
// corner and side buttons moved clear of them.
// Exit code 0 on success, 2 for bad arguments, 1 when a picture failed.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "GameTestSupport.h"
#include "MenuWorld.h"
#include "game/course/GameProfile.h"
#include "game/progress/StorageManager.h"
#include "menu/main/MainMenu.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace {

using kickabout::MainMenu;
using kickabout::test::MenuWorld;

bool Snap(const std::string& path) {
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (render && render->SaveScreenshot(path)) {
    std::printf("wrote %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "menu_gallery_tool: could not write %s\n", path.c_str());
  return false;
}

bool WaitOpened(MenuWorld& w, kickabout::GameEngineMenu* panel) {
  return panel &&
         w.RunUntil([&] { return panel->state == kickabout::GameEngineMenu::MenuState::Opened; },
                    3.0f);
}

constexpr const char* kNotch = "left=44,right=44,top=0,bottom=21";

// Shades the margins the simulated notch leaves unsafe, on top of the menu canvas, so the
// picture shows what the buttons keep clear of.
void ShadeUnsafeMargins(MenuWorld& w) {
  platform::GameObject* canvas = w.Find("Canvas");
  if (!canvas) return;
  const kickabout::SafeAreaInsets in = kickabout::GameEngineSafeArea::SimulatedInsets();
  struct Bar {
    const char* name;
    platform::Vector2 anchorMin, anchorMax, pivot;
    int axis;
    float inset;
  } bars[] = {{"UnsafeLeft", {0, 0}, {0, 1}, {0, 0.5f}, 0, in.left},
              {"UnsafeRight", {1, 0}, {1, 1}, {1, 0.5f}, 0, in.right},
              {"UnsafeBottom", {0, 0}, {1, 0}, {0.5f, 0}, 1, in.bottom},
              {"UnsafeTop", {0, 1}, {1, 1}, {0.5f, 1}, 1, in.top}};
  for (const Bar& b : bars) {
    if (b.inset <= 0) continue;
    platform::GameObject& go = w.runtime().CreateGameObject(b.name, &canvas->transform());
    auto* rt = go.AddComponent<platform::RectTransform>();
    rt->SetAnchors(b.anchorMin, b.anchorMax);
    rt->SetPivot(b.pivot);
    rt->SetAnchoredPosition({0, 0});
    const float size = b.inset * kickabout::GameEngineSafeArea::ReferenceToLocal(*rt, b.axis);
    rt->SetSizeDelta(b.axis == 0 ? platform::Vector2{size, 0} : platform::Vector2{0, size});
    auto* image = go.AddComponent<platform::Image>();
    image->color = platform::Color{0.9f, 0.1f, 0.2f, 0.45f};
    image->raycastTarget = false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: menu_gallery_tool OUT_DIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  int width = 1280, height = 720;
  if (argc == 4 && !(kickabout::test::ParseIntArgument(argv[2], width, 16, 8192) &&
                     kickabout::test::ParseIntArgument(argv[3], height, 16, 8192))) {
    std::fprintf(stderr,
                 "menu_gallery_tool: WIDTH and HEIGHT must be whole numbers from 16 to 8192\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_MENU_CONTENT_DIR, 0);
  const std::string prefix =
      outDir + "/menu_" + std::to_string(width) + "x" + std::to_string(height) + "_";

  // One fresh game per picture: every picture starts from the title like a player would.
  auto picture = [&](const std::string& name,
                     const std::function<bool(MenuWorld&, MainMenu&)>& steps) {
    kickabout::test::TempFolder dir;
    MenuWorld world(dir.path());
    platform::RenderOptions options;
    options.mode = platform::RenderOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    if (!platform::StartRendering(world.runtime(), options)) {
      std::fprintf(stderr, "menu_gallery_tool: no GL surface\n");
      return false;
    }
    MainMenu* menu = world.LoadMenu();
    if (!menu || !steps(world, *menu)) {
      std::fprintf(stderr, "menu_gallery_tool: the menu did not reach the state for '%s'\n",
                   name.c_str());
      return false;
    }
    world.RunFrames(20);
    return Snap(prefix + name + ".png");
  };

  int failures = 0;
  failures += !picture(
      "title", [](MenuWorld&, MainMenu& m) { return m.state == MainMenu::MenuState::Main; });
  failures += !picture("courses", [](MenuWorld& w, MainMenu& m) {
    w.Key(platform::Key::Return);
    return m.state == MainMenu::MenuState::CourseSelect;
  });
  failures += !picture("locked", [](MenuWorld& w, MainMenu&) {
    kickabout::test::UseFirstCourseOnly();
    kickabout::test::AddTestCourse("hills", 30);
    MainMenu* m = w.LoadMenu();  // the carousel lays out the new catalog
    if (!m) return false;
    w.Key(platform::Key::Return);
    w.Key(platform::Key::RightArrow);
    return w.RunUntil([&] { return !m->representationManager->IsSwitchingRepresentation(); },
                      2.0f) &&
           m->representationManager->IsPresentingLastCourse();
  });
  failures += !picture("continue", [](MenuWorld& w, MainMenu& m) {
    auto course = kickabout::GameProfile::Instance()->courseDefinitions.front();
    kickabout::test::StoreRunningLevels(*w.storage(), *course, 3, 2);
    m.ShowMain();
    w.Key(platform::Key::Return);
    w.Key(platform::Key::Return);
    return m.state == MainMenu::MenuState::DecideSaved && WaitOpened(w, m.menuPlaySaved.get());
  });
  failures += !picture("settings", [](MenuWorld& w, MainMenu& m) {
    w.Tap(MenuWorld::CenterOf(*m.buttonSettings));
    return WaitOpened(w, m.menuSettings.get());
  });
  auto german = [] {
    if (auto* l = kickabout::GameEngineLocalization::Instance()) l->ApplyActiveLanguage("German");
  };
  failures += !picture("title_de", [&](MenuWorld& w, MainMenu& m) {
    german();
    w.RunFrames(2);
    return m.state == MainMenu::MenuState::Main;
  });
  failures += !picture("settings_de", [&](MenuWorld& w, MainMenu& m) {
    german();
    w.Tap(MenuWorld::CenterOf(*m.buttonSettings));
    return WaitOpened(w, m.menuSettings.get());
  });
  failures += !picture("courses_controller", [](MenuWorld& w, MainMenu& m) {
    w.Pad(platform::GamepadButton::A);  // the title's focused "Touch to play"
    w.RunFrames(2);
    w.Pad(platform::GamepadButton::DPadUp);
    w.Pad(platform::GamepadButton::DPadDown);
    return m.state == MainMenu::MenuState::CourseSelect;
  });
  // With the notch: set before the scene loads, as --safe-area does; cleared after each.
  auto notched = [&](const std::string& name,
                     const std::function<bool(MenuWorld&, MainMenu&)>& steps) {
    setenv(kickabout::GameEngineSafeArea::kEnvironmentVariable, kNotch, 1);
    const bool ok = picture(name, [&](MenuWorld& w, MainMenu& m) {
      if (!steps(w, m)) return false;
      ShadeUnsafeMargins(w);
      return true;
    });
    unsetenv(kickabout::GameEngineSafeArea::kEnvironmentVariable);
    return ok;
  };
  failures += !notched("title_safearea", [](MenuWorld&, MainMenu& m) {
    return m.state == MainMenu::MenuState::Main;
  });
  failures += !notched("courses_safearea", [](MenuWorld& w, MainMenu& m) {
    w.Key(platform::Key::Return);
    return m.state == MainMenu::MenuState::CourseSelect;
  });
  return failures == 0 ? 0 : 1;
}
