#include "framework/storage/GameEngineStorage.h"

namespace kickabout {

void GameEngineStorage::Awake() { Log::Info("GameEngineStorage: started"); }

}  // namespace kickabout
