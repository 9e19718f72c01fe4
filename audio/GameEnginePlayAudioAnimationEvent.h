#pragma once
// Lets an animation play a sound: its event "PlayAudioAnimationEvent" plays `audioClip` once on
// the audio service's UI source (at the listener when there is none). No clip, no sound.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kickabout {

class GameEnginePlayAudioAnimationEvent : public platform::Component {
  KB_COMPONENT(GameEnginePlayAudioAnimationEvent, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<GameEnginePlayAudioAnimationEvent>& t);

  platform::AudioClipPtr audioClip;

  void PlayAudioAnimationEvent();
};

}  // namespace kickabout
