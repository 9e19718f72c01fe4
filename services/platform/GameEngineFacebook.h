#pragma once
// The social-network service. This build has no social network: every operation answers "not
// available" at once, so callers that wait for a result are never left hanging.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineFacebook : public GameEngineSingleton<GameEngineFacebook> {
  KB_COMPONENT(GameEngineFacebook, GameEngineSingleton<GameEngineFacebook>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  using InitResult = std::function<void(bool)>;
  using LogInResult = std::function<void(bool, bool, bool)>;
  /// The access token (nullptr: none), whether it is valid, whether the player cancelled.
  using TokenResult = std::function<void(const std::string*, bool, bool)>;
  /// The friends' ids (nullptr: no list).
  using FriendsResult = std::function<void(const std::vector<std::string>*)>;

  /// Callbacks waiting for an initialisation or a login that is running (never here: both
  /// answer at once). Emptied when the service is created.
  std::vector<InitResult> pendingInitCallbacks;
  std::vector<LogInResult> pendingLogInCallbacks;

  bool isInitializing = false;
  bool isLoggingIn = false;
  bool cancelledInSession = false;

  /// Calls `result(false)` when given.
  void Init(const InitResult& result);
  /// Calls `result(false, false, false)` when given.
  void LogIn(bool forceRelogin, const LogInResult& result);
  /// Calls `callback(nullptr, false, false)` when given.
  void RefreshFacebookAccessToken(bool forceRelogin, const TokenResult& callback);
  /// Calls `onDone(nullptr)` when given.
  void GetFriendsList(const FriendsResult& onDone);
  bool isUserLoggedIn() const { return false; }
  bool HasUserFriendsPemission() const { return false; }
  void Logout() {}
  void ActivateApp() {}
  void InviteFriends() {}
  void ResetCancelState() { cancelledInSession = false; }

  void Awake() override;
};

}  // namespace kickabout
