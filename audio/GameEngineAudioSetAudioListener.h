#pragma once
// Put beside the scene's AudioListener (on the main camera): when created, registers that
// listener with the audio service, which places listener-relative one-shots at it.
#include "platform/core/Component.h"

namespace kickabout {

class GameEngineAudioSetAudioListener : public platform::Component {
  KB_COMPONENT(GameEngineAudioSetAudioListener, platform::Component)

 public:
  void Awake() override;
};

}  // namespace kickabout
