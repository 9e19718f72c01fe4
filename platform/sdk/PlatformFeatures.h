#pragma once
// Which store and device services the platform has. The phone builds talk to the store's game
// services (leaderboards, achievements), a social network, the system share sheet, the screen
// recorder and push notifications; the desktop build has none of them, and the framework's
// services for them answer "not available" (see services/platform). Network reachability is
// real on every platform (NetworkReachability).
namespace platform {

class PlatformFeatures {
 public:
  static bool HasGameServices() { return false; }
  static bool HasSocialNetwork() { return false; }
  static bool HasShareSheet() { return false; }
  static bool HasScreenRecorder() { return false; }
  static bool HasPushNotifications() { return false; }
};

}  // namespace platform
