#pragma once
// The audio service: two background-music channels with volume fades, an optional random
// rotation of music tracks, a UI source for one-shots, the click of UI navigation and the
// global mute switches (stored as "MuteAllAudio" and "MuteMusic" in the settings store).
//
// A singleton service created by GameEngine at start from the template "GameEngineAudio"
// (content/templates/GameEngineAudio.json), which supplies the sources and clips; it lives for
// the whole run. Main thread only. Every call is safe with missing sources or clips: nothing
// plays.
//
//     GameEngineAudio* audio = GameEngineAudio::Instance();
//     if (audio) audio->SetMuteMusic(true);          // a settings panel's music switch
//     if (audio) audio->SetBackgroundMusicVolume(0.2f, 1.0f);  // fade to 0.2 over 1 s
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace platform {
class AudioSource;
class AudioListener;
template <class S>
class RecordBuilder;
}  // namespace platform

namespace kickabout {

/// One music channel (template data for its source; the rest is the running fade).
struct GameEngineAudioBackground {
  platform::Ref<platform::AudioSource> audioSource;
  bool audioFade = false;        // a fade is running
  float audioFadeTarget = 1.0f;  // volume the fade ends at
  float audioFadeTime = 1.0f;    // rate factor: the whole change takes 1 / audioFadeTime s
  bool audioFadeUp = false;      // fading upwards
  float audioFadeDiff = 0.0f;    // target minus the volume at the start of the fade
  bool isPlaying = false;        // started through PlayBackgroundMusic / the track rotation
  static void Describe(platform::RecordBuilder<GameEngineAudioBackground>& r);
};

/// A music track of the rotation with its own volume.
struct GameEngineAudioPoolEntry {
  platform::AudioClipPtr audioClip;
  float volume = 1.0f;
  static void Describe(platform::RecordBuilder<GameEngineAudioPoolEntry>& r);
};

enum class GameEngineAudioChannel { Primary = 0, Secondary = 1 };

class GameEngineAudio : public GameEngineSingleton<GameEngineAudio> {
  KB_COMPONENT(GameEngineAudio, GameEngineSingleton<GameEngineAudio>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};
  static constexpr const char* kKeyMuteAllAudio = "MuteAllAudio";
  static constexpr const char* kKeyMuteMusic = "MuteMusic";

  static void Describe(platform::TypeBuilder<GameEngineAudio>& t);

  GameEngineAudioBackground audioBackgroundPrimary;
  GameEngineAudioBackground audioBackgroundSecondary;
  platform::AudioClipPtr clickSound;
  std::vector<GameEngineAudioPoolEntry> audioSourceBackgrounds;  // may be empty
  int audioSourceBackgroundsIndex = -1;  // rotation track on the primary channel; -1 = none
  platform::Ref<platform::AudioSource> audioSourceUI;
  platform::Ref<platform::AudioListener> audioListener;  // set by GameEngineAudioSetAudioListener

  // ---- mute switches (what a settings panel toggles) ----
  bool muteAllAudio() const { return _muteAllAudio; }
  /// Stores the flag, sets the listener's global volume to 0 (muted) or 1 and writes
  /// "MuteAllAudio" into the settings store (saved with its next save).
  void SetMuteAllAudio(bool mute);
  bool muteMusic() const { return _muteMusic; }
  /// Stores the flag and writes "MuteMusic". Music already playing keeps playing; the flag
  /// only keeps PlayBackgroundMusic from starting any.
  void SetMuteMusic(bool mute);
  /// The music switch of a settings panel: off sets muteMusic and stops both channels; on
  /// clears it and starts the primary channel's music again (its last clip, or the rotation)
  /// when it is silent.
  void SetMusicSwitch(bool on);
  /// Neither muteMusic nor muteAllAudio is set.
  bool canPlayBackgroundMusic() const { return !_muteMusic && !_muteAllAudio; }
  /// Global listener volume 0 when muteAllAudio, else 1.
  void ApplyAudioSettings();

  // ---- music ----
  /// When music may play and the primary channel is silent (or restartIfAlreadyPlaying):
  /// PlayNextBackgroundMusic(nextAudioClip). Cancels a pending delayed stop of the primary.
  void PlayBackgroundMusic(bool restartIfAlreadyPlaying, const platform::AudioClipPtr& nextAudioClip = nullptr);
  /// With a clip: the primary plays it once at volume 1. Without one, with a rotation: a random
  /// track, faded in to its volume over 1 s. Without either: the primary restarts its clip.
  void PlayNextBackgroundMusic(const platform::AudioClipPtr& nextAudioClip = nullptr);
  /// Plays `clip` once on the channel (on the primary with a rotation track set, fades to that
  /// track's volume over 1 s). Cancels the channel's pending delayed stop.
  void PlayBackgroundMusic(GameEngineAudioChannel channel, const platform::AudioClipPtr& clip);
  void StopBackgroundMusic(GameEngineAudioChannel channel = GameEngineAudioChannel::Primary);
  void StopPrimaryBackgroundMusic();
  void StopSecondaryBackgroundMusic();
  bool IsBackgroundMusicPlaying(GameEngineAudioChannel channel = GameEngineAudioChannel::Primary) const;
  /// fadeTime 0 sets the volume at once (ending a running fade); otherwise the volume moves
  /// linearly to `volume` over 1 / fadeTime seconds.
  void SetBackgroundMusicVolume(float volume, float fadeTime,
                                GameEngineAudioChannel channel = GameEngineAudioChannel::Primary);
  /// The primary source's volume (0 without a source).
  float GetBackGroundMusicVolume() const;
  /// If the primary channel is playing: stop it and PlayBackgroundMusic(true).
  void RestartAudio();
  /// The source of a channel, or nullptr.
  platform::AudioSource* ChannelSource(GameEngineAudioChannel channel) const;
  GameEngineAudioBackground& Channel(GameEngineAudioChannel channel);

  // ---- one-shots ----
  /// Nothing without a clip. With useUIAudioSource and a UI source: a one-shot on it at
  /// `volume`; otherwise at the listener's position (the world origin without a listener).
  void PlayOneShot(const platform::AudioClipPtr& clip, bool useUIAudioSource, float volume);
  /// The clip at a world point (falls off with the distance to the listener).
  void PlayOneShot(const platform::AudioClipPtr& clip, platform::Vector3 position, float volume);
  /// The click: at once at the listener (forceImmediately), else one frame later on the UI
  /// source.
  void Click(bool forceImmediately = false);
  /// A uniformly random clip of `clips`, played once on `source`; nothing for an empty list or
  /// no source.
  void PlayRandomClip(const std::vector<platform::AudioClipPtr>& clips, platform::AudioSource* source);

  /// Where world-point one-shots without a position are placed: the listener, else the origin.
  platform::Vector3 ListenerPosition() const;

  void Awake() override;
  void Update() override;

 private:
  void StartFade(GameEngineAudioBackground& channel, float target, float rate);
  static void StepFade(GameEngineAudioBackground& channel, float dt);
  void PlayDelayedClick();
  void WriteSetting(const char* key, bool value);

  bool _muteAllAudio = false;
  bool _muteMusic = false;
  int pendingClicks_ = 0;  // delayed clicks waiting for the next frame
  int pendingClickFrame_ = -1;
};

}  // namespace kickabout
