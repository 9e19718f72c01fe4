// The shipped game's first level through the real services: one full-screen pass per frame
// offscreen, and a headless run that lays its texts out without baking a glyph.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameTestSupport.h"
#include "game/flow/GameManagement.h"
#include "platform/render/FrameTimings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"

using namespace platform;

namespace {

TEST(GameFrameTest, LevelFramesClearOnceAndCopyNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  kickabout::test::GameWorld world;
  RenderOptions o;
  o.mode = RenderOptions::Mode::Offscreen;
  o.width = 640;
  o.height = 360;
  o.frameTimings = true;
  if (!StartRendering(world.runtime(), o)) GTEST_SKIP() << "no GL context";
  ASSERT_NE(world.LoadLevel("meadow_1"), nullptr);
  world.RunFrames(10);
  const FrameTimings* ft = RenderSystem::Get()->lastFrameTimings();
  ASSERT_NE(ft, nullptr);
  EXPECT_EQ(ft->fullScreenPasses, 1);
  EXPECT_GT(ft->drawCalls, 0);
  // The HUD's title is drawn: the frame's top centre is not all sky.
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(RenderSystem::Get()->ReadPixels(px, w, h));
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  const uint8_t* sky = at(w / 2, h / 2);
  int differing = 0;
  for (int x = w / 3; x < 2 * w / 3; ++x)
    for (int y = h - h / 8; y < h - 4; ++y)
      if (std::abs(at(x, y)[0] - sky[0]) > 40) ++differing;
  EXPECT_GT(differing, 0) << "no title text at the top of the level frame";
}

TEST(GameFrameTest, HeadlessLevelBakesNoGlyphs) {
  kickabout::test::GameWorld world;
  std::shared_ptr<UiFont> regular = UiFont::Get("", false), bold = UiFont::Get("", true);
  ASSERT_NE(regular, nullptr);
  int before = regular->bakedGlyphCount() + bold->bakedGlyphCount();
  ASSERT_NE(world.LoadLevel("meadow_1"), nullptr);
  world.RunFrames(20);
  int texts = 0;
  for (Text* t : world.runtime().FindObjectsOfType<Text>()) {
    if (t->text().empty() || !t->isActiveAndEnabled()) continue;
    ++texts;
    EXPECT_EQ(t->mainTexture(), nullptr);
  }
  EXPECT_GT(texts, 0) << "meadow_1 shows no text";
  EXPECT_EQ(regular->bakedGlyphCount() + bold->bakedGlyphCount(), before);
}

}  // namespace
