/*
 * Registers enabled listeners with the current AudioSystem and forwards the static volume and
 * pause calls to that system's mixer. Each static call looks the system up afresh, while a
 * listener remembers the one it joined.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void AudioListener::Describe(TypeBuilder<AudioListener>& /*t*/) {}

AudioListener::~AudioListener() {
  if (system_) system_->RemoveListener(*this);
}

void AudioListener::OnEnable() {
  // The first system found is kept, so removal goes to the one that was joined. If there was none,
  // the next enable looks again.
  if (!system_) system_ = AudioSystem::Current();
  if (system_) system_->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(*this);
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* sys = AudioSystem::Current())
    sys->mixer().SetMasterVolume(volume);
  else
    Log::Warning("AudioListener: no audio system; volume ignored");
}

float AudioListener::volume() {
  AudioSystem* sys = AudioSystem::Current();
  return sys ? sys->mixer().masterVolume() : 1.0f;
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* sys = AudioSystem::Current())
    sys->mixer().SetMasterPaused(paused);
  else
    Log::Warning("AudioListener: no audio system; pause ignored");
}

bool AudioListener::paused() {
  AudioSystem* sys = AudioSystem::Current();
  return sys ? sys->mixer().masterPaused() : false;
}

}  // namespace platform
