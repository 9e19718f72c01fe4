/*
 * Awake empties the schedules and, if the build configuration supports push, starts a repeating
 * call to UpdateDeviceToken; without a configuration, push counts as unsupported.
 */
#include "services/platform/GameEnginePushNotification.h"

#include "framework/core/GameEngine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/PlatformFeatures.h"

namespace kickabout {

namespace {
bool PushSupportedByBuild() {
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  return config && config->IsPushNotificationSupported;
}
}  // namespace

void GameEnginePushNotification::Describe(TypeBuilder<GameEnginePushNotification>& t) {
  t.Method("UpdateDeviceToken", &GameEnginePushNotification::UpdateDeviceToken);
}

void GameEnginePushNotification::Awake() {
  Log::Info("GameEnginePushNotification: started");
  scheduledNotifications.clear();
  scheduledPushNotifications.clear();
  // The string must match the name registered in Describe, so a rename has to change both.
  if (PushSupportedByBuild()) InvokeRepeating("UpdateDeviceToken", 1.0f, 1.0f);
}

void GameEnginePushNotification::UpdateDeviceToken() {
  // A platform with a notification service would hand its token over here.
  if (!platform::PlatformFeatures::HasPushNotifications()) return;
}

// Sets only the flag: ArePushNotificationEnabled() tests the token, so it still answers false
// afterwards.
void GameEnginePushNotification::RegisterPushNotifications() {
  if (PushSupportedByBuild() && token.empty()) pushNotificationsEnabled = true;
}

}  // namespace kickabout
