#pragma once
// One build's identity and switches: a record of the build settings, one file per target under
// content/assets/build/ (Android.json, Amazon.json), listed by BuildSettings.json. Fields keep
// their declaration order of the data; those "not read at run time" are carried for build tools.
#include <string>
#include <vector>

#include "framework/core/QuillmarshBuildTarget.h"

namespace kickabout {

/// The game's tuning values of one build. None are defined yet; the record is carried so a
/// configuration file may hold a "gameConfiguration" object.
struct GameConfiguration {
  static void Describe(platform::RecordBuilder<GameConfiguration>& r);
};

struct GameEngineBuildConfiguration {
  std::string configurationName = "New configuration";
  QuillmarshBuildTarget buildTarget = QuillmarshBuildTarget::Android;
  std::string buildDefines;
  std::string buildSuffix;
  bool batchBuild = false;
  std::string appName;
  std::string appDisplayName;
  std::string appStoreID;
  std::string appStoreURL;
  std::string bundleID;
  std::vector<std::string> languages;
  bool enablePlayfab = false;
  bool enableNetwork = false;
  bool enableAttribution = false;
  bool enableFacebook = false;
  bool enableGooglePlay = false;
  bool enableGameCenter = false;
  bool enableSharing = false;
  bool enablePushNotifications = false;
  /// The app version: analytics start and install events, storage's last played version.
  std::string gameVersion = "0.0.0";
  std::string gameVersionMultiplayerBase = "0.0.0";
  std::string bundleVersionCode;
  /// Address of the remote configuration file.
  std::string appConfigFile;
  std::string adNetwork_GameID;
  std::string adNetwork_PlacementRewarded;
  std::string adNetwork_PlacementInterstitial;
  std::string adNetwork_PlacementBanner;
  std::string heyzap_AdmobApplicationIdentifier;
  bool isKochavaEnabled = false;
  bool usesPhoton = false;
  /// Platform ids by leaderboard and achievement number.
  std::vector<std::string> leaderboards;
  std::vector<std::string> achievements;
  std::string engineProjectID;
  std::string facebookInviteURL;
  std::string facebookInvitePreviewURL;
  std::string facebookID;

  // Stored feature switches; read them through the effective properties below.
  bool IsMoreGamesSupported = false;
  bool IsTouchSupported = false;
  bool IsMouseSupported = false;
  bool IsKeyboardSupported = false;
  bool IsPatchDownloadSupported = false;
  bool IsVideoSupported = false;
  bool IsRatingSupported = false;
  bool IsLeaderboardSupported = false;
  bool IsAchievementSupported = false;
  bool IsShareSupported = false;
  bool IsWebBrowserSupported = false;
  bool IsAudioSettingSupported = false;
  bool IsCameraAccessSupported = false;
  bool IsFacebookSDKSupported = false;
  bool IsFacebookSDK_TVSupported = false;
  bool IsPushNotificationSupported = false;

  std::string amazon_gameCircleApiKey;
  std::string android_googlePlayServicesId;
  std::string android_googlePlayWebClientID;
  std::string android_apiConsoleProjectID;
  std::string macos_appStoreCategory;
  bool macos_signApplication = false;
  GameConfiguration gameConfiguration;

  // Effective switches: off on a television device (GameEngineDevice::IsAndroidTV) for those
  // that need touch, a pointer or a browser; the stored value otherwise.
  bool moreGamesSupported() const;
  bool touchSupported() const;
  bool mouseSupported() const;
  bool keyboardSupported() const;
  bool videosSupported() const;
  bool ratingSupported() const;
  bool leaderboardsSupported() const;
  bool isShareSupported() const;
  bool isWebBrowserSupported() const;
  /// IsFacebookSDK_TVSupported on a television, else IsFacebookSDKSupported.
  bool isFacebookSDKSupported() const;
  bool supportsPatchDownload() const { return IsPatchDownloadSupported; }
  bool achievementsSupported() const { return IsAchievementSupported; }
  bool audioSettingSupported() const { return IsAudioSettingSupported; }
  bool cameraAccessSupported() const { return IsCameraAccessSupported; }
  bool isPushNotificationSupported() const { return IsPushNotificationSupported; }

  // Setters of the stored switches behind the effective properties.
  void setMoreGamesSupported(bool v) { IsMoreGamesSupported = v; }
  void setTouchSupported(bool v) { IsTouchSupported = v; }
  void setMouseSupported(bool v) { IsMouseSupported = v; }
  void setKeyboardSupported(bool v) { IsKeyboardSupported = v; }
  void setVideosSupported(bool v) { IsVideoSupported = v; }
  void setRatingSupported(bool v) { IsRatingSupported = v; }
  void setLeaderboardsSupported(bool v) { IsLeaderboardSupported = v; }
  void setShareSupported(bool v) { IsShareSupported = v; }
  void setWebBrowserSupported(bool v) { IsWebBrowserSupported = v; }
  void setFacebookSDKSupported(bool v) { IsFacebookSDKSupported = v; }
  void setSupportsPatchDownload(bool v) { IsPatchDownloadSupported = v; }
  void setAchievementsSupported(bool v) { IsAchievementSupported = v; }
  void setAudioSettingSupported(bool v) { IsAudioSettingSupported = v; }
  void setCameraAccessSupported(bool v) { IsCameraAccessSupported = v; }
  void setPushNotificationSupported(bool v) { IsPushNotificationSupported = v; }

  /// Copies the identity fields and, for the switches, the effective values of `from` (so a
  /// copy made on a television has the television-dependent switches off); the patch-download
  /// and achievement switches as stored.
  void Copy(const GameEngineBuildConfiguration& from);

  static void Describe(platform::RecordBuilder<GameEngineBuildConfiguration>& r);
};

}  // namespace kickabout
