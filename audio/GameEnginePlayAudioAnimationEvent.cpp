/*
 * Exposes one method by name to the animation system and forwards its call to the audio service.
 */
#include "audio/GameEnginePlayAudioAnimationEvent.h"

#include "audio/GameEngineAudio.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void GameEnginePlayAudioAnimationEvent::Describe(platform::TypeBuilder<GameEnginePlayAudioAnimationEvent>& t) {
  t.Field("audioClip", &GameEnginePlayAudioAnimationEvent::audioClip)
      .Method("PlayAudioAnimationEvent", &GameEnginePlayAudioAnimationEvent::PlayAudioAnimationEvent);
}

void GameEnginePlayAudioAnimationEvent::PlayAudioAnimationEvent() {
  if (!audioClip) return;
  // No position is passed, so where this object stands does not affect the sound; without a
  // service the event does nothing.
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->PlayOneShot(audioClip, true, 1.0f);
}

}  // namespace kickabout
