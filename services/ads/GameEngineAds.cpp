#include "services/ads/GameEngineAds.h"

namespace kickabout {

void GameEngineAds::Awake() { Log::Info("GameEngineAds: started"); }

}  // namespace kickabout
