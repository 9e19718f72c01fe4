#pragma once
// The scene's sound bank (tag "AudioBox", one per scene): plays the game's effects through a
// small rotation of sources and the course music through the audio service, and follows the
// player's sound switch kept by the progress store.
//
// Callers find it with AudioBox::Find() (the first active object tagged "AudioBox"); every
// call is safe when a scene has none (nothing plays).
#include "game/sound/Sounds.h"
#include "platform/core/Component.h"

namespace kickabout {

class AudioBox : public platform::Component {
  KB_COMPONENT(AudioBox, platform::Component)

 public:
  static constexpr float BACKGROUND_VOLUME = 0.125f;
  static constexpr float MENU_VOLUME = 0.9f;

  /// The scene's bank, or nullptr.
  static AudioBox* Find();
  /// Find()->PlaySound(...) when there is a bank.
  static void Play(Sounds sound, float volume = 1.0f, float pitch = 1.0f);
  /// Find()->PlayClick() when there is a bank.
  static void Click();

  void PlaySound(Sounds sound, float volume, float pitch);
  void PlayClick();
  bool IsAudioEnabled() const;
  void SwitchAudio();
  void ApplySavedSetting();
};

}  // namespace kickabout
