// Clips whose samples are rendered after loading: a deferred clip knows its size at once and
// renders exactly once, whether the render thread, a player or several readers get there first;
// a clip started before it is rendered sounds from its first mixed frame; a broken renderer
// plays silence instead of bad memory.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/ClipRenderThread.h"

namespace audiotest {
namespace {

constexpr const char* kTone =
    R"({"layers": [{"wave": "square", "frequency": 300, "duration": 0.25}]})";

// A renderer that counts its calls and can be held until the test lets it go.
struct HeldRender {
  std::mutex m;
  std::condition_variable cv;
  bool started = false, released = true;
  std::atomic<int> calls{0};

  std::function<std::vector<float>()> Make(size_t n, float value) {
    return [this, n, value] {
      ++calls;
      std::unique_lock lock(m);
      started = true;
      cv.notify_all();
      cv.wait(lock, [this] { return released; });
      return std::vector<float>(n, value);
    };
  }
  void WaitStarted() {
    std::unique_lock lock(m);
    cv.wait(lock, [this] { return started; });
  }
  void Release() {
    std::lock_guard lock(m);
    released = true;
    cv.notify_all();
  }
};

TEST(DeferredClipTest, RecipeClipKnowsItsSizeBeforeRenderingAndMatchesTheImmediateRender) {
  const AudioClipPtr now = AudioClip::FromRecipe(kTone, "tone");
  const AudioClipPtr later = AudioClip::FromRecipeDeferred(kTone, "tone");
  ASSERT_NE(now, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(now->rendered());
  EXPECT_FALSE(later->rendered());
  EXPECT_EQ(later->samples(), now->samples());
  EXPECT_EQ(later->channels(), now->channels());
  EXPECT_EQ(later->frequency(), now->frequency());
  EXPECT_FALSE(later->rendered()) << "size queries must not render";
  const auto a = now->data();
  const auto b = later->data();
  EXPECT_TRUE(later->rendered());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  // A broken recipe is refused when loaded, not when played.
  EXPECT_EQ(AudioClip::FromRecipeDeferred(R"({"layers": []})", "broken"), nullptr);
}

TEST(DeferredClipTest, ManyReadersRenderOnceAndSeeTheSameSamples) {
  std::atomic<int> calls{0};
  const AudioClipPtr clip = AudioClip::CreateDeferred("c", 2, 48000, 1000, [&calls] {
    ++calls;
    return std::vector<float>(2000, 0.25f);
  });
  ASSERT_NE(clip, nullptr);
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int i = 0; i < 8; ++i)
    readers.emplace_back([&] {
      const auto d = clip->data();
      if (d.size() != 2000 || d.front() != 0.25f || d.back() != 0.25f) ++wrong;
    });
  for (auto& t : readers) t.join();
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(wrong.load(), 0);
}

TEST(DeferredClipTest, BadDeferredClipsAreRefusedOrPlaySilence) {
  struct Case {
    const char* what;
    int channels, rate;
    int64_t frames;
    bool withRender;
  };
  const Case refused[] = {
      {"three channels", 3, 48000, 10, true},
      {"rate too low", 1, 10, 10, true},
      {"negative length", 1, 48000, -1, true},
      {"no renderer", 1, 48000, 10, false},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    std::function<std::vector<float>()> render;
    if (c.withRender) render = [] { return std::vector<float>(10, 1.0f); };
    EXPECT_EQ(AudioClip::CreateDeferred("bad", c.channels, c.rate, c.frames, render), nullptr);
  }
  // A renderer that returns the wrong amount: silence of the announced length.
  const AudioClipPtr shortClip =
      AudioClip::CreateDeferred("short", 1, 48000, 100, [] { return std::vector<float>(7, 1.0f); });
  ASSERT_NE(shortClip, nullptr);
  ASSERT_EQ(shortClip->data().size(), 100u);
  EXPECT_EQ(Peak({shortClip->data().begin(), shortClip->data().end()}), 0.0f);
}

class DeferredPlayTest : public AudioTest {};

// Played before anything rendered it: the first mixed frame already sounds.
TEST_F(DeferredPlayTest, ClipStartedBeforeItIsRenderedSoundsAtOnce) {
  const AudioClipPtr clip = AudioClip::CreateDeferred(
      "late", 1, 48000, 4800, [] { return std::vector<float>(4800, 0.5f); });
  ASSERT_NE(clip, nullptr);
  ASSERT_FALSE(clip->rendered());
  VoiceControls c;
  ASSERT_NE(system_->mixer().Start(clip, c, 0.0), 0u);
  EXPECT_TRUE(clip->rendered());
  const std::vector<float> out = null_->RenderFrames(256);
  EXPECT_EQ(SoundingFrames(out), 256);
}

// The render thread is busy with the clip when it is played: the player waits for that render
// instead of starting a second one, and gets its samples.
TEST_F(DeferredPlayTest, PlayerWaitsForTheRenderThreadMidRender) {
  HeldRender held;
  held.released = false;
  const AudioClipPtr clip =
      AudioClip::CreateDeferred("busy", 1, 48000, 4800, held.Make(4800, 0.5f));
  ClipRenderThread thread;
  thread.Queue(clip);
  held.WaitStarted();
  std::thread releaser([&] { held.Release(); });
  VoiceControls c;
  ASSERT_NE(system_->mixer().Start(clip, c, 0.0), 0u);  // blocks until the thread is done
  releaser.join();
  EXPECT_EQ(held.calls.load(), 1);
  EXPECT_EQ(SoundingFrames(null_->RenderFrames(128)), 128);
}

}  // namespace
}  // namespace audiotest
