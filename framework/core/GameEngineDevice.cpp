/*
 * Works out once whether the device is a television and derives the platform names from that
 * answer, then offers conversions from the live screen size. The television answer is cached in
 * the instance; the static conversions read Screen on each call and keep nothing.
 */
#include "framework/core/GameEngineDevice.h"

#include <cmath>

#include "framework/core/GameEngine.h"
#include "platform/sdk/TvDetection.h"

namespace kickabout {

void GameEngineDevice::Awake() {
  nativeResolution =
      Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const bool tv = IsAndroidTV();
  // The game ships as an Android build; the desktop stands in for the phone.
  platform = Platform::Android;
  platformName = tv ? "androidtv" : "android";
  platformReadableName = tv ? "AndroidTV" : "Android";
  Log::Info("GameEngineDevice: started");
}

bool GameEngineDevice::IsAndroidTV() {
  if (didCheckAndroidTV) return isAndroidTV;
  // Set before the answer is known, so whatever this first call finds, even without a build
  // configuration, stays for the object's life.
  didCheckAndroidTV = true;
  isAndroidTV = false;
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  if (config && config->buildTarget == QuillmarshBuildTarget::Amazon) return isAndroidTV;
  isAndroidTV = TvDetection::IsTelevision();
  return isAndroidTV;
}

float GameEngineDevice::screenScaleFactor() {
  const int w = Screen::width();
  return w > 0 ? 1136.0f / static_cast<float>(w) : 1.0f;
}

float GameEngineDevice::GetDiagonalSizeInInches() {
  const float dpi = Screen::dpi();
  // The negated test also catches a NaN density.
  if (!(dpi > 0)) return 0.0f;
  const float w = static_cast<float>(Screen::width()) / dpi;
  const float h = static_cast<float>(Screen::height()) / dpi;
  return std::sqrt(w * w + h * h);
}

void GameEngineDevice::ScreenToReference(Vector2& point) {
  const int w = Screen::width();
  const int h = Screen::height();
  // Without a screen size the point stays in pixels. On 1280 x 720, (640, 360) becomes (960, 540).
  if (w <= 0 || h <= 0) return;
  point.x = point.x / static_cast<float>(w) * 1920.0f;
  point.y = point.y / static_cast<float>(h) * 1080.0f;
}

}  // namespace kickabout
