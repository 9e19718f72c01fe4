#include "services/newsfeed/GameEngineNewsfeed.h"

namespace kickabout {

void GameEngineNewsfeed::Awake() { Log::Info("GameEngineNewsfeed: started"); }

void GameEngineNewsfeed::OnShowNewsfeed(const std::string& location) { (void)location; }

}  // namespace kickabout
