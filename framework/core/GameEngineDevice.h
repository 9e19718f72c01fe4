#pragma once
// Device detection: the platform, its names, the screen's resolution at start and whether the
// device is a television. Created by GameEngine at start as a bare object (no template).
#include <string>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineDevice : public GameEngineSingleton<GameEngineDevice> {
  KB_COMPONENT(GameEngineDevice, GameEngineSingleton<GameEngineDevice>)

 public:
  enum class Platform { iOS = 0, Android = 1, Amazon = 2, WSA = 3, WebGL = 4, MacOS = 5, XboxOne = 6 };

  Platform platform = Platform::Android;
  std::string platformName;          // "androidtv" on a television, else "android"
  std::string platformReadableName;  // "AndroidTV" or "Android"
  bool didCheckAndroidTV = false;
  bool isAndroidTV = false;
  Vector2 nativeResolution;          // screen size in pixels at creation

  /// Whether the device is a television; computed on the first call, then cached. Amazon
  /// builds never count as televisions.
  bool IsAndroidTV();

  void Awake() override;
};

}  // namespace kickabout
