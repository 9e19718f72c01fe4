#include "services/newsfeed/GameEngineNewsfeed.h"

namespace kickabout {

void GameEngineNewsfeed::Awake() { Log::Info("GameEngineNewsfeed: started"); }

}  // namespace kickabout
