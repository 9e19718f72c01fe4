// The render demo scene loads cleanly and draws a varied picture. With KICKABOUT_DEMO_PNG set
// the picture is written there (how docs/render-demo.png is made).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

using namespace platform;

namespace {

class RenderDemoSceneTest : public rendertest::RenderFixture {};

TEST_F(RenderDemoSceneTest, RenderDemoLoadsAndDrawsManyColours) {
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
  bool gl = StartRendering(*runtime_, o);
  ASSERT_TRUE(runtime_->LoadScene("RenderDemo"));
  EXPECT_EQ(log.Count("", LogLevel::Error), 0);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(FindObjectsOfType<MeshRenderer>().size(), 6u);
  EXPECT_TRUE(RenderSettings::fog());
  for (int i = 0; i < 120; ++i) runtime_->RunFrame();
  auto* sparks = FindObjectOfType<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_GT(sparks->particleCount(), 20);
  if (!gl) GTEST_SKIP() << "no GL context on this machine";
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(RenderSystem::Get()->ReadPixels(px, w, h));
  std::set<uint32_t> colours;
  for (size_t i = 0; i < px.size(); i += 4)
    colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
  EXPECT_GT(colours.size(), 40u);
}

}  // namespace
