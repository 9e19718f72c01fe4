// Newsfeed QA: not a test. Starts the shipped services in the menu scene offscreen, serves the
// sample feed of services/newsfeed/tools/make_sample_feed.py from a loopback server and writes
// the docs pictures of the open panel (close button faded in) in landscape and portrait.
//
//   newsfeed_gallery_tool OUT_DIR
//
// Exit code 0 on success, 2 for bad arguments, 1 when a picture failed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "NewsfeedTestSupport.h"
#include "config/ConfigTestSupport.h"
#include "framework/core/GameEngine.h"
#include "net/NetTestSupport.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "services/newsfeed/GameEngineNewsfeedMenu.h"

namespace {

using namespace kickabout;
using namespace kickabout::test;

// Takes one picture at the given size, with a server, services and runtime of its own, so the
// landscape and portrait runs share nothing but the sample images.
bool Picture(const std::string& samples, const std::string& path, int width, int height) {
  NewsfeedServer server;
  std::string land, port;
  if (!platform::ReadFile(samples + "/newsfeed_landscape.png", land) ||
      !platform::ReadFile(samples + "/newsfeed_portrait.png", port))
    return false;
  // Files must be handed over before Start, which sets up one route for each file known by then.
  // These two replace the plain coloured images that the server begins with.
  server.Serve("/land.png", land);
  server.Serve("/port.png", port);
  NewsfeedSpec spec;
  spec.feeds[0].name = "SpaceKick";
  spec.feeds[0].portraitPath = "/port.png";
  spec.extra = "<key>CloseButtonPosition</key><string>Right</string>";
  if (!server.Start(spec)) return false;

  const std::string dir = MakeConfigTestDir();
  bool ok = false;
  {
    // The inner block ends the world, and with it the services, before the directory they were
    // given is removed.
    ConfigWorld world(dir);
    platform::RenderOptions options;
    options.mode = platform::RenderOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    // A failure here is only printed. The picture then counts as failed further down if there is
    // no render system or the screenshot cannot be saved.
    if (!platform::StartRendering(world.runtime(), options)) std::fprintf(stderr, "newsfeed_gallery_tool: no GL surface\n");
    Screen::SetSize(width, height);
    world.StartServices(server.ConfigUrl());
    if (world.runtime().LoadScene("Menu") &&
        PumpUntil(world.runtime(), [] {
          GameEngineNewsfeed* n = GameEngineNewsfeed::Instance();
          // Both images must have finished downloading, so the panel is not photographed half
          // loaded.
          return n && !n->feeds.empty() && !n->imageIsDownloadingLandscape && !n->imageIsDownloadingPortrait;
        })) {
      GameEngine::Instance()->SetLocation("Menu");
      for (int i = 0; i < 170; ++i) world.runtime().RunFrame();  // past the delay and the fade
      platform::RenderSystem* render = platform::RenderSystem::Get();
      // Without an open panel no screenshot is written, and the result stays false.
      ok = GameEngineNewsfeed::Instance()->IsShowing() && render && render->SaveScreenshot(path);
    }
  }
  std::filesystem::remove_all(dir);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: newsfeed_gallery_tool OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  // The last argument 0 keeps a value that is already set in the environment, so a caller can
  // choose other drivers or content.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_SOURCE_CONTENT_DIR, 0);
  const std::string samples = MakeConfigTestDir();
  const std::string tool = std::string(KICKABOUT_SOURCE_CONTENT_DIR) + "/../services/newsfeed/tools/make_sample_feed.py";
  // The script must finish before the first picture, which reads the two images it writes. Its
  // normal output is dropped, while errors still appear.
  if (std::system(("python3 '" + tool + "' '" + samples + "' >/dev/null").c_str()) != 0) return 1;
  int failures = 0;
  // The second picture is attempted even if the first one failed; either failure makes the exit
  // code 1.
  if (!Picture(samples, out + "/newsfeed_1280x720.png", 1280, 720)) ++failures;
  if (!Picture(samples, out + "/newsfeed_720x1280.png", 720, 1280)) ++failures;
  std::filesystem::remove_all(samples);
  return failures == 0 ? 0 : 1;
}
