/*
 * Each request that takes a callback is answered on the caller's stack before the method returns,
 * so nothing here joins the pending lists. The checks skip an empty std::function, which would
 * throw std::bad_function_call if called.
 */
#include "services/platform/GameEngineFacebook.h"

namespace kickabout {

void GameEngineFacebook::Awake() {
  Log::Info("GameEngineFacebook: started");
  pendingInitCallbacks.clear();
  pendingLogInCallbacks.clear();
}

void GameEngineFacebook::Init(const InitResult& result) {
  if (result) result(false);
}

void GameEngineFacebook::LogIn(bool /*forceRelogin*/, const LogInResult& result) {
  if (result) result(false, false, false);
}

void GameEngineFacebook::RefreshFacebookAccessToken(bool /*forceRelogin*/, const TokenResult& callback) {
  if (callback) callback(nullptr, false, false);
}

void GameEngineFacebook::GetFriendsList(const FriendsResult& onDone) {
  if (onDone) onDone(nullptr);
}

}  // namespace kickabout
