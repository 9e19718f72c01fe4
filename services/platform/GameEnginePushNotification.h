#pragma once
// Push and local notifications. This platform has no notification service (PlatformFeatures):
// no device token ever arrives, so notifications are never enabled, and sending or scheduling
// does nothing. When the build configuration says push is supported, the token poll still runs
// every second from 1 s after start, as on the phones. A singleton service; main thread only.
#include <string>
#include <vector>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

struct GameEnginePushNotificationScheduled {
  std::string playerID;
  std::string message;
};

class GameEnginePushNotification : public GameEngineSingleton<GameEnginePushNotification> {
  KB_COMPONENT(GameEnginePushNotification, GameEngineSingleton<GameEnginePushNotification>)

 public:
  bool pushNotificationsEnabled = false;
  std::string token;
  std::vector<int> scheduledNotifications;
  std::vector<GameEnginePushNotificationScheduled> scheduledPushNotifications;
  float sendNextPushNotificationDelay = 0.0f;

  /// Asks the platform for a device token; there is none here.
  void UpdateDeviceToken();
  /// Enables push when the build supports it and no token exists yet.
  void RegisterPushNotifications();
  bool ArePushNotificationEnabled() const { return !token.empty(); }
  void SendPushNotification(const std::string& /*playerID*/, const std::string& /*message*/) {}
  void ScheduleLocalNotification(int /*seconds*/, const std::string& /*title*/, const std::string& /*text*/) {}
  void CancelLocalPushNotifications() {}
  void RelinkPlayerAccount() {}

  void Awake() override;
  static void Describe(TypeBuilder<GameEnginePushNotification>& t);
};

}  // namespace kickabout
