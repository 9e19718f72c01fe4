#include "services/platform/GameEngineFacebook.h"

namespace kickabout {

void GameEngineFacebook::Awake() { Log::Info("GameEngineFacebook: started"); }

void GameEngineFacebook::Init(const std::function<void(bool)>& result) {
  if (result) result(false);
}

void GameEngineFacebook::LogIn(bool /*forceRelogin*/, const std::function<void(bool, bool, bool)>& result) {
  if (result) result(false, false, false);
}

}  // namespace kickabout
