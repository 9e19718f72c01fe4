// More-games QA: not a test. Draws the more-games screen offscreen over the real "Menu" scene,
// pushed as the title's "More games" button shows it, and writes the docs pictures.
//
//   moregames_gallery_tool OUT_DIR [WIDTH HEIGHT]
//
// Pictures: OUT_DIR/moregames_<W>x<H>.png (first page), OUT_DIR/moregames_<W>x<H>_page2.png
// (after a flick to the next page) and OUT_DIR/moregames_<W>x<H>_safearea.png (with a simulated
// notch of 88 reference units at each side). Exit code 0 on success, 2 for bad arguments, 1 when a
// picture failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameTestSupport.h"
#include "MenuWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/moregames/GameEngineMoreGamesMenu.h"
#include "services/moregames/MoreGamesTypes.h"
#include "ui/layout/LayoutTypes.h"
#include "ui/menu/GameEngineMenuManager.h"
#include "ui/scroll/GameEngineSnapScrollView.h"

namespace {

bool Snap(const std::string& path) {
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (render && render->SaveScreenshot(path)) {
    std::printf("wrote %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "moregames_gallery_tool: could not write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: moregames_gallery_tool OUT_DIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  int width = 1280, height = 720;
  if (argc == 4 && !(kickabout::test::ParseIntArgument(argv[2], width, 16, 8192) &&
                     kickabout::test::ParseIntArgument(argv[3], height, 16, 8192))) {
    std::fprintf(
        stderr, "moregames_gallery_tool: WIDTH and HEIGHT must be whole numbers from 16 to 8192\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_MOREGAMES_CONTENT_DIR, 0);
  const std::string prefix =
      outDir + "/moregames_" + std::to_string(width) + "x" + std::to_string(height);

  kickabout::test::TempFolder dir;
  kickabout::test::MenuWorld world(dir.path());
  kickabout::RegisterMoreGamesTypes();
  kickabout::RegisterLayoutTypes();
  platform::RenderOptions options;
  options.mode = platform::RenderOptions::Mode::Offscreen;
  options.width = width;
  options.height = height;
  if (!platform::StartRendering(world.runtime(), options)) {
    std::fprintf(stderr, "moregames_gallery_tool: no GL surface\n");
    return 1;
  }
  if (!world.LoadMenu()) return 1;
  platform::GameObject* canvas = world.Find("Canvas");
  platform::GameObject* panel =
      canvas ? world.runtime().Instantiate("MoreGamesMenu", &canvas->transform()) : nullptr;
  auto* menu = panel ? panel->GetComponent<kickabout::GameEngineMoreGamesMenu>() : nullptr;
  auto* manager = world.runtime().FindObjectOfType<kickabout::GameEngineMenuManager>();
  if (!menu || !manager) {
    std::fprintf(stderr, "moregames_gallery_tool: no MoreGamesMenu template or menu manager\n");
    return 1;
  }
  manager->PushMenu(menu);
  if (!world.RunUntil([&] { return menu->state == kickabout::GameEngineMenu::MenuState::Opened; },
                      3.0f)) {
    std::fprintf(stderr, "moregames_gallery_tool: the screen did not open\n");
    return 1;
  }
  world.RunFrames(20);
  int failures = !Snap(prefix + ".png");
  // A flick along the list, as a player would: to the left on a wide screen (the last column
  // comes into view), upwards on a tall one (the next rows).
  const platform::Rect view =
      menu->scrollView->GetComponent<platform::RectTransform>()->worldRect();
  const platform::Vector2 c = view.center();
  if (width > height) {
    const float d = view.width * 0.25f;
    world.Swipe({c.x + d, c.y}, {c.x - d, c.y});
  } else {
    const float d = view.height * 0.25f;
    world.Swipe({c.x, c.y - d}, {c.x, c.y + d});
  }
  world.RunFrames(40);
  failures += !Snap(prefix + "_page2.png");
  // The same screen on a phone with a notch at each side (as --safe-area simulates it).
  setenv("KICKABOUT_SAFE_AREA", "left=88,right=88,top=0,bottom=0", 1);
  world.RunFrames(20);
  failures += !Snap(prefix + "_safearea.png");
  return failures == 0 ? 0 : 1;
}
