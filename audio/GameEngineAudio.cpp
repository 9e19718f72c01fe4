#include "audio/GameEngineAudio.h"

namespace kickabout {

void GameEngineAudio::Awake() { Log::Info("GameEngineAudio: started"); }

}  // namespace kickabout
