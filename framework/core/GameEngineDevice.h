#pragma once
// Device detection: the platform, its names, the screen's resolution at start and whether the
// device is a television. Created by GameEngine at start as a bare object (no template).
#include <string>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

/// Per-platform values of data records (the more-games definitions and the like): one slot per
/// platform. This is an Android build, so reading gives the `android` slot and writing sets it.
/// The editor override fields are carried with the data; outside the editor (always, here) they
/// are not consulted.
template <class V>
struct PlatformSpecificValue {
  V iOS{};
  V android{};
  V webGL{};
  V macOS{};
  V windows{};
  V xboxOne{};
  bool overrideInsideEditor = false;
  V overrideInsideEditorValue{};

  const V& Get() const { return android; }
  void Set(const V& v) { android = v; }
};
using PlatformSpecificBool = PlatformSpecificValue<bool>;
using PlatformSpecificInt = PlatformSpecificValue<int>;

/// As above, and an empty chosen string gives `fallback`.
struct PlatformSpecificString : PlatformSpecificValue<std::string> {
  std::string fallback;
  const std::string& Get() const { return android.empty() ? fallback : android; }
};

/// The editor-only variants: the build platform's slot, nothing else.
template <class V>
struct PlatformSpecificEditorValue {
  V iOS{};
  V android{};
  V webGL{};
  V macOS{};
  V windows{};
  V xboxOne{};

  const V& Get() const { return android; }
  void Set(const V& v) { android = v; }
};
using PlatformSpecificEditorBool = PlatformSpecificEditorValue<bool>;
using PlatformSpecificEditorInt = PlatformSpecificEditorValue<int>;
using PlatformSpecificEditorString = PlatformSpecificEditorValue<std::string>;

class GameEngineDevice : public GameEngineSingleton<GameEngineDevice> {
  KB_COMPONENT(GameEngineDevice, GameEngineSingleton<GameEngineDevice>)

 public:
  enum class Platform {
    iOS = 0,
    Android = 1,
    Amazon = 2,
    WSA = 3,
    WebGL = 4,
    MacOS = 5,
    XboxOne = 6
  };

  Platform platform = Platform::Android;
  std::string platformName;          // "androidtv" on a television, else "android"
  std::string platformReadableName;  // "AndroidTV" or "Android"
  bool didCheckAndroidTV = false;
  bool isAndroidTV = false;
  Vector2 nativeResolution;  // screen size in pixels at creation

  /// Whether the device is a television; computed on the first call, then cached. Amazon
  /// builds never count as televisions.
  bool IsAndroidTV();

  /// 1136 divided by the screen width in pixels (1 on a screen without width).
  static float screenScaleFactor();
  /// The screen's diagonal in inches from its size in pixels and dots per inch; 0 when the
  /// density is unknown.
  static float GetDiagonalSizeInInches();
  /// Scales a screen point in place to the 1920 x 1080 reference.
  static void ScreenToReference(Vector2& point);
  static bool HasWebCam() { return true; }

  void Awake() override;
};

}  // namespace kickabout
