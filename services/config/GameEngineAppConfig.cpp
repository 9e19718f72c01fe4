#include "services/config/GameEngineAppConfig.h"

namespace kickabout {

void GameEngineAppConfig::Awake() { Log::Info("GameEngineAppConfig: started"); }

void GameEngineAppConfig::CheckForDownload(const std::string& reason) {
  Log::Info("GameEngineAppConfig: CheckForDownload " + reason);
}

}  // namespace kickabout
