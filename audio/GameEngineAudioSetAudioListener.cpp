/*
 * Awake looks up the AudioListener on its own object and stores it in the audio service, replacing
 * any listener registered earlier.
 */
#include "audio/GameEngineAudioSetAudioListener.h"

#include "audio/GameEngineAudio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kickabout {

void GameEngineAudioSetAudioListener::Awake() {
  platform::AudioListener* listener = GetComponent<platform::AudioListener>();
  if (!listener) {
    platform::Log::Warning("GameEngineAudioSetAudioListener: no AudioListener on '" + gameObject().name() + "'");
    return;
  }
  // Without a service the listener stays unregistered, as nothing here tries again.
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->audioListener = listener;
}

}  // namespace kickabout
