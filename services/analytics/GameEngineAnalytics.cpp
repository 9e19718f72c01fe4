#include "services/analytics/GameEngineAnalytics.h"

namespace kickabout {

void GameEngineAnalytics::Awake() { Log::Info("GameEngineAnalytics: started"); }

void GameEngineAnalytics::DesignEvent(const std::string& path) {
  Log::Info("GameEngineAnalytics: DesignEvent: " + path);
}

bool GameEngineAnalytics::IsOptedOut() const { return optedOut_; }

void GameEngineAnalytics::SetOptedOut(bool optedOut) { optedOut_ = optedOut; }

}  // namespace kickabout
