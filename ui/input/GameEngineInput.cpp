#include "ui/input/GameEngineInput.h"

namespace kickabout {

void GameEngineInput::Awake() { Log::Info("GameEngineInput: started"); }

}  // namespace kickabout
