// What reaches the output: overlapping voices sum, pitch and sample rate set the played length,
// the listener's global volume and pause act on the whole mix.
#include "AudioTestSupport.h"

namespace audiotest {
namespace {

// A sawtooth with a period of 97 frames: i % 97 runs from 0 to 96, so the value climbs from -scale
// through 0 at frame 48 to +scale at frame 96. Neighbouring frames differ, so a voice that starts
// a frame early or late shows up in the comparison.
std::vector<float> Ramp(int frames, float scale) {
  std::vector<float> v(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = scale * static_cast<float>((i % 97) - 48) / 48.0f;
  return v;
}

TEST_F(AudioTest, TwoOneShotsOverlapAndTheMixIsTheirSum) {
  const std::vector<float> a = Ramp(4800, 0.3f);
  std::vector<float> b(2400);
  for (size_t i = 0; i < b.size(); ++i) b[i] = 0.4f * std::sin(0.05f * static_cast<float>(i));
  AudioClipPtr clipA = Clip("a", a), clipB = Clip("b", b);
  AudioSource& src = NewSource("Speaker");
  src.volume = 0.8f;

  src.PlayOneShot(clipA, 1.0f);
  std::vector<float> out = null_->RenderFrames(1000);
  src.PlayOneShot(clipB, 0.5f);  // starts while the first is still sounding
  // Together with the first 1000 frames this makes 6000. Clip a covers frames 0 to 4799 and clip b
  // frames 1000 to 3399, so the last 1200 frames also check that nothing sounds after both end.
  // The peaks add up to at most 0.24 + 0.16 = 0.4, well below the clamp.
  std::vector<float> rest = null_->RenderFrames(5000);
  out.insert(out.end(), rest.begin(), rest.end());

  ASSERT_EQ(out.size(), 6000u * 2);
  for (int i = 0; i < 6000; ++i) {
    float expected = 0;
    if (i < 4800) expected += 0.8f * a[static_cast<size_t>(i)];
    if (i >= 1000 && i < 3400) expected += 0.8f * 0.5f * b[static_cast<size_t>(i - 1000)];
    ASSERT_NEAR(out[2 * static_cast<size_t>(i)], expected, 1e-6f) << "frame " << i;
    ASSERT_EQ(out[2 * static_cast<size_t>(i)], out[2 * static_cast<size_t>(i) + 1]) << "mono reaches both sides";
  }

  const auto& played = null_->played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "a");
  EXPECT_EQ(played[0].source, "Speaker");
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  EXPECT_TRUE(played[0].oneShot);
  EXPECT_EQ(played[1].clip, "b");
  // The recorded volume is the source volume times the one-shot scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
}

TEST_F(AudioTest, OneShotDoesNotCutOffTheSourcesClip) {
  AudioSource& src = NewSource();
  src.clip = Constant("music", 48000, 0.25f);
  src.Play();
  src.PlayOneShot(Constant("fx", 100, 0.5f));
  std::vector<float> out = null_->RenderFrames(200);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  // The effect lasts 100 frames, so frame 150 holds the music alone; frame 0 held 0.25 + 0.5.
  EXPECT_FLOAT_EQ(out[2 * 150], 0.25f);
  EXPECT_TRUE(src.isPlaying());
}

struct LengthCase {
  float pitch;
  int clipRate;
  int clipFrames;
  // Equals clipFrames * 48000 / (clipRate * pitch). For 4410 frames at 44100 Hz and pitch 1.5 that
  // is 4800 / 1.5 = 3200.
  int expectedOutputFrames;  // at 48 kHz
};

TEST_F(AudioTest, PitchAndClipRateSetThePlayedLength) {
  const LengthCase cases[] = {
      {1.0f, 48000, 4800, 4800},  {2.0f, 48000, 4800, 2400},  {0.5f, 48000, 4800, 9600},
      {1.0f, 24000, 2400, 4800},  {2.0f, 24000, 2400, 2400},  {1.0f, 96000, 9600, 4800},
      {1.5f, 44100, 4410, 3200},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", clip rate " + std::to_string(c.clipRate));
    AudioSource& src = NewSource();
    src.clip = Constant("dc", c.clipFrames, 0.5f, c.clipRate);
    src.pitch = c.pitch;
    src.Play();
    // Longer than the longest case, 9600 frames, so the count covers the whole clip.
    const std::vector<float> out = null_->RenderFrames(20000);
    EXPECT_NEAR(SoundingFrames(out), c.expectedOutputFrames, 1);
    runtime_.RunFrame();
    EXPECT_FALSE(src.isPlaying());
    runtime_.DestroyImmediate(&src.gameObject());
  }
}

TEST_F(AudioTest, ResamplingInterpolatesBetweenClipFrames) {
  AudioSource& src = NewSource();
  src.clip = Clip("steps", {0.0f, 0.4f, 0.8f}, 24000);  // each clip frame spans two output frames
  src.Play();
  const std::vector<float> out = null_->RenderFrames(6);
  // The read position moves 24000 / 48000 = 0.5 clip frames per output frame, giving 0, 0.5, 1,
  // 1.5, 2 and 2.5. Position 0.5 is the mean of 0.0 and 0.4, and 2.5 blends 0.8 with the silence
  // after the clip.
  const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f};  // the last half-way to silence
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * static_cast<size_t>(i)], expected[i], 1e-6f) << i;
}

TEST_F(AudioTest, GlobalVolumeScalesTheWholeMix) {
  AudioSource& music = NewSource("Music");
  music.clip = Constant("music", 48000, 0.2f);
  music.loop = true;
  music.Play();
  NewSource("Fx").PlayOneShot(Constant("fx", 48000, 0.3f), 1.0f);

  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(null_->RenderFrames(10)[0], 0.5f);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  // A volume change glides over RAMP_FRAMES, so without this the next frame would still be close
  // to the old level. Both clips are 48000 frames long and outlast the glides in this test.
  Settle();
  EXPECT_FLOAT_EQ(null_->RenderFrames(10)[0], 0.25f);
  AudioListener::SetVolume(0.0f);
  Settle();
  EXPECT_EQ(Peak(null_->RenderFrames(100)), 0.0f);
  EXPECT_TRUE(music.isPlaying()) << "silence by volume does not stop anything";
  AudioListener::SetVolume(1.0f);
  Settle();
  EXPECT_FLOAT_EQ(null_->RenderFrames(10)[0], 0.5f);
}

TEST_F(AudioTest, GlobalPauseSilencesAndHoldsEveryVoice) {
  AudioSource& src = NewSource();
  src.clip = Constant("tone", 48000, 0.5f);
  src.Play();
  (void)null_->Render(0.25);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::paused());
  // Unlike a volume change, the global pause is expected to silence the very next frame, so no
  // Settle comes first.
  EXPECT_EQ(Peak(null_->Render(0.5)), 0.0f);
  EXPECT_NEAR(src.time(), 0.25f, 1e-4f);
  AudioListener::SetPause(false);
  // The first render used 0.25 s, or 12000 of the 48000 frames. Had the voice kept moving during
  // the 0.5 s pause, only 12000 would remain instead of 36000.
  EXPECT_EQ(SoundingFrames(null_->Render(1.0)), 36000) << "the remaining 0.75 s still plays";
}

TEST_F(AudioTest, StopPauseAndVolumeChangesGlideInsteadOfClicking) {
  AudioSource& src = NewSource();
  src.clip = Constant("dc", 48000, 0.8f);
  src.Play();
  auto largestJump = [](const std::vector<float>& s) {
    float jump = 0;
    // Compares left samples of neighbouring frames, hence the stride of 2. The first frame has no
    // predecessor, so the immediate start at 0.8 does not count as a jump.
    for (size_t i = 2; i < s.size(); i += 2) jump = std::max(jump, std::abs(s[i] - s[i - 2]));
    return jump;
  };
  std::vector<float> out = null_->RenderFrames(100);
  AudioListener::SetVolume(0.25f);
  auto more = null_->RenderFrames(400);
  // The pieces are joined into one buffer so that jumps across the borders between renders are
  // measured too. The changes fall at frames 100, 500, 900 and 1300, and the checks at 499, 899
  // and 1299 read the last frame before the next change. The 400 frames between changes must
  // therefore be at least RAMP_FRAMES.
  out.insert(out.end(), more.begin(), more.end());
  src.Pause();
  more = null_->RenderFrames(400);
  out.insert(out.end(), more.begin(), more.end());
  src.UnPause();
  more = null_->RenderFrames(400);
  out.insert(out.end(), more.begin(), more.end());
  src.Stop();
  more = null_->RenderFrames(400);
  out.insert(out.end(), more.begin(), more.end());
  // A full fade from 0.8 to 0 over RAMP_FRAMES moves by this much per frame, and the changes here
  // cover no more than that range. The extra 1% allows for float rounding.
  EXPECT_LT(largestJump(out), 0.8f / AudioMixer::RAMP_FRAMES * 1.01f);
  EXPECT_FLOAT_EQ(out[2 * 499], 0.2f) << "the glide ends on the new volume";
  EXPECT_EQ(out[2 * 899], 0.0f) << "paused";
  EXPECT_FLOAT_EQ(out[2 * 1299], 0.2f) << "resumed";
  EXPECT_EQ(Peak(std::vector<float>(out.begin() + 2 * (1300 + AudioMixer::RAMP_FRAMES), out.end())), 0.0f)
      << "stopped after its fade";
  // No game frame has run, so the mixer itself must drop the voice once the stop fade has been
  // mixed.
  EXPECT_EQ(system_->mixer().activeVoiceCount(), 0);
}

TEST_F(AudioTest, LoudMixIsClampedToFullScale) {
  for (int i = 0; i < 4; ++i) NewSource().PlayOneShot(Constant("loud", 100, 0.6f));
  const std::vector<float> out = null_->RenderFrames(50);
  // Four voices at 0.6 would sum to 2.4.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioMixerTest, BeyondTheVoiceLimitTheOldestOneShotMakesRoom) {
  AudioMixer mixer;
  AudioClipPtr shortClip = AudioClip::Create("s", 1, 48000, std::vector<float>(480, 0.1f));
  AudioClipPtr loopClip = AudioClip::Create("l", 1, 48000, std::vector<float>(480, 0.1f));
  VoiceControls loop;
  loop.loop = true;
  // Started first so that it is the oldest voice; the loops below fill the remaining MAX_VOICES -
  // 1 places. Nothing is mixed in this test, so no voice can end by itself and a missing one must
  // have been displaced.
  VoiceId first = mixer.Start(shortClip, {});
  for (int i = 1; i < AudioMixer::MAX_VOICES; ++i) ASSERT_NE(mixer.Start(loopClip, loop), 0u);
  EXPECT_NE(mixer.Start(shortClip, {}), 0u);
  EXPECT_FALSE(mixer.State(first).exists) << "the one-shot was stolen";
  EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::MAX_VOICES);
  // Only loops and the newest one-shot left; one more loop steals that one-shot, then none.
  EXPECT_NE(mixer.Start(loopClip, loop), 0u);
  // Looping voices are not displaced, and a start that finds no place returns the id 0.
  EXPECT_EQ(mixer.Start(shortClip, {}), 0u) << "every voice loops: refused";
  EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}

TEST(AudioMixerTest, BadControlsAreMadeSafe) {
  AudioMixer mixer;
  AudioClipPtr clip = AudioClip::Create("c", 1, 48000, std::vector<float>(100, 0.5f));
  VoiceControls c;
  c.volume = std::nanf("");
  c.pitch = -3.0f;
  const VoiceId id = mixer.Start(clip, c);
  std::vector<float> out(200);
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(Peak(out), 0.0f);
  // The clip has 100 frames and 100 were mixed, so at pitch 1 it would have reached its end. The
  // voice is still there because a negative pitch does not move it forward.
  EXPECT_TRUE(mixer.State(id).exists) << "pitch below zero holds the voice";
}

}  // namespace
}  // namespace audiotest
