#pragma once
// The social-network service. This build has no social network: every operation answers "not
// available" at once, so callers that wait for a result are never left hanging.
#include <functional>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineFacebook : public GameEngineSingleton<GameEngineFacebook> {
  KB_COMPONENT(GameEngineFacebook, GameEngineSingleton<GameEngineFacebook>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  bool isInitializing = false;
  bool isLoggingIn = false;
  bool cancelledInSession = false;

  /// Calls `result(false)` when given.
  void Init(const std::function<void(bool)>& result);
  /// Calls `result(false, false, false)` when given.
  void LogIn(bool forceRelogin, const std::function<void(bool, bool, bool)>& result);
  bool isUserLoggedIn() const { return false; }
  bool HasUserFriendsPemission() const { return false; }
  void Logout() {}
  void ActivateApp() {}
  void InviteFriends() {}
  void ResetCancelState() { cancelledInSession = false; }

  void Awake() override;
};

}  // namespace kickabout
