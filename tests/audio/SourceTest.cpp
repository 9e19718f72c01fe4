// AudioSource behaviour over frames: looping, stop, pause, field changes, lifetime, content.
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace audiotest {
namespace {

TEST_F(AudioTest, LoopingSourceKeepsPlayingAndANonLoopingOneEnds) {
  null_->SetAutoAdvance(true);  // playback follows the frames: 0.02 s each
  AudioSource& looping = NewSource("Loop");
  looping.clip = Constant("loop", 4800, 0.5f);  // 0.1 s
  looping.loop = true;
  looping.Play();
  // Same length as the looping clip, so the loop flag alone makes the difference.
  AudioSource& once = NewSource("Once");
  once.clip = Constant("once", 4800, 0.5f);
  once.Play();

  for (int i = 0; i < 35; ++i) runtime_.RunFrame();  // 0.7 s: seven times the clip
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_FALSE(once.isPlaying());
  EXPECT_GE(looping.time(), 0.0f);
  // The position wraps at the clip's end instead of adding up to 0.7 s.
  EXPECT_LT(looping.time(), 0.1f);
  // From here rendering alone moves playback, so the next line measures a known stretch.
  null_->SetAutoAdvance(false);
  // 0.5 s at 48 kHz is 24000 frames. The clip is a constant non-zero level, so a gap at one of the
  // loop's seams would lower the count.
  EXPECT_EQ(SoundingFrames(null_->Render(0.5)), 24000) << "the loop sounds without gaps";
  EXPECT_EQ(null_->CountPlayed("loop"), 1) << "a loop is one voice, not restarts";
}

TEST_F(AudioTest, StoppedSourceFallsSilentAndRewinds) {
  AudioSource& src = NewSource();
  src.clip = Constant("tone", 48000, 0.5f);
  src.loop = true;
  src.Play();
  // One second long, so it is still sounding when Stop comes after 0.3 s.
  src.PlayOneShot(Constant("fx", 48000, 0.25f));
  (void)null_->Render(0.3);
  EXPECT_NEAR(src.time(), 0.3f, 1e-4f);
  // The state changes at once: not playing, position 0. The audible end takes a short fade, hence
  // the wait before the check for silence.
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.time(), 0.0f);
  Settle();
  EXPECT_EQ(Peak(null_->Render(0.2)), 0.0f) << "Stop ends the one-shots too";
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.0f, 1e-6f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayOrUnPauseResumes) {
  AudioSource& src = NewSource();
  src.clip = Constant("tone", 48000, 0.5f);
  src.Play();
  (void)null_->Render(0.2);
  src.Pause();
  // The source counts as paused at once, although its voice runs on for the length of the fade.
  EXPECT_FALSE(src.isPlaying());
  Settle();
  EXPECT_EQ(Peak(null_->Render(0.3)), 0.0f);
  // The clip advances during the fade-out, so the held position is 0.2 s plus kFade. The 0.3 s
  // rendered in silence adds nothing.
  EXPECT_NEAR(src.time(), 0.2f + kFade, 1e-4f) << "held once faded out";
  src.UnPause();
  EXPECT_TRUE(src.isPlaying());
  (void)null_->Render(0.1);
  EXPECT_NEAR(src.time(), 0.3f + kFade, 1e-4f);
  // Nothing is rendered between Pause and Play, so the position must be exactly where it was,
  // without another kFade.
  src.Pause();
  src.Play();  // resumes rather than restarting
  EXPECT_NEAR(src.time(), 0.3f + kFade, 1e-4f);
  src.Play();  // while playing: restart
  EXPECT_NEAR(src.time(), 0.0f, 1e-6f);
}

TEST_F(AudioTest, TimeSeeksAndStartsPlayThere) {
  AudioSource& src = NewSource();
  src.clip = Constant("tone", 48000, 0.5f);  // 1 s
  // Seeking before Play is kept as the starting point.
  src.SetTime(0.75f);
  EXPECT_FLOAT_EQ(src.time(), 0.75f);
  src.Play();
  // From 0.75 s a quarter of the one-second clip is left: 0.25 * 48000 = 12000 sounding frames,
  // then silence.
  EXPECT_EQ(SoundingFrames(null_->Render(1.0)), 12000);
  // The clip has ended, so this starts it again and the next line tests a seek in a running voice.
  src.Play();
  src.SetTime(0.5f);
  EXPECT_NEAR(src.time(), 0.5f, 1e-6f);
  src.SetTime(7.0f);  // clamped to the clip
  EXPECT_LE(src.time(), 1.0f);
}

TEST_F(AudioTest, FieldChangesReachThePlayingVoiceAtTheEndOfTheFrame) {
  AudioSource& src = NewSource();
  src.clip = Constant("tone", 48000, 0.5f);
  src.loop = true;
  src.Play();
  // Plain fields: writing them does not touch the voice. They are passed on at the end of the
  // frame.
  src.volume = 0.5f;
  src.pitch = 2.0f;
  EXPECT_FLOAT_EQ(null_->RenderFrames(10)[0], 0.5f) << "not before the frame ends";
  runtime_.RunFrame();
  Settle();
  // Clip level 0.5 times volume 0.5.
  EXPECT_FLOAT_EQ(null_->RenderFrames(10)[0], 0.25f);
  // The waiting above has moved the position too, so the pitch is judged by the difference.
  const float before = src.time();
  (void)null_->Render(0.1);
  EXPECT_NEAR(src.time() - before, 0.2f, 1e-4f) << "pitch 2 runs through the clip twice as fast";
  src.mute = true;
  runtime_.RunFrame();
  Settle();
  EXPECT_EQ(Peak(null_->Render(0.1)), 0.0f);
  EXPECT_TRUE(src.isPlaying()) << "muted sources keep playing";
  src.loop = false;
  // The voice was started as a loop and must be told of the change. At pitch 2 the second rendered
  // next covers 2 s of a 1 s clip, enough to reach the end from wherever it stands.
  runtime_.RunFrame();
  (void)null_->Render(1.0);
  runtime_.RunFrame();
  EXPECT_FALSE(src.isPlaying()) << "turning loop off lets the clip end";
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
  AudioSource& a = NewSource("A");
  a.clip = Constant("a", 48000, 0.25f);
  a.Play();
  a.PlayOneShot(Constant("a-fx", 48000, 0.25f));
  AudioSource& b = NewSource("B");
  b.clip = Constant("b", 48000, 0.25f);
  b.Play();

  // The clip, the one-shot and B each add 0.25. Once A falls silent, just B's 0.25 is left.
  a.gameObject().SetActive(false);
  Settle();
  EXPECT_FLOAT_EQ(null_->RenderFrames(4)[0], 0.25f);
  runtime_.DestroyImmediate(&b.gameObject());
  Settle();
  EXPECT_EQ(Peak(null_->RenderFrames(100)), 0.0f);
  runtime_.RunFrame();
  // Silence is not enough: the voices must be given back to the mixer, or they would pile up.
  EXPECT_EQ(system_->mixer().activeVoiceCount(), 0);

  LogCapture log;
  a.Play();
  a.PlayOneShot(a.clip);
  EXPECT_FALSE(a.isPlaying()) << "an inactive source does not play";
  EXPECT_TRUE(log.Contains("cannot play", LogLevel::Warning));
  // The object is active again before the component is disabled, so the last check tests the
  // component's own flag.
  a.gameObject().SetActive(true);
  a.SetEnabled(false);
  a.Play();
  EXPECT_FALSE(a.isPlaying()) << "nor does a disabled one";
}

TEST_F(AudioTest, PlayOnAwakeSourceFromContentPlaysItsNamedClip) {
  const auto doc = nlohmann::json::parse(R"({
    "name": "Jukebox",
    "components": [ {"type": "AudioSource", "clip": "kick", "volume": 0.5, "pitch": 1.25,
                     "playOnAwake": true} ]
  })");
  std::vector<std::string> errors;
  GameObject* go = runtime_.BuildObject(doc, "inline", nullptr, &errors);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(errors.empty());
  runtime_.RefreshActivation(*go);  // built objects wait for activation
  runtime_.RunFrame();

  ASSERT_EQ(null_->played().size(), 1u);
  const PlayedSound& p = null_->played()[0];
  EXPECT_EQ(p.clip, "kick");
  EXPECT_EQ(p.source, "Jukebox");
  EXPECT_FLOAT_EQ(p.volume, 0.5f);
  EXPECT_FLOAT_EQ(p.pitch, 1.25f);
  // Playing on awake goes through the source's clip, like Play, and so follows later field
  // changes.
  EXPECT_FALSE(p.oneShot);
  AudioSource* src = go->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, AudioClip::Load("kick")) << "the same name gives the cached clip";

  // Saving writes the clip's name, not its samples, so the saved object can be loaded again by
  // name.
  const nlohmann::json saved = runtime_.SerializeObject(*go);
  EXPECT_EQ(saved["components"].back()["clip"], "kick");
}

TEST_F(AudioTest, UnknownClipInContentIsReportedAndLeavesTheFieldEmpty) {
  LogCapture log;
  // Two ways to fail: a name that does not exist and a value that is not a string.
  const auto doc = nlohmann::json::parse(R"({
    "name": "Broken", "components": [ {"type": "AudioSource", "clip": "no-such-sound"},
                                      {"type": "AudioSource", "clip": 12} ]
  })");
  std::vector<std::string> errors;
  GameObject* go = runtime_.BuildObject(doc, "inline", nullptr, &errors);
  ASSERT_NE(go, nullptr);
  // One error for each source. A bad clip does not stop the object from being built.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_TRUE(log.Contains("no-such-sound"));
  for (AudioSource* s : go->GetComponents<AudioSource>()) EXPECT_EQ(s->clip, nullptr);
}

TEST_F(AudioTest, ThreeDSoundsFallOffWithDistanceToTheListener) {
  GameObject& ears = runtime_.CreateGameObject("Ears");
  ears.AddComponent<AudioListener>();
  // Away from the origin, so that the distance to the listener differs from the distance to the
  // origin.
  ears.transform().SetPosition({10, 0, 0});
  AudioClipPtr dc = Constant("dc", 4800, 0.8f);

  AudioSource::PlayClipAtPoint(dc, {14, 0, 0}, 1.0f);  // 4 m away
  // 0.8 / 4 = 0.2. Measured from the origin, 14 m away, it would be about 0.06.
  EXPECT_NEAR(null_->RenderFrames(2)[0], 0.2f, 1e-6f);
  ASSERT_EQ(null_->played().size(), 1u);
  EXPECT_EQ(null_->played()[0].source, "");

  (void)null_->Render(1.0);
  // The 0.1 s clip has played out by now, so the new source is heard alone.
  AudioSource& src = NewSource();
  src.clip = dc;
  src.spatialBlend = 1.0f;
  src.transform().SetPosition({10, 0.5f, 0});  // inside the minimum distance: full volume
  src.Play();
  EXPECT_NEAR(null_->RenderFrames(2)[0], 0.8f, 1e-6f);
  // Two metres away along z: 0.8 / 2 = 0.4.
  src.transform().SetPosition({10, 0, -2});
  runtime_.RunFrame();
  Settle();
  EXPECT_NEAR(null_->RenderFrames(2)[0], 0.4f, 1e-6f) << "moves are followed every frame";
}

TEST(AudioWithoutSystemTest, SourcesStaySilentAndNothingBreaks) {
  const std::string dir = MakeTempDir("audio-none");
  {
    // The inner block ends the runtime before its data directory is removed. StartAudio is left
    // out on purpose.
    Runtime rt(RuntimeOptions{.dataDir = dir, .fixedFrameTime = 0.02f});
    RegisterAudioTypes();
    rt.CreateEmptyScene("Test");
    auto* src = rt.CreateGameObject("S").AddComponent<AudioSource>();
    src->clip = AudioClip::Load("kick");  // loads uncached without a system
    ASSERT_NE(src->clip, nullptr);
    src->Play();
    src->PlayOneShot(src->clip);
    EXPECT_FALSE(src->isPlaying());
    AudioListener::SetVolume(0.3f);
    // With no system to hold it the volume set is dropped, and reading it gives the default of 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    rt.RunFrame();
  }
  // The error_code form keeps a failed clean-up from throwing and failing the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(AudioSystemLifetimeTest, SourcesOutlivingTheSystemForgetIt) {
  const std::string dir = MakeTempDir("audio-life");
  {
    Runtime rt(RuntimeOptions{.dataDir = dir, .fixedFrameTime = 0.02f});
    RegisterAudioTypes();
    rt.CreateEmptyScene("Test");
    ASSERT_TRUE(StartAudio(rt, AudioBackendKind::Null));
    // The second start returns false and leaves the first system running for the rest of the test.
    EXPECT_FALSE(StartAudio(rt, AudioBackendKind::Null)) << "one audio system per runtime";
    auto* src = rt.CreateGameObject("S").AddComponent<AudioSource>();
    src->clip = AudioClip::Create("c", 1, 48000, std::vector<float>(48000, 0.1f));
    // Keeps a voice alive up to the shutdown, the case in which the source and the system still
    // refer to each other.
    src->loop = true;
    src->Play();
    rt.RunFrame();
    rt.Shutdown();  // tears the scene down while the system still exists, then closes it
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace audiotest
