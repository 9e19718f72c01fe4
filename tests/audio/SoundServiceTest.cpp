// The audio service and the scene's sound bank, built from their real templates on the null
// audio backend: music fades and the track rotation, one-shots placed at the listener, the click,
// the mute switches, and the bank's effect rotation and sound switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/GameEngineAudio.h"
#include "audio/GameEngineAudioSetAudioListener.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"

namespace audiotest {
namespace {

using kickabout::AudioBox;
using kickabout::GameEngineAudio;
using kickabout::GameEngineAudioChannel;
using kickabout::Sounds;

// Each test gets a fresh fixture. The service is a singleton that outlives a C++ scope, so both
// the constructor and the destructor reset it, and no test sees the channels, fades or switches of
// the one before.
class SoundServiceTest : public AudioTest {
 protected:
  // The order matters: the service reads its mute switches from the stored preferences when it is
  // created. Wiping them after Instance() would leave a mute from an earlier test in force.
  SoundServiceTest() {
    GameEngineAudio::ResetForTests();
    Preferences::DeleteAll();
    audio_ = GameEngineAudio::Instance();
  }
  // Runs before the base fixture is torn down. The storage singleton is reset too, because the
  // settings test creates it.
  ~SoundServiceTest() override {
    GameEngineAudio::ResetForTests();
    kickabout::GameEngineStorage::ResetForTests();
  }

  // Moves game time on by n steps of 0.02 s. Playback on the null backend does not follow; it
  // advances when Render is called. A test can therefore run a long fade without a short track
  // ending.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.RunFrame();
  }
  // Dereferences without a check, so it relies on the template providing a primary source, which
  // the first test below asserts.
  AudioSource& Primary() { return *audio_->ChannelSource(GameEngineAudioChannel::Primary); }
  // Picks the log entries started by the source of that name, in the order they were played.
  // One-shots without a source are logged under an empty name and so do not match.
  std::vector<PlayedSound> PlayedOn(const std::string& source) const {
    std::vector<PlayedSound> out;
    for (const PlayedSound& p : null_->played())
      if (p.source == source) out.push_back(p);
    return out;
  }

  // Not owned. It points at the singleton's component and dangles once that object is destroyed.
  GameEngineAudio* audio_ = nullptr;
};

TEST_F(SoundServiceTest, TemplateGivesBothChannelsTheUiSourceAndTheClick) {
  ASSERT_NE(audio_, nullptr);
  EXPECT_NE(audio_->ChannelSource(GameEngineAudioChannel::Primary), nullptr);
  EXPECT_NE(audio_->ChannelSource(GameEngineAudioChannel::Secondary), nullptr);
  EXPECT_NE(audio_->audioSourceUI.get(), nullptr);
  ASSERT_NE(audio_->clickSound, nullptr);
  // -1 means that no track has been picked yet; starting the rotation makes it a real index.
  EXPECT_EQ(audio_->audioSourceBackgroundsIndex, -1);
  EXPECT_FALSE(audio_->muteAllAudio());
  EXPECT_FALSE(audio_->muteMusic());
}

// A fade changes the volume linearly and lands exactly on its target after 1 / rate seconds
// (within the frame that passes it), never beyond.
TEST_F(SoundServiceTest, FadesReachTheirTargetInOneOverRateSeconds) {
  struct Case {
    float from, to, rate;
  };
  // The cases fade both up and down, and one has a duration that is no whole number of frames: at
  // rate 4 the fade takes 0.25 s, which is 12.5 frames and rounds up to 13.
  for (const Case c : {Case{1.0f, 0.5f, 2.0f}, Case{0.0f, 1.0f, 1.0f}, Case{0.2f, 0.8f, 4.0f}, Case{0.9f, 0.1f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at rate " << c.rate);
    // A rate of 0 sets the volume at once, so the next call starts its fade exactly from c.from.
    audio_->SetBackgroundMusicVolume(c.from, 0.0f);
    audio_->SetBackgroundMusicVolume(c.to, c.rate);
    const int frames = static_cast<int>(std::ceil(1.0f / c.rate / 0.02f));
    // Stops one frame short of the duration, where the volume must still be strictly on the near
    // side of the target. At rate 4 that is 12 frames, or 0.24 s of 0.25 s.
    for (int i = 0; i < frames - 1; ++i) {
      runtime_.RunFrame();
      const float v = audio_->GetBackGroundMusicVolume();
      EXPECT_TRUE(c.to > c.from ? v < c.to : v > c.to) << "frame " << i << ": " << v;
    }
    // One frame completes the duration. The second leaves room for rounding in the summed steps
    // and would also show a volume that runs past the target.
    Frames(2);
    // Compared exactly: the end of a fade must store the target itself, not a sum of steps that
    // comes close to it.
    EXPECT_EQ(audio_->GetBackGroundMusicVolume(), c.to);
    EXPECT_FALSE(audio_->audioBackgroundPrimary.audioFade);
  }
}

TEST_F(SoundServiceTest, SettingAVolumeAtOnceEndsARunningFadeThere) {
  audio_->SetBackgroundMusicVolume(1.0f, 0.0f);
  audio_->SetBackgroundMusicVolume(0.0f, 1.0f);
  // After 0.2 s of a one-second fade from 1 to 0 the volume is about 0.8, so the fade is well
  // under way when the next call cuts in.
  Frames(10);
  audio_->SetBackgroundMusicVolume(0.7f, 0.0f);
  // If the old fade were still running, these frames would pull the volume away from 0.7 towards
  // 0.
  Frames(10);
  EXPECT_EQ(audio_->GetBackGroundMusicVolume(), 0.7f);
  EXPECT_FALSE(audio_->audioBackgroundPrimary.audioFade);
}

TEST_F(SoundServiceTest, RotationPicksTheNextTrackWhenOneEndsAndFadesToItsVolume) {
  // At 48 kHz, 2400 samples last 50 ms. Both tracks have the volume 0.6, so the check on the fade
  // holds whichever one is picked.
  audio_->audioSourceBackgrounds = {{Constant("trackA", 2400, 0.2f), 0.6f}, {Constant("trackB", 2400, 0.2f), 0.6f}};
  audio_->PlayBackgroundMusic(false);
  ASSERT_TRUE(audio_->IsBackgroundMusicPlaying());
  EXPECT_GE(audio_->audioSourceBackgroundsIndex, 0);
  EXPECT_TRUE(audio_->audioBackgroundPrimary.isPlaying);
  // A looping source would not end, and the rotation would have no moment to move on.
  EXPECT_FALSE(Primary().loop);
  // 1.2 s of frames let the fade reach 0.6. Nothing is rendered meanwhile, so the track is still
  // at its start and has been played just once.
  Frames(60);
  EXPECT_FLOAT_EQ(audio_->GetBackGroundMusicVolume(), 0.6f);
  ASSERT_EQ(PlayedOn("MusicPrimary").size(), 1u);
  (void)null_->Render(0.1);  // the 50 ms track ends
  // The rotation notices the ended track in its frame update, so rendering alone does not start
  // the next one.
  runtime_.RunFrame();
  EXPECT_EQ(PlayedOn("MusicPrimary").size(), 2u);
  EXPECT_TRUE(audio_->IsBackgroundMusicPlaying());
  // A stopped channel is not refilled by the rotation.
  audio_->StopBackgroundMusic();
  Frames(3);
  EXPECT_EQ(PlayedOn("MusicPrimary").size(), 2u);
}

// One-shots without a position sound at the listener; those at a point fall off with their
// distance to it, wherever the listener stands.
TEST_F(SoundServiceTest, OneShotsArePlacedRelativeToTheRegisteredListener) {
  GameObject& ears = runtime_.CreateGameObject("Ears");
  // Kept away from the origin, so that a distance measured from the origin by mistake would give
  // other gains.
  ears.transform().SetPosition({100.0f, 20.0f, -5.0f});
  ears.AddComponent<AudioListener>();
  ears.AddComponent<kickabout::GameEngineAudioSetAudioListener>();
  // Registration takes effect as the component is added; no frame has run yet.
  ASSERT_EQ(audio_->audioListener.get(), ears.GetComponent<AudioListener>());
  const AudioClipPtr tone = Constant("tone", 4800, 0.5f);
  struct Case {
    float offset;  // metres from the listener along x; < 0: no position given
    float gain;
  };
  // Gain is 1 up to one metre and 1 / distance beyond it, so 4 m gives 0.25 and 10 m gives 0.1.
  // The 0.1 s tone is played out after each case, or its tail would add to the next peak.
  for (const Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{4.0f, 0.25f}, Case{10.0f, 0.1f}}) {
    SCOPED_TRACE(c.offset);
    if (c.offset < 0)
      audio_->PlayOneShot(tone, false, 0.8f);
    else
      audio_->PlayOneShot(tone, audio_->ListenerPosition() + Vector3{c.offset, 0, 0}, 0.8f);
    // Clip level times volume times distance gain: at 4 m this is 0.5 * 0.8 * 0.25 = 0.1.
    EXPECT_NEAR(Peak(null_->Render(0.02)), 0.5f * 0.8f * c.gain, 1e-3f);
    (void)null_->Render(0.2);
  }
  // Without a listener the origin stands in.
  runtime_.DestroyImmediate(&ears);
  EXPECT_EQ(audio_->ListenerPosition(), Vector3::zero());
}

TEST_F(SoundServiceTest, ClickPlaysAtOnceOrOnTheUiSourceOneFrameLater) {
  audio_->Click(true);
  // An ASSERT, because back() on an empty log would be undefined.
  ASSERT_EQ(null_->CountPlayed(audio_->clickSound->name()), 1);
  EXPECT_EQ(null_->played().back().source, "");
  audio_->Click(false);
  // The deferred click is still pending here; the count rises with the next frame.
  EXPECT_EQ(null_->CountPlayed(audio_->clickSound->name()), 1);
  runtime_.RunFrame();
  ASSERT_EQ(null_->CountPlayed(audio_->clickSound->name()), 2);
  EXPECT_EQ(null_->played().back().source, "UISource");
  // A missing clip plays nothing, by any path.
  audio_->PlayOneShot(nullptr, true, 1.0f);
  // An empty list has no index to draw, so it must be caught before a random pick.
  audio_->PlayRandomClip({}, audio_->audioSourceUI.get());
  // Just the two clicks from above are in the log.
  EXPECT_EQ(null_->played().size(), 2u);
}

TEST_F(SoundServiceTest, MuteAllSilencesMusicThroughTheListenerAndMuteMusicOnlyBlocksNewMusic) {
  const AudioClipPtr song = Constant("song", 48000, 0.3f);
  audio_->PlayBackgroundMusic(GameEngineAudioChannel::Primary, song);
  // Lets gain changes finish before the level is measured; the same wait comes before the exact
  // check for silence below.
  Settle();
  EXPECT_NEAR(Peak(null_->Render(0.05)), 0.3f, 1e-4f);

  audio_->SetMuteAllAudio(true);
  // Muting everything works on the global listener volume, not on the sources, so the song goes on
  // unheard and is audible again after unmuting.
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  Settle();
  EXPECT_EQ(Peak(null_->Render(0.05)), 0.0f);
  EXPECT_FALSE(audio_->canPlayBackgroundMusic());
  audio_->SetMuteAllAudio(false);
  EXPECT_EQ(AudioListener::volume(), 1.0f);

  audio_->SetMuteMusic(true);
  EXPECT_TRUE(audio_->IsBackgroundMusicPlaying()) << "muteMusic alone stops nothing";
  // Needed before the next check: a song still running from before would hide whether the new one
  // was blocked.
  audio_->StopBackgroundMusic();
  audio_->PlayBackgroundMusic(false, song);
  EXPECT_FALSE(audio_->IsBackgroundMusicPlaying()) << "but it blocks new music";
  audio_->SetMuteMusic(false);
  audio_->PlayBackgroundMusic(false, song);
  EXPECT_TRUE(audio_->IsBackgroundMusicPlaying());
}

TEST_F(SoundServiceTest, MusicSwitchStopsTheMusicAndBringsItBack) {
  audio_->PlayBackgroundMusic(GameEngineAudioChannel::Primary, Constant("song", 48000, 0.3f));
  // Set by hand so that the last check can tell whether switching back on keeps the source's loop
  // flag.
  Primary().loop = true;
  // The switch has the opposite sense of the mute flag: false mutes. Unlike SetMuteMusic it also
  // stops what is playing, and true starts it again.
  audio_->SetMusicSwitch(false);
  EXPECT_TRUE(audio_->muteMusic());
  EXPECT_FALSE(audio_->IsBackgroundMusicPlaying());
  audio_->SetMusicSwitch(true);
  EXPECT_FALSE(audio_->muteMusic());
  EXPECT_TRUE(audio_->IsBackgroundMusicPlaying());
  EXPECT_TRUE(Primary().loop);
}

// The mute switches live in the settings store: written when set, read back when the service
// is created in a later run.
TEST_F(SoundServiceTest, MuteSwitchesAreKeptInTheSettingsStore) {
  using kickabout::GameEngineStorage;
  GameEngineStorage* storage = GameEngineStorage::Instance();
  ASSERT_NE(storage, nullptr);
  audio_->SetMuteMusic(true);
  audio_->SetMuteAllAudio(true);
  // The default passed in is the opposite of the expected value, so a key that was not written
  // fails the check. The read of the cleared switch below does the same with true.
  EXPECT_TRUE(storage->GetBool(GameEngineAudio::kKeyMuteMusic, false));
  EXPECT_TRUE(storage->GetBool(GameEngineAudio::kKeyMuteAllAudio, false));
  audio_->SetMuteAllAudio(false);
  EXPECT_FALSE(storage->GetBool(GameEngineAudio::kKeyMuteAllAudio, true));

  // Stands in for the end of a run: the object and the singleton go, while the stored settings
  // stay. From here on audio_ must not be used.
  runtime_.DestroyImmediate(&audio_->gameObject());
  GameEngineAudio::ResetForTests();
  GameEngineAudio* next = GameEngineAudio::Instance();
  ASSERT_NE(next, nullptr);
  // The music switch was last stored as on and the other as off, so the new service must read them
  // separately.
  EXPECT_TRUE(next->muteMusic());
  EXPECT_FALSE(next->muteAllAudio());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// ---------------------------------------------------------------- the sound bank

class SoundBankTest : public SoundServiceTest {
 protected:
  // The base constructor has already created the service and cleared the preferences, so the bank
  // starts with its sound on. If the template cannot be built, box_ stays null and the first bank
  // test reports it.
  SoundBankTest() {
    GameObject* go = runtime_.Instantiate("AudioBox");
    box_ = go ? go->GetComponent<AudioBox>() : nullptr;
    runtime_.RunFrame();  // first active: the stored switch is applied
  }
  AudioBox* box_ = nullptr;
};

TEST_F(SoundBankTest, EveryValueHasItsClipAndTheBankIsFoundByItsTag) {
  ASSERT_NE(box_, nullptr);
  EXPECT_EQ(AudioBox::Find(), box_);
  // The values run from 0 to 19. Going from value to name and back shows that no two of them share
  // a name.
  for (int i = 0; i < 20; ++i) {
    const auto sound = static_cast<Sounds>(i);
    ASSERT_NE(box_->GetClip(sound), nullptr) << kickabout::SoundName(sound);
    EXPECT_EQ(kickabout::SoundFromName(kickabout::SoundName(sound)), sound);
  }
  // Ties one name to its value, since a round trip would also pass with two names swapped.
  EXPECT_EQ(kickabout::SoundFromName("ball_burst"), Sounds::BallBurst);
  // 20 and -1 lie just outside the range on either side; both must give null rather than read past
  // the bank.
  EXPECT_EQ(box_->GetClip(static_cast<Sounds>(20)), nullptr);
  EXPECT_EQ(box_->GetClip(static_cast<Sounds>(-1)), nullptr);
  // The beginning of a name is not accepted as the name.
  EXPECT_FALSE(kickabout::SoundFromName("ball").has_value());
  box_->gameObject().SetActive(false);
  EXPECT_EQ(AudioBox::Find(), nullptr);
}

// Quieter effects take the rotation's next source (and move it on, wrapping); full-volume ones
// go to the fixed source and leave the rotation where it was.
TEST_F(SoundBankTest, EffectsUseTheRotationBelowFullVolumeAndTheFixedSourceAtIt) {
  // Two sources are enough for three quiet effects to go once round and start again.
  box_->audioSources.resize(2);
  struct Step {
    float volume, pitch;
    const char* source;
    // The index names the source that the next quiet effect will take, not the one just used.
    int indexAfter;
  };
  // Traced with two sources: 0.99 takes Effect0 and moves the index to 1, 1.0 leaves it there, 0.3
  // takes Effect1 and wraps to 0, 1.5 leaves it, and 0.5 takes Effect0 again.
  const Step steps[] = {{0.99f, 1.0f, "Effect0", 1}, {1.0f, 1.2f, "EffectFull", 1}, {0.3f, 1.0f, "Effect1", 0},
                        {1.5f, 1.0f, "EffectFull", 0}, {0.5f, 0.8f, "Effect0", 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.volume);
    box_->PlaySound(Sounds::Bounce, s.volume, s.pitch);
    ASSERT_FALSE(null_->played().empty());
    const PlayedSound& p = null_->played().back();
    EXPECT_EQ(p.source, s.source);
    EXPECT_EQ(p.clip, box_->clipBounce->name());
    EXPECT_FLOAT_EQ(p.pitch, s.pitch);
    // Volumes above 1 are cut to 1, so the step at 1.5 is logged as 1.
    EXPECT_FLOAT_EQ(p.volume, s.volume >= 1.0f ? 1.0f : s.volume);
    EXPECT_EQ(box_->indexAudioSource, s.indexAfter);
  }
}

TEST_F(SoundBankTest, SoundSwitchedOffPlaysNoEffectAndStartsNoMusicButStillSetsItsVolume) {
  box_->SwitchAudio();
  // Read with a default of 1, so a missing key would fail.
  EXPECT_EQ(Preferences::GetInt(kickabout::StorageManager::keyAudio, 1), 0);
  EXPECT_FALSE(box_->audioEnabled);
  EXPECT_TRUE(audio_->muteAllAudio());
  // The volumes cover both paths, the rotation at 0.2 and the fixed source at 1 and above, since
  // each has to respect the switch.
  for (float volume : {0.2f, 1.0f, 2.0f}) box_->PlaySound(Sounds::Goal, volume, 1.0f);
  box_->PlayClick();
  box_->PlayMusic("music_meadow", 0.3f, true);
  EXPECT_TRUE(null_->played().empty());
  EXPECT_FLOAT_EQ(audio_->GetBackGroundMusicVolume(), 0.3f);
  EXPECT_FALSE(audio_->IsBackgroundMusicPlaying());

  box_->SwitchAudio();
  EXPECT_TRUE(box_->audioEnabled);
  EXPECT_FALSE(audio_->muteAllAudio());
  // The last argument asks for a restart. With false the music still starts here, because nothing
  // is playing.
  box_->PlayMusic("music_meadow", AudioBox::BACKGROUND_VOLUME, false);
  EXPECT_TRUE(audio_->IsBackgroundMusicPlaying());
  EXPECT_TRUE(Primary().loop);
  // No frame has run since the call, so the volume is set at once and not faded.
  EXPECT_FLOAT_EQ(audio_->GetBackGroundMusicVolume(), AudioBox::BACKGROUND_VOLUME);
  // A running soundtrack is not restarted unless asked.
  box_->PlayMusic("music_meadow", AudioBox::MENU_VOLUME, false);
  EXPECT_EQ(null_->CountPlayed("music_meadow"), 1);
  EXPECT_FLOAT_EQ(audio_->GetBackGroundMusicVolume(), AudioBox::MENU_VOLUME);
  box_->PlayMusic("music_meadow", AudioBox::MENU_VOLUME, true);
  EXPECT_EQ(null_->CountPlayed("music_meadow"), 2);
  box_->StopMusic();
  EXPECT_FALSE(audio_->IsBackgroundMusicPlaying());
}

TEST_F(SoundBankTest, OnePressOneClickEvenWhenTwoHandlersAcknowledgeIt) {
  box_->PlayClick();
  box_->PlayClick();
  EXPECT_EQ(null_->CountPlayed(box_->clipButton->name()), 1);
  // The repeat is suppressed per frame, so a press in the next frame clicks again.
  runtime_.RunFrame();
  box_->PlayClick();
  EXPECT_EQ(null_->CountPlayed(box_->clipButton->name()), 2);
}

}  // namespace
}  // namespace audiotest
