// Texture text round trips, the shrinking retry, scaling and curve copies.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "util/GameEngineMisc.h"
#include "util/GameEngineTextureScale.h"

using namespace kickabout;
using namespace platform;

namespace {

// The start value is fixed, so the same size gives the same pixels on every run. Because the noise
// barely compresses, the text length follows the pixel count, which the retry test relies on.
std::shared_ptr<Texture> Noise(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  uint32_t s = 1;
  for (auto& b : px) b = static_cast<uint8_t>((s = s * 1664525u + 1013904223u) >> 24);  // hard to compress
  return Texture::FromPixels(w, h, px.data());
}

TEST(TextureToolsTest, TextRoundTripKeepsPixelsAndOrientation) {
  std::vector<uint8_t> px(2 * 2 * 4, 0);
  px[0] = 255;           // bottom-left red
  // Byte 14 is the blue channel of the last pixel. Pixels run from the bottom-left to the
  // top-right, so a flipped or mirrored image would move one of the two colours.
  px[2 * 2 * 4 - 2] = 255;  // top-right blue
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto t = Texture::FromPixels(2, 2, px.data());
  std::string text = GameEngineMisc::TextureToString(t);
  ASSERT_FALSE(text.empty());
  auto back = GameEngineMisc::StringToTexture(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels(), px);
  EXPECT_EQ(GameEngineMisc::StringToTexture(""), nullptr);
  EXPECT_EQ(GameEngineMisc::StringToTexture("not an image!"), nullptr);
  EXPECT_EQ(GameEngineMisc::TextureToString(nullptr), "");
}

TEST(TextureToolsTest, TooLongTextIsRetriedSmaller) {
  auto t = Noise(40, 40);
  // The limit below is a share of this length, so it adapts if the encoder produces shorter or
  // longer text.
  const size_t full = GameEngineMisc::TextureToString(t).size();
  LogCapture log;
  // Room for a 0.9 scale (0.81 of the pixels) but not the full image.
  std::string text = GameEngineMisc::TextureToString(t, false, static_cast<int>(full * 0.9));
  ASSERT_FALSE(text.empty());
  // 40 * 0.9 = 36, so the first smaller size was already accepted.
  EXPECT_EQ(GameEngineMisc::StringToTexture(text)->width(), 36);
  EXPECT_TRUE(log.Contains("scaled down by 0.9"));
  EXPECT_EQ(GameEngineMisc::TextureToString(t, false, 10), "");  // even 0.1 does not fit
}

TEST(TextureToolsTest, BilinearAndPointScaling) {
  std::vector<uint8_t> px = {0, 0, 0, 255, 200, 100, 50, 255};  // 2x1: black, then a colour
  auto t = Texture::FromPixels(2, 1, px.data());
  auto b = t;
  GameEngineTextureScale::Bilinear(b, 3, 1);
  ASSERT_EQ(b->width(), 3);
  EXPECT_EQ(b->pixels()[4], 100);  // the middle is halfway
  EXPECT_EQ(b->pixels()[8], 200);
  auto p = t;
  // Point starts from t again, so this counts on Bilinear having put a new texture into b and left
  // the shared one as it was. Going from 2 to 4 wide repeats each source pixel twice, so byte 8,
  // the third pixel, is the coloured one.
  GameEngineTextureScale::Point(p, 4, 2);
  EXPECT_EQ(p->pixels()[4], 0);
  EXPECT_EQ(p->pixels()[8], 200);
  EXPECT_EQ(p->height(), 2);
}

TEST(TextureToolsTest, FilesInTheDataFolder) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kb-tex-" + std::to_string(::getpid()));
  Runtime rt(RuntimeOptions{.dataDir = dir.string()});
  auto t = Noise(4, 3);
  GameEngineMisc::SaveTextureToFile(t, "cached.png");
  auto back = GameEngineMisc::LoadTextureFromFile("cached.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels(), t->pixels());
  GameEngineMisc::RemoveTexture("cached.png");
  EXPECT_EQ(GameEngineMisc::LoadTextureFromFile("cached.png"), nullptr);
  // A name that leads out of the data folder gives no texture.
  EXPECT_EQ(GameEngineMisc::LoadTextureFromFile("../escape.png"), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(TextureToolsTest, CurveKeysRoundTrip) {
  // In each key the second number is the value and the fourth the outgoing tangent, as the checks
  // below read them back.
  AnimationCurve curve({{0, 1, 0, 2}, {1, 3, 2, 0}}, CurveInterpolation::Hermite);
  auto keys = GameEngineMisc::AnimationCurveToKeyFrames(&curve);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FLOAT_EQ(keys[1].value, 3);
  EXPECT_FLOAT_EQ(keys[0].outTangent, 2);
  auto back = GameEngineMisc::KeyFramesToAnimationCurve(keys);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->Evaluate(0.5f), curve.Evaluate(0.5f));
  EXPECT_TRUE(GameEngineMisc::AnimationCurveToKeyFrames(nullptr).empty());
  EXPECT_EQ(GameEngineMisc::KeyFramesToAnimationCurve({}), nullptr);
}

}  // namespace
