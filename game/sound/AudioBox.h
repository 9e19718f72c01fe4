#pragma once
// The scene's sound bank (tag "AudioBox", one per scene, from the template "AudioBox"): maps
// the 20 Sounds to clips, plays effects through a small rotation of sources so overlapping
// effects do not cut each other off, plays the course music through the audio service, and
// follows the player's sound switch ("audio" in the preferences, kept by the progress store).
//
// Callers find it with AudioBox::Find() (the first active object tagged "AudioBox"); the static
// Play/Click helpers are safe when a scene has none (nothing plays). Main thread only.
//
//     AudioBox::Play(Sounds::Star, 1.0f, pitch);     // an effect
//     if (AudioBox* box = AudioBox::Find()) box->SwitchAudio();   // a settings panel's switch
#include <string>
#include <vector>

#include "game/sound/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
}

namespace kickabout {

class StorageManager;

class AudioBox : public platform::Component {
  KB_COMPONENT(AudioBox, platform::Component)

 public:
  static constexpr float BACKGROUND_VOLUME = 0.125f;  // music volume during play
  static constexpr float MENU_VOLUME = 0.9f;          // music volume in the main menu
  static constexpr const char* kTag = "AudioBox";

  static void Describe(platform::TypeBuilder<AudioBox>& t);

  /// The scene's bank, or nullptr.
  static AudioBox* Find();
  /// Find()->PlaySound(...) when there is a bank.
  static void Play(Sounds sound, float volume = 1.0f, float pitch = 1.0f);
  /// Find()->PlayClick() when there is a bank.
  static void Click();
  /// The player's stored sound switch (true when none is stored yet).
  static bool StoredAudioSwitch();

  platform::AudioClipPtr clipGoal, clipKick, clipBounce, clipWhistle, clipPole, clipBallBurst,
      clipWaterSplash, clipSwipe, clipZoom, clipExplosion, clipStar, clipBuzz, clipStart, clipPopUp,
      clipCannon, clipSpin, clipSand, clipBumper, clipBoing, clipHole;
  platform::AudioClipPtr clipButton;  // button click
  /// The effect rotation: quieter effects take the next source in turn.
  std::vector<platform::Ref<platform::AudioSource>> audioSources;
  /// Effects at full volume; it keeps its own configured volume.
  platform::Ref<platform::AudioSource> audioSourceFixedVolume;
  platform::Ref<StorageManager> storageManager;  // found when created
  int indexAudioSource = 0;                       // next source of the rotation
  bool audioEnabled = true;                       // copy of the stored sound switch

  /// The clip of `sound`, or nullptr for a value outside the table (or a clip not set).
  platform::AudioClipPtr GetClip(Sounds sound) const;

  /// Only with sound on: the clip of `sound` through PlayClipWithCurrentAudioSource.
  void PlaySound(Sounds sound, float volume, float pitch);
  /// The same for any clip (a device's own clip, a ball type's bounce).
  void PlayClip(const platform::AudioClipPtr& clip, float volume, float pitch);
  /// clipButton at volume 1, pitch 1, only with sound on. A second click in the same frame is
  /// dropped: one press plays one click even when two handlers acknowledge it.
  void PlayClick();
  /// Volume >= 1: once on the fixed-volume source at `pitch`. Otherwise on the next source of
  /// the rotation at `volume` and `pitch`, and the rotation moves on (wrapping).
  void PlayClipWithCurrentAudioSource(const platform::AudioClipPtr& clip, float volume, float pitch);

  /// Sets the music volume at once (also with sound off); then, with sound on and either
  /// `restartWhenPlaying` or silent music, plays `clip` looping on the primary channel.
  void PlayMusic(const platform::AudioClipPtr& clip, float volume, bool restartWhenPlaying);
  /// PlayMusic with a clip resource name (a course's "soundtrack"); nothing for "" or a name
  /// that does not load.
  void PlayMusic(const std::string& clipName, float volume, bool restartWhenPlaying);
  void StopMusic();

  /// Toggles the stored sound switch (saved at once), then ApplySavedSetting().
  void SwitchAudio();
  /// The stored sound switch.
  bool IsAudioEnabled() const;
  /// audioEnabled = the stored switch; the audio service's muteAllAudio = !audioEnabled.
  void ApplySavedSetting();

  void Awake() override;
  void Start() override;

 private:
  int lastClickFrame_ = -1;
};

}  // namespace kickabout
