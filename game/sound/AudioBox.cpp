#include "game/sound/AudioBox.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kickabout {

const char* SoundName(Sounds sound) {
  static constexpr const char* kNames[] = {"Goal",  "Kick", "Bounce", "Whistle", "Pole",
                                           "BallBurst", "WaterSplash", "Swipe", "Zoom",
                                           "Explosion", "Star", "Buzz", "Start", "PopUp",
                                           "Cannon", "Spin", "Sand", "Bumper", "Boing", "Hole"};
  const auto i = static_cast<int>(sound);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

// Interim bank: reports what would play until the sound bank proper replaces this file.
AudioBox* AudioBox::Find() { return nullptr; }

void AudioBox::Play(Sounds sound, float volume, float pitch) {
  if (AudioBox* box = Find()) {
    box->PlaySound(sound, volume, pitch);
    return;
  }
  platform::Log::Info(std::string("AudioBox: sound ") + SoundName(sound) + " (volume " +
                      std::to_string(volume) + ", pitch " + std::to_string(pitch) + ")");
}

void AudioBox::Click() {
  if (AudioBox* box = Find()) box->PlayClick();
  else platform::Log::Info("AudioBox: sound Click");
}

void AudioBox::PlaySound(Sounds, float, float) {}
void AudioBox::PlayClick() {}
bool AudioBox::IsAudioEnabled() const { return true; }
void AudioBox::SwitchAudio() {}
void AudioBox::ApplySavedSetting() {}

}  // namespace kickabout
