#include "framework/core/GameEngineDevice.h"

#include "framework/core/GameEngine.h"
#include "platform/sdk/TvDetection.h"

namespace kickabout {

void GameEngineDevice::Awake() {
  nativeResolution = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const bool tv = IsAndroidTV();
  // The game ships as an Android build; the desktop stands in for the phone.
  platform = Platform::Android;
  platformName = tv ? "androidtv" : "android";
  platformReadableName = tv ? "AndroidTV" : "Android";
  Log::Info("GameEngineDevice: started");
}

bool GameEngineDevice::IsAndroidTV() {
  if (didCheckAndroidTV) return isAndroidTV;
  didCheckAndroidTV = true;
  isAndroidTV = false;
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  if (config && config->buildTarget == QuillmarshBuildTarget::Amazon) return isAndroidTV;
  isAndroidTV = TvDetection::IsTelevision();
  return isAndroidTV;
}

}  // namespace kickabout
