// The game's clips as the synthesiser renders them from content/assets/sounds: every clip of the
// sound bank and the service is there, none clips, none is silent, none carries a DC offset, the
// effects sit in one loudness band, the music loops without a click, and the audio system
// renders what it loads in the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/core/Resources.h"

namespace audiotest {
namespace {

struct Level {
  double peak = 0, rms = 0, dc = 0;
};

Level Measure(const AudioClip& c) {
  Level l;
  double sum = 0, sq = 0;
  for (float v : c.data()) {
    l.peak = std::max(l.peak, static_cast<double>(std::abs(v)));
    sum += v;
    sq += static_cast<double>(v) * v;
  }
  const auto n = static_cast<double>(c.data().size());
  l.dc = sum / n;
  l.rms = std::sqrt(sq / n);
  return l;
}

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// Every recipe the game ships.
std::vector<std::string> Recipes() {
  std::vector<std::string> names;
  const std::filesystem::path dir = std::filesystem::path(Resources::contentRoot()) / "assets" / "sounds";
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ClipTest : public AudioTest {};

TEST_F(ClipTest, EveryRecipeRendersBelowFullScaleAudibleAndWithoutDcOffset) {
  const std::vector<std::string> names = Recipes();
  ASSERT_GE(names.size(), 22u);  // the 20 effects, the click, the air rush and the music
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const AudioClipPtr clip = AudioClip::LoadUncached(name);
    ASSERT_NE(clip, nullptr);
    const Level l = Measure(*clip);
    EXPECT_LT(l.peak, 0.99) << "clips at full scale";
    EXPECT_GT(Db(l.rms), -30.0) << "next to silent";
    EXPECT_LT(std::abs(l.dc), 0.005) << "DC offset";
    EXPECT_LT(clip->length(), 10.0);
    // One-shots start and end at rest: no click when they begin or stop.
    if (name.rfind("music_", 0) != 0 && name != "air") {
      EXPECT_LT(std::abs(clip->data().front()), 0.05f);
      EXPECT_LT(std::abs(clip->data().back()), 0.05f);
    }
  }
}

// The effects played at volume 1 sit within one band, so none drowns the others (the ball's
// contact sounds are played quieter by the game and may sit lower).
TEST_F(ClipTest, EffectsAreBalancedInLoudness) {
  for (const std::string& name : Recipes()) {
    if (name.rfind("music_", 0) == 0) continue;
    SCOPED_TRACE(name);
    const double rms = Db(Measure(*AudioClip::LoadUncached(name)).rms);
    EXPECT_GE(rms, -22.0);
    EXPECT_LE(rms, -8.0);
  }
}

// The music loop wraps without a click: the step from its last sample back to its first is no
// larger than the steps the music itself makes, and its ends are near rest.
TEST_F(ClipTest, MusicLoopsWithoutAClick) {
  for (const std::string& name : Recipes()) {
    if (name.rfind("music_", 0) != 0) continue;
    SCOPED_TRACE(name);
    const AudioClipPtr clip = AudioClip::LoadUncached(name);
    ASSERT_NE(clip, nullptr);
    const auto s = clip->data();
    const int ch = clip->channels();
    ASSERT_GT(s.size(), static_cast<size_t>(4 * ch));
    for (int c = 0; c < ch; ++c) {
      float largestStep = 0.0f;
      for (size_t i = static_cast<size_t>(c + ch); i < s.size(); i += static_cast<size_t>(ch))
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - static_cast<size_t>(ch)]));
      const float first = s[static_cast<size_t>(c)];
      const float last = s[s.size() - static_cast<size_t>(ch - c)];
      EXPECT_LE(std::abs(last - first), largestStep);
      EXPECT_LT(std::abs(last - first), 0.02f);
    }
    EXPECT_GT(clip->length(), 4.0) << "a loop long enough not to tire";
  }
}

// The game's bank through the real audio system: loading returns at once with deferred clips the
// render thread fills in; after Stop nothing more is queued but every clip still plays.
TEST_F(ClipTest, SystemRendersLoadedRecipesInTheBackground) {
  const AudioClipPtr kick = system_->LoadClip("kick");
  const AudioClipPtr music = system_->LoadClip("music_meadow");
  ASSERT_NE(kick, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(system_->LoadClip("kick"), kick) << "cached by name";
  EXPECT_GT(music->samples(), 48000);
  kick->EnsureRendered();  // waits for the thread if it is on it
  music->EnsureRendered();
  EXPECT_TRUE(kick->rendered());
  EXPECT_GT(Peak({kick->data().begin(), kick->data().end()}), 0.1f);

  system_->renderThread().Stop();
  const AudioClipPtr zoom = system_->LoadClip("zoom");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(system_->renderThread().pending(), 0u);
  VoiceControls c;
  ASSERT_NE(system_->mixer().Start(zoom, c, 0.0), 0u);
  EXPECT_GT(Peak(null_->RenderFrames(4800)), 0.01f);
}

}  // namespace
}  // namespace audiotest
