/*
 * Answers which features a build offers on the device it runs on, and copies and describes the
 * configuration record. Most answers combine a stored flag with a question to the device service,
 * because a television switches those features off whatever the flag says; the Facebook SDK has a
 * separate flag for televisions instead. Copy reads through these answers, so its result depends
 * on the device, while Describe exposes the stored flags themselves.
 */
#include "framework/core/GameEngineBuildConfiguration.h"

#include "framework/core/GameEngineDevice.h"

namespace kickabout {

namespace {
// Asks the device service, creating it on the first question; without one (no runtime, or
// quitting) the device counts as not a television.
bool OnTelevision() {
  // The pointer is tested before use because Instance() can return null; the answer is then false,
  // and the stored flags alone decide.
  GameEngineDevice* device = GameEngineDevice::Instance();
  return device && device->IsAndroidTV();
}
}  // namespace

// Registers no fields, so the record has a description but an empty one.
void GameConfiguration::Describe(platform::RecordBuilder<GameConfiguration>&) {}

// The pattern of the accessors below: the stored flag counts only off a television. A flag of true
// gives true on a phone and false on a television, and a flag of false gives false on both. The
// device is asked first, so even a flag of false reaches the device service.
bool GameEngineBuildConfiguration::moreGamesSupported() const {
  return !OnTelevision() && IsMoreGamesSupported;
}
bool GameEngineBuildConfiguration::touchSupported() const {
  return !OnTelevision() && IsTouchSupported;
}
bool GameEngineBuildConfiguration::mouseSupported() const {
  return !OnTelevision() && IsMouseSupported;
}
bool GameEngineBuildConfiguration::keyboardSupported() const {
  return !OnTelevision() && IsKeyboardSupported;
}
bool GameEngineBuildConfiguration::videosSupported() const {
  return !OnTelevision() && IsVideoSupported;
}
bool GameEngineBuildConfiguration::ratingSupported() const {
  return !OnTelevision() && IsRatingSupported;
}
bool GameEngineBuildConfiguration::leaderboardsSupported() const {
  return !OnTelevision() && IsLeaderboardSupported;
}
bool GameEngineBuildConfiguration::isShareSupported() const {
  return !OnTelevision() && IsShareSupported;
}
bool GameEngineBuildConfiguration::isWebBrowserSupported() const {
  return !OnTelevision() && IsWebBrowserSupported;
}
// The exception to the pattern: a television does not force false but selects its own flag. With
// the general flag false and the television flag true, the answer is true on a television and
// false elsewhere.
bool GameEngineBuildConfiguration::isFacebookSDKSupported() const {
  return OnTelevision() ? IsFacebookSDK_TVSupported : IsFacebookSDKSupported;
}

// Copies the listed fields only; others, such as buildDefines, languages and the enable switches,
// keep the values this object already had. Plain assignment, as GameEngine::SetBuildConfiguration
// uses, copies the whole record instead.
void GameEngineBuildConfiguration::Copy(const GameEngineBuildConfiguration& from) {
  configurationName = from.configurationName;
  buildTarget = from.buildTarget;
  appName = from.appName;
  appDisplayName = from.appDisplayName;
  appStoreID = from.appStoreID;
  appStoreURL = from.appStoreURL;
  bundleID = from.bundleID;
  gameVersion = from.gameVersion;
  gameVersionMultiplayerBase = from.gameVersionMultiplayerBase;
  appConfigFile = from.appConfigFile;
  bundleVersionCode = from.bundleVersionCode;
  engineProjectID = from.engineProjectID;
  // From here on most flags are taken from the accessors and not from the stored fields, so the
  // copy holds what applies on the current device. On a television, a source with IsTouchSupported
  // true yields a copy with it false, and the original setting cannot be recovered from the copy.
  IsMoreGamesSupported = from.moreGamesSupported();
  IsTouchSupported = from.touchSupported();
  IsMouseSupported = from.mouseSupported();
  IsKeyboardSupported = from.keyboardSupported();
  // Taken directly from the stored flag, so it is the same on every device.
  IsPatchDownloadSupported = from.IsPatchDownloadSupported;
  IsVideoSupported = from.videosSupported();
  IsRatingSupported = from.ratingSupported();
  IsLeaderboardSupported = from.leaderboardsSupported();
  IsAchievementSupported = from.IsAchievementSupported;
  IsShareSupported = from.isShareSupported();
  IsWebBrowserSupported = from.isWebBrowserSupported();
  IsAudioSettingSupported = from.audioSettingSupported();
  IsCameraAccessSupported = from.cameraAccessSupported();
  // On a television this stores the television flag in the general one. A source with general
  // false and television true gives a copy with both true, and the copy still answers as the
  // source did on that device.
  IsFacebookSDKSupported = from.isFacebookSDKSupported();
  // Copied as stored, since the accessor of the copy needs this flag when it runs on a television.
  IsFacebookSDK_TVSupported = from.IsFacebookSDK_TVSupported;
  IsPushNotificationSupported = from.isPushNotificationSupported();
}

// Ties each name to its member, so that data can refer to the field by that string. Renaming a
// member in C++ leaves existing data readable as long as its string stays the same, and a new
// field must be added here to be part of the description.
void GameEngineBuildConfiguration::Describe(
    platform::RecordBuilder<GameEngineBuildConfiguration>& r) {
  using C = GameEngineBuildConfiguration;
  // The Is...Supported entries bind the stored flags and not the accessors, so reading or writing
  // the record through its description does not involve the device.
  r.Field("configurationName", &C::configurationName)
      .Field("buildTarget", &C::buildTarget)
      .Field("buildDefines", &C::buildDefines)
      .Field("buildSuffix", &C::buildSuffix)
      .Field("batchBuild", &C::batchBuild)
      .Field("appName", &C::appName)
      .Field("appDisplayName", &C::appDisplayName)
      .Field("appStoreID", &C::appStoreID)
      .Field("appStoreURL", &C::appStoreURL)
      .Field("bundleID", &C::bundleID)
      .Field("languages", &C::languages)
      .Field("enablePlayfab", &C::enablePlayfab)
      .Field("enableNetwork", &C::enableNetwork)
      .Field("enableAttribution", &C::enableAttribution)
      .Field("enableFacebook", &C::enableFacebook)
      .Field("enableGooglePlay", &C::enableGooglePlay)
      .Field("enableGameCenter", &C::enableGameCenter)
      .Field("enableSharing", &C::enableSharing)
      .Field("enablePushNotifications", &C::enablePushNotifications)
      .Field("gameVersion", &C::gameVersion)
      .Field("gameVersionMultiplayerBase", &C::gameVersionMultiplayerBase)
      .Field("bundleVersionCode", &C::bundleVersionCode)
      .Field("appConfigFile", &C::appConfigFile)
      .Field("adNetwork_GameID", &C::adNetwork_GameID)
      .Field("adNetwork_PlacementRewarded", &C::adNetwork_PlacementRewarded)
      .Field("adNetwork_PlacementInterstitial", &C::adNetwork_PlacementInterstitial)
      .Field("adNetwork_PlacementBanner", &C::adNetwork_PlacementBanner)
      .Field("heyzap_AdmobApplicationIdentifier", &C::heyzap_AdmobApplicationIdentifier)
      .Field("isKochavaEnabled", &C::isKochavaEnabled)
      .Field("usesPhoton", &C::usesPhoton)
      .Field("leaderboards", &C::leaderboards)
      .Field("achievements", &C::achievements)
      .Field("engineProjectID", &C::engineProjectID)
      .Field("facebookInviteURL", &C::facebookInviteURL)
      .Field("facebookInvitePreviewURL", &C::facebookInvitePreviewURL)
      .Field("facebookID", &C::facebookID)
      .Field("IsMoreGamesSupported", &C::IsMoreGamesSupported)
      .Field("IsTouchSupported", &C::IsTouchSupported)
      .Field("IsMouseSupported", &C::IsMouseSupported)
      .Field("IsKeyboardSupported", &C::IsKeyboardSupported)
      .Field("IsPatchDownloadSupported", &C::IsPatchDownloadSupported)
      .Field("IsVideoSupported", &C::IsVideoSupported)
      .Field("IsRatingSupported", &C::IsRatingSupported)
      .Field("IsLeaderboardSupported", &C::IsLeaderboardSupported)
      .Field("IsAchievementSupported", &C::IsAchievementSupported)
      .Field("IsShareSupported", &C::IsShareSupported)
      .Field("IsWebBrowserSupported", &C::IsWebBrowserSupported)
      .Field("IsAudioSettingSupported", &C::IsAudioSettingSupported)
      .Field("IsCameraAccessSupported", &C::IsCameraAccessSupported)
      .Field("IsFacebookSDKSupported", &C::IsFacebookSDKSupported)
      .Field("IsFacebookSDK_TVSupported", &C::IsFacebookSDK_TVSupported)
      .Field("IsPushNotificationSupported", &C::IsPushNotificationSupported)
      .Field("amazon_gameCircleApiKey", &C::amazon_gameCircleApiKey)
      .Field("android_googlePlayServicesId", &C::android_googlePlayServicesId)
      .Field("android_googlePlayWebClientID", &C::android_googlePlayWebClientID)
      .Field("android_apiConsoleProjectID", &C::android_apiConsoleProjectID)
      .Field("macos_appStoreCategory", &C::macos_appStoreCategory)
      .Field("macos_signApplication", &C::macos_signApplication)
      .Field("gameConfiguration", &C::gameConfiguration);
}

}  // namespace kickabout
