#include "quality/GameEngineQuality.h"

namespace kickabout {

void GameEngineQuality::Awake() { Log::Info("GameEngineQuality: started"); }

}  // namespace kickabout
