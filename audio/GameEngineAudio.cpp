/*
 * Plays the game's music on two channels and its one-shot sounds, and keeps the two mute switches.
 * Awake reads the switches from the settings store; each later change is written back. Starting
 * list music only sets up a clip and a fade: Update then moves the fades on, follows a finished
 * primary clip with another from the list, and plays clicks held back from an earlier frame. A
 * channel's isPlaying flag says that music is wanted, while its source says whether sound is
 * running now, and Update compares the two.
 */
#include "audio/GameEngineAudio.h"

#include <algorithm>

#include "audio/GameEngineAudioSetAudioListener.h"
#include "audio/GameEngineAudioSourceDistance.h"
#include "audio/GameEngineAudioSettingsStore.h"
#include "audio/GameEnginePlayAudioAnimationEvent.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

namespace {
// The audio layer's small components are recorded with the service, so content can name them
// wherever the framework is linked.
[[maybe_unused]] const bool kAudioTypesRecorded = [] {
  (void)TypeOf<GameEngineAudio>();
  (void)TypeOf<GameEngineAudioSetAudioListener>();
  (void)TypeOf<GameEngineAudioSourceDistance>();
  (void)TypeOf<GameEnginePlayAudioAnimationEvent>();
  // The value itself is of no use; initialising the constant is what makes the TypeOf calls above
  // run.
  return true;
}();

// One-shots are placed and started at normal speed even while the game is slowed or paused.
class TimeScaleOne {
 public:
  // Holds the time scale at 1 for as long as the object lives, so it must be a named local: an
  // unnamed temporary would restore the scale at once.
  TimeScaleOne() : saved_(Time::timeScale()) { Time::SetTimeScale(1.0f); }
  // Runs on every way out of the scope, including the early return in PlayOneShot, so a paused
  // game goes back to its scale of 0.
  ~TimeScaleOne() { Time::SetTimeScale(saved_); }
  // A copy would restore the scale a second time, possibly over a newer value.
  TimeScaleOne(const TimeScaleOne&) = delete;
  TimeScaleOne& operator=(const TimeScaleOne&) = delete;

 private:
  float saved_;
};
}  // namespace

// Only the source is recorded. The flag and the fade values are working state, set by the code
// below.
void GameEngineAudioBackground::Describe(RecordBuilder<GameEngineAudioBackground>& r) {
  r.Field("audioSource", &GameEngineAudioBackground::audioSource);
}

void GameEngineAudioPoolEntry::Describe(RecordBuilder<GameEngineAudioPoolEntry>& r) {
  r.Field("audioClip", &GameEngineAudioPoolEntry::audioClip).Field("volume", &GameEngineAudioPoolEntry::volume);
}

// The two Stop methods are recorded under the same names that CancelInvoke is given below, so a
// rename has to change both places.
void GameEngineAudio::Describe(TypeBuilder<GameEngineAudio>& t) {
  t.Field("audioBackgroundPrimary", &GameEngineAudio::audioBackgroundPrimary)
      .Field("audioBackgroundSecondary", &GameEngineAudio::audioBackgroundSecondary)
      .Field("clickSound", &GameEngineAudio::clickSound)
      .Field("audioSourceBackgrounds", &GameEngineAudio::audioSourceBackgrounds)
      .Field("audioSourceUI", &GameEngineAudio::audioSourceUI)
      .Method("StopPrimaryBackgroundMusic", &GameEngineAudio::StopPrimaryBackgroundMusic)
      .Method("StopSecondaryBackgroundMusic", &GameEngineAudio::StopSecondaryBackgroundMusic);
}

void GameEngineAudio::Awake() {
  // -1 means no list entry has been chosen yet; PlayBackgroundMusic tests for it before using the
  // index.
  audioSourceBackgroundsIndex = -1;
  audioBackgroundPrimary.isPlaying = false;
  audioBackgroundSecondary.isPlaying = false;
  // Setting both through their properties applies the listener volume and writes them back.
  SetMuteAllAudio(GameEngineAudioSettingsStore::Read(kKeyMuteAllAudio, false));
  SetMuteMusic(GameEngineAudioSettingsStore::Read(kKeyMuteMusic, false));
  platform::Log::Info("GameEngineAudio: started");
}

// ---------------------------------------------------------------- mute switches

void GameEngineAudio::SetMuteAllAudio(bool mute) {
  _muteAllAudio = mute;
  // Must follow the assignment, because it reads the field and not the argument.
  ApplyAudioSettings();
  WriteSetting(kKeyMuteAllAudio, mute);
}

// Only stores the choice. Music that is already playing goes on; SetMusicSwitch is the call that
// also stops or starts it.
void GameEngineAudio::SetMuteMusic(bool mute) {
  _muteMusic = mute;
  WriteSetting(kKeyMuteMusic, mute);
}

void GameEngineAudio::SetMusicSwitch(bool on) {
  // The switch says "music on" while the stored setting says "muted", hence the negation.
  SetMuteMusic(!on);
  if (!on) {
    StopBackgroundMusic(GameEngineAudioChannel::Primary);
    StopBackgroundMusic(GameEngineAudioChannel::Secondary);
    return;
  }
  const AudioSource* primary = audioBackgroundPrimary.audioSource.get();
  // Starts only if there is something to play, a clip on the source or a list. The false leaves
  // music that is already running untouched.
  if ((primary && primary->clip) || !audioSourceBackgrounds.empty()) PlayBackgroundMusic(false, nullptr);
}

// Works on the listener, so the sources keep their own volumes and fades carry on while muted.
void GameEngineAudio::ApplyAudioSettings() { AudioListener::SetVolume(_muteAllAudio ? 0.0f : 1.0f); }

void GameEngineAudio::WriteSetting(const char* key, bool value) { GameEngineAudioSettingsStore::Write(key, value); }

// ---------------------------------------------------------------- music

GameEngineAudioBackground& GameEngineAudio::Channel(GameEngineAudioChannel channel) {
  return channel == GameEngineAudioChannel::Secondary ? audioBackgroundSecondary : audioBackgroundPrimary;
}

// Null when the channel has no source; callers have to test for it.
AudioSource* GameEngineAudio::ChannelSource(GameEngineAudioChannel channel) const {
  return (channel == GameEngineAudioChannel::Secondary ? audioBackgroundSecondary : audioBackgroundPrimary)
      .audioSource.get();
}

void GameEngineAudio::PlayBackgroundMusic(bool restartIfAlreadyPlaying, const AudioClipPtr& nextAudioClip) {
  // Done before the early returns, so a call that leaves the current music running also drops a
  // stop that was still pending.
  CancelInvoke("StopPrimaryBackgroundMusic");
  if (!canPlayBackgroundMusic()) return;
  // When music is playing and no restart is asked for, nextAudioClip is ignored, not queued.
  if (IsBackgroundMusicPlaying() && !restartIfAlreadyPlaying) return;
  PlayNextBackgroundMusic(nextAudioClip);
}

// Three cases: a given clip, else a random entry of the list, else the clip already on the source
// from its start.
void GameEngineAudio::PlayNextBackgroundMusic(const AudioClipPtr& nextAudioClip) {
  AudioSource* source = audioBackgroundPrimary.audioSource.get();
  if (source) {
    if (nextAudioClip) {
      source->clip = nextAudioClip;
      // A looping clip would never end, and Update waits for the end to choose the next one.
      source->loop = false;
      source->volume = 1.0f;
      // A fade still running would pull the volume away from 1 again in the next Update.
      audioBackgroundPrimary.audioFade = false;
      source->Play();
    } else if (!audioSourceBackgrounds.empty()) {
      const int n = static_cast<int>(audioSourceBackgrounds.size());
      // The clamp keeps the index valid even if the draw gave n: with three entries a 3 becomes 2.
      // The same entry may come up twice in a row.
      audioSourceBackgroundsIndex = std::clamp(Random::Range(0, n), 0, n - 1);
      const GameEngineAudioPoolEntry& entry = audioSourceBackgrounds[static_cast<size_t>(audioSourceBackgroundsIndex)];
      source->clip = entry.audioClip;
      source->loop = false;
      source->Play();
      // Fades from the source's present volume, not from silence, to the entry's own volume in
      // about one second.
      StartFade(audioBackgroundPrimary, entry.volume, 1.0f);
    } else {
      source->Stop();
      source->Play();
    }
  }
  // Set even without a source, which is why Update tests the pointer as well as the flag.
  audioBackgroundPrimary.isPlaying = true;
}

void GameEngineAudio::PlayBackgroundMusic(GameEngineAudioChannel channel, const AudioClipPtr& clip) {
  CancelInvoke(channel == GameEngineAudioChannel::Secondary ? "StopSecondaryBackgroundMusic"
                                                            : "StopPrimaryBackgroundMusic");
  AudioSource* source = ChannelSource(channel);
  if (!source) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
  // The primary channel fades to the volume of the list entry chosen last. The index is checked at
  // both ends because it starts at -1 and the list may have become shorter since.
  if (channel == GameEngineAudioChannel::Primary && audioSourceBackgroundsIndex >= 0 &&
      audioSourceBackgroundsIndex < static_cast<int>(audioSourceBackgrounds.size()))
    StartFade(audioBackgroundPrimary,
              audioSourceBackgrounds[static_cast<size_t>(audioSourceBackgroundsIndex)].volume, 1.0f);
}

void GameEngineAudio::StopBackgroundMusic(GameEngineAudioChannel channel) {
  const bool secondary = channel == GameEngineAudioChannel::Secondary;
  CancelInvoke(secondary ? "StopSecondaryBackgroundMusic" : "StopPrimaryBackgroundMusic");
  GameEngineAudioBackground& c = Channel(channel);
  // Without this Update would take the stopped source for a finished clip and start the next one.
  c.isPlaying = false;
  if (AudioSource* source = c.audioSource.get()) source->Stop();
}

// Wrappers without arguments, so that a stop can be called by its recorded name.
void GameEngineAudio::StopPrimaryBackgroundMusic() { StopBackgroundMusic(GameEngineAudioChannel::Primary); }
void GameEngineAudio::StopSecondaryBackgroundMusic() { StopBackgroundMusic(GameEngineAudioChannel::Secondary); }

bool GameEngineAudio::IsBackgroundMusicPlaying(GameEngineAudioChannel channel) const {
  const AudioSource* source = ChannelSource(channel);
  // Asks the source and not the flag, so it is false in the gap between two clips although music
  // is still wanted.
  return source && source->isPlaying();
}

void GameEngineAudio::SetBackgroundMusicVolume(float volume, float fadeTime, GameEngineAudioChannel channel) {
  GameEngineAudioBackground& c = Channel(channel);
  if (fadeTime == 0.0f) {
    // Ends a running fade, whose next step would otherwise overwrite the volume set here.
    c.audioFade = false;
    if (AudioSource* source = c.audioSource.get()) source->volume = volume;
    return;
  }
  StartFade(c, volume, fadeTime);
}

float GameEngineAudio::GetBackGroundMusicVolume() const {
  const AudioSource* source = audioBackgroundPrimary.audioSource.get();
  return source ? source->volume : 0.0f;
}

void GameEngineAudio::RestartAudio() {
  // Silent music stays silent. Otherwise a non-empty list gives a new random entry, not the clip
  // that was playing.
  if (!IsBackgroundMusicPlaying()) return;
  StopBackgroundMusic(GameEngineAudioChannel::Primary);
  PlayBackgroundMusic(true, nullptr);
}

// A new fade replaces a running one and begins at the volume reached so far. The rate is the share
// of the whole way covered per second, so 1 takes one second and 2 takes half a second.
void GameEngineAudio::StartFade(GameEngineAudioBackground& c, float target, float rate) {
  const AudioSource* source = c.audioSource.get();
  const float current = source ? source->volume : 0.0f;
  c.audioFadeTarget = target;
  c.audioFadeTime = rate;
  // Fixed once here, so the fade is linear; taking the difference anew in each step would slow it
  // down near the target.
  c.audioFadeDiff = target - current;
  c.audioFadeUp = c.audioFadeDiff > 0.0f;
  c.audioFade = true;
}

void GameEngineAudio::StepFade(GameEngineAudioBackground& c, float dt) {
  if (!c.audioFade) return;
  AudioSource* source = c.audioSource.get();
  if (!source) {
    c.audioFade = false;
    return;
  }
  // From 0.2 to 1.0 at rate 1 the difference is 0.8, so a frame of 0.02 s adds 0.016 and the fade
  // takes about 50 frames. With dt at 0 the volume stands still.
  float v = source->volume + c.audioFadeDiff * dt * c.audioFadeTime;
  // The step that would pass the target lands on it: a fade never overshoots and always ends
  // (also when it started at the target, with nothing to change).
  if ((c.audioFadeUp && v >= c.audioFadeTarget) || (!c.audioFadeUp && v <= c.audioFadeTarget)) {
    v = c.audioFadeTarget;
    c.audioFade = false;
  }
  source->volume = v;
}

void GameEngineAudio::Update() {
  // Runs before the fades, so a fade started by a new clip gets its first step in the same frame.
  if (audioBackgroundPrimary.isPlaying && !audioSourceBackgrounds.empty()) {
    const AudioSource* primary = audioBackgroundPrimary.audioSource.get();
    // A paused source is not playing either, but its clip has not ended and must not be replaced.
    if (primary && !primary->isPlaying() && !primary->isPaused()) PlayNextBackgroundMusic(nullptr);
  }
  const float dt = Time::deltaTime();
  StepFade(audioBackgroundPrimary, dt);
  StepFade(audioBackgroundSecondary, dt);
  // Strictly greater: a click asked for in frame 100 sounds in frame 101 at the earliest, and a
  // further click before then moves the wait on.
  if (pendingClicks_ > 0 && Time::frameCount() > pendingClickFrame_) PlayDelayedClick();
}

// ---------------------------------------------------------------- one-shots

Vector3 GameEngineAudio::ListenerPosition() const {
  if (const AudioListener* l = audioListener.get()) return l->transform().position();
  // Without a listener the sound is placed at the origin.
  return Vector3::zero();
}

void GameEngineAudio::PlayOneShot(const AudioClipPtr& clip, bool useUIAudioSource, float volume) {
  if (!clip) return;
  TimeScaleOne normalSpeed;
  if (useUIAudioSource) {
    // Without a UI source the sound is not lost: it falls through to the listener's position.
    if (AudioSource* ui = audioSourceUI.get()) {
      ui->PlayOneShot(clip, volume);
      return;
    }
  }
  AudioSource::PlayClipAtPoint(clip, ListenerPosition(), volume);
}

void GameEngineAudio::PlayOneShot(const AudioClipPtr& clip, Vector3 position, float volume) {
  if (!clip) return;
  TimeScaleOne normalSpeed;
  AudioSource::PlayClipAtPoint(clip, position, volume);
}

void GameEngineAudio::Click(bool forceImmediately) {
  if (forceImmediately) {
    // The immediate click plays at the listener, the delayed one on the UI source.
    PlayOneShot(clickSound, false, 1.0f);
    return;
  }
  // Played on a later frame: a press that also changes the selection clicks after the change.
  ++pendingClicks_;
  pendingClickFrame_ = Time::frameCount();
}

void GameEngineAudio::PlayDelayedClick() {
  // Clears the whole count, so three presses in one frame give a single click.
  pendingClicks_ = 0;
  PlayOneShot(clickSound, true, 1.0f);
}

void GameEngineAudio::PlayRandomClip(const std::vector<AudioClipPtr>& clips, AudioSource* source) {
  if (clips.empty() || !source) return;
  const int n = static_cast<int>(clips.size());
  const AudioClipPtr& clip = clips[static_cast<size_t>(std::clamp(Random::Range(0, n), 0, n - 1))];
  // An empty slot in the list leaves the source and whatever it is playing as they were.
  if (!clip) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}

}  // namespace kickabout
