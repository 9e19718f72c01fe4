// The render demo scene loads cleanly and draws a varied picture. With KICKABOUT_DEMO_PNG set
// the picture is written there (how docs/render-demo.png is made).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <set>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

using namespace platform;

namespace {

class RenderDemoSceneTest : public rendertest::RenderFixture {};

TEST_F(RenderDemoSceneTest, RenderDemoLoadsAndDrawsManyColours) {
  // Captures from before rendering starts, so that errors from the start and from loading the
  // scene are both counted; the empty text matches any message.
  LogCapture log;
  RenderOptions o;
  o.mode = RenderOptions::Mode::Offscreen;
  o.width = 640;
  o.height = 360;
  if (const char* out = std::getenv("KICKABOUT_DEMO_PNG")) {
    o.width = 1280;
    o.height = 720;
    o.screenshotPath = out;
  }
  // A missing GL context is no failure: the scene, fog and particle checks run either way, and
  // only the pixel check is skipped.
  bool gl = StartRendering(*runtime_, o);
  ASSERT_TRUE(runtime_->LoadScene("RenderDemo"));
  EXPECT_EQ(log.Count("", LogLevel::Error), 0);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(FindObjectsOfType<MeshRenderer>().size(), 6u);
  EXPECT_TRUE(RenderSettings::fog());
  // Gives the particle system time to emit; right after loading there would be too few particles
  // to count.
  for (int i = 0; i < 120; ++i) runtime_->RunFrame();
  auto* sparks = FindObjectOfType<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_GT(sparks->particleCount(), 20);
  if (!gl) GTEST_SKIP() << "no GL context on this machine";
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(RenderSystem::Get()->ReadPixels(px, w, h));
  std::set<uint32_t> colours;
  // Pixels are four bytes each and alpha is ignored. Keeping the top four bits of each channel
  // makes a 12-bit key, for example (255, 128, 16) becomes 0xF81, so slight shading differences do
  // not count as new colours.
  for (size_t i = 0; i < px.size(); i += 4)
    colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
  EXPECT_GT(colours.size(), 40u);
}

}  // namespace

namespace {

class RenderStartTest : public rendertest::RenderFixture {};

TEST_F(RenderStartTest, AWindowThatCannotOpenFallsBackToTheNullBackend) {
  // The dummy video driver has no GL: asking it for a window must not crash.
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  LogCapture log;
  RenderOptions o;
  o.mode = RenderOptions::Mode::Window;
  o.width = 300;
  o.height = 200;
  bool gl = StartRendering(*runtime_, o);
  // Put back before the first check, so that no failing check can leave the dummy driver set for
  // later tests.
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(gl);
  RenderSystem* rs = RenderSystem::Get();
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->backend(), RenderSystem::Backend::Null);
  EXPECT_TRUE(log.Contains("falling back", LogLevel::Warning));
  // The requested size reaches Screen even though no window opened, so layout code still has a
  // size to work with.
  EXPECT_EQ(Screen::width(), 300);
  AddCamera();
  runtime_->RunFrame();  // drawing with the null backend is harmless
  EXPECT_EQ(rs->frameCount(), 1);
}

TEST_F(RenderStartTest, TheScreenshotPathIsWrittenAtShutdown) {
  std::string path = ::testing::TempDir() + "render_at_shutdown.png";
  // A picture left by an earlier run would make the existence check pass without anything being
  // written.
  std::remove(path.c_str());
  RenderOptions o;
  o.mode = RenderOptions::Mode::Offscreen;
  o.width = 64;
  o.height = 48;
  o.screenshotPath = path;
  if (!StartRendering(*runtime_, o)) GTEST_SKIP() << "no GL context on this machine";
  AddCamera();
  // The return value is the number of frames run. The picture is written in the shutdown that
  // follows them, so the file checks must come after this call.
  EXPECT_EQ(runtime_->Run(3), 3);  // runs, then shuts down
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // An unset variable is kept as nullopt, apart from one set to an empty string, so that it can
    // be unset again.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    // Newest first: if a name was set twice, the oldest saved value is restored last and wins.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class RenderAutoTest : public rendertest::RenderFixture {};

TEST_F(RenderAutoTest, AutoWithAnUnreachableDisplayDrawsOffscreen) {
  // Declared first so that its destructor restores the variables on each way out, the early
  // returns of ASSERT and GTEST_SKIP included.
  EnvGuard env;
  env.Set("DISPLAY", ":97");  // nothing listens there
  // Cleared as well, or a machine with a Wayland session or a forced driver could still open a
  // window.
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", nullptr);
  RenderOptions o;
  o.mode = RenderOptions::Mode::Auto;
  o.width = 64;
  o.height = 48;
  bool gl = StartRendering(*runtime_, o);
  RenderSystem* rs = RenderSystem::Get();
  ASSERT_NE(rs, nullptr);
  if (!gl) GTEST_SKIP() << "no GL context on this machine";
  EXPECT_EQ(rs->backend(), RenderSystem::Backend::Offscreen);
}

}  // namespace
