#pragma once
// Graphics quality: the level (Low, Medium, High: anti-aliasing, shadows and the scenery detail
// kept by the removal components) and the render resolution (a fraction of the display's native
// size, never narrower than 640 pixels for Low and Medium). The first start picks the default of
// the device class (desktop, or television with --tv / KICKABOUT_TV=1) and stores it in the
// framework store ("GraphicsQuality", "GraphicsResolution"); later starts restore the stored
// choice. The menu manager applies the resolution just before a scene it loads is activated.
// KICKABOUT_QUALITY=Low|Medium|High picks a level and resolution at start (kept like a choice).
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order),
// instantiated from the template "GameEngineQuality" (the per-device defaults). Main thread only.
#include <span>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/TypeBuilder.h"
#include "quality/GraphicsQualitySettings.h"

namespace kickabout {

class GameEngineQuality : public GameEngineSingleton<GameEngineQuality> {
  KB_COMPONENT(GameEngineQuality, GameEngineSingleton<GameEngineQuality>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  enum class QualityLevel : int { Low = 0, Medium = 1, High = 2 };
  enum class QualityResolution : int { Low = 0, Medium = 1, High = 2 };
  enum class PerformanceMode : int {
    FullPerformance = 0,
    SaveBattery = 1,
    SaveBatteryMenuOnly = 2
  };

  struct GameEngineQualitySetting {
    QualityLevel qualityLevel = QualityLevel::High;
    QualityResolution qualityResolution = QualityResolution::High;
    static void Describe(platform::RecordBuilder<GameEngineQualitySetting>& r);
  };

  static constexpr const char* kKeyGraphicsQuality = "GraphicsQuality";
  static constexpr const char* kKeyGraphicsResolution = "GraphicsResolution";
  static constexpr const char* kKeyPerformanceMode = "PerformanceMode";
  /// Low and Medium never render narrower than this many pixels.
  static constexpr float kMinimumResolutionWidth = 640.0f;

  int maxQualityLevel = 2;
  // Defaults per device class. This build runs as the Android build: only the Android and
  // Android TV slots are consulted (the desktop stands in for the phone); the others are kept
  // with the template data.
  GameEngineQualitySetting defaultQualitySettingUnknown, defaultQualitySettingEditor,
      defaultQualitySettingIPhoneUnknown, defaultQualitySettingIPodUnknown,
      defaultQualitySettingIPadUnknown, defaultQualitySettingIPhone4, defaultQualitySettingIPad1,
      defaultQualitySettingIPad3, defaultQualitySettingIPhone4S, defaultQualitySettingIPadMini1,
      defaultQualitySettingIPhone5, defaultQualitySettingIPhone5S, defaultQualitySettingIPadMini2,
      defaultQualitySettingIPad4, defaultQualitySettingIPadPro, defaultQualitySettingIPhone6,
      defaultQualitySettingIPhone6S, defaultQualitySettingIPhone7, defaultQualitySettingIPhone8,
      defaultQualitySettingIPhoneX, defaultQualitySettingIPadMini3, defaultQualitySettingIPadAir2,
      defaultQualitySettingAndroid, defaultQualitySettingAndroidTV, defaultQualitySettingMacOS,
      defaultQualitySettingWindows, defaultQualitySettingXboxOne, defaultQualitySettingWebGL;
  /// A desktop whose GL draws on the processor (no graphics chip, or none the system drives):
  /// every pixel and every multisample is CPU time there, so it starts lower.
  GameEngineQualitySetting defaultQualitySettingSoftwareRenderer;
  PerformanceMode performanceMode = PerformanceMode::FullPerformance;
  int useAntialiasingOnMacOSOnHigh = 4;  // not used by this build
  bool useVSyncOnMacOS = true;           // not used by this build
  /// Run time: the display size at start, larger side first (pixels).
  Vector2 nativeResolution;
  /// Run time: the display's refresh rate (the platform does not report one: 60).
  int nativeRefreshRate = 60;
  float aspectRatio = 1.0f;
  /// Run time: the resolution choice in force.
  QualityResolution currentQualityResolution = QualityResolution::High;
  /// Run time: the size the last ApplyResolution chose (integer pixels).
  Vector2 appliedResolution;

  /// Raised after the level or the resolution choice changed.
  static inline Event<> OnQualityChanged;

  /// The current level clamped to 0..2.
  int GetQualityLevel() const;
  /// The level as set, unclamped.
  QualityLevel GetQualityLevelEnum() const { return static_cast<QualityLevel>(qualityLevel_); }
  /// "Low", "Medium" or "High" (of the clamped level).
  const char* GetQualityLevelName() const;
  /// Applies the level at once (anti-aliasing, shadows, the removal components that only
  /// disable), raises OnQualityChanged and writes "GraphicsQuality" (saved with the store's
  /// next save). A level outside 0..2 is kept as it is; the getters clamp it.
  void SetQualityLevel(int level);
  /// Low -> Medium -> High -> Low (2 or more goes to 0, a negative level to 1).
  void NextQualityLevel();

  /// Records the resolution choice, raises OnQualityChanged and writes "GraphicsResolution".
  /// The display follows at the next ApplyResolution.
  void SetResolution(QualityResolution resolution);
  QualityResolution GetResolution() const { return currentQualityResolution; }
  /// The render size for `resolution` on a display of `native` pixels (640 floor included).
  static Vector2 ResolutionFor(Vector2 native, QualityResolution resolution);
  /// Draws the cameras at ResolutionFor(nativeResolution, resolution) from the next frame on.
  void ApplyResolution(QualityResolution resolution);

  /// Picks the device class's default for what is missing, and stores it.
  void AutoChooseQualityLevel(bool setQuality, bool setResolution);
  /// Sets the global maximum shader level of detail for the current level (0 keeps it).
  void ApplyShaderLOD(int low, int medium, int high);

  /// Stores the mode, writes "PerformanceMode" and saves the store at once.
  void SetPerformanceMode(PerformanceMode mode);
  /// Target frame rate 30 when saving battery (in menus only for SaveBatteryMenuOnly), else 60.
  void ApplyPerformanceMode(bool isInGame);
  /// The target frame rate ApplyPerformanceMode sets.
  static int FrameRateFor(PerformanceMode mode, bool isInGame);

  /// The live graphics settings (the level's contents, changed by SetQualityLevel and by the
  /// debug overlays). Call ApplyGraphics() after changing entries.
  GraphicsQualitySettings& graphics() { return graphics_; }
  const GraphicsQualitySettings& graphics() const { return graphics_; }
  /// Hands the live graphics settings to the renderer.
  void ApplyGraphics();

  /// The testers' overlay (frame rate, runtime menu, shadow panel) that debug runs show over
  /// every scene; instantiated once when the service starts.
  static constexpr const char* kDebugOverlayTemplate = "GameEngineDebugOverlay";
  GameObject* debugOverlay() const { return debugOverlay_.get(); }

  void Awake() override;
  static void Describe(TypeBuilder<GameEngineQuality>& t);

 private:
  void ShowDebugOverlay();
  // KICKABOUT_QUALITY=Low|Medium|High (or 0..2): that level and the resolution of the same name,
  // chosen and applied at start as if picked in the settings panel (testers, pictures).
  void ApplyQualityFromEnvironment();
  Ref<GameObject> debugOverlay_;
  int qualityLevel_ = static_cast<int>(QualityLevel::High);
  GraphicsQualitySettings graphics_ = kGraphicsQualityLevels[2];
};

const char* QualityLevelName(int clampedLevel);

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::GameEngineQuality::QualityLevel>>
platform::EnumNamesOf<kickabout::GameEngineQuality::QualityLevel>() {
  using L = kickabout::GameEngineQuality::QualityLevel;
  static const EnumEntry<L> v[] = {{L::Low, "Low"}, {L::Medium, "Medium"}, {L::High, "High"}};
  return v;
}
template <>
inline std::span<const platform::EnumEntry<kickabout::GameEngineQuality::QualityResolution>>
platform::EnumNamesOf<kickabout::GameEngineQuality::QualityResolution>() {
  using R = kickabout::GameEngineQuality::QualityResolution;
  static const EnumEntry<R> v[] = {{R::Low, "Low"}, {R::Medium, "Medium"}, {R::High, "High"}};
  return v;
}
template <>
inline std::span<const platform::EnumEntry<kickabout::GameEngineQuality::PerformanceMode>>
platform::EnumNamesOf<kickabout::GameEngineQuality::PerformanceMode>() {
  using M = kickabout::GameEngineQuality::PerformanceMode;
  static const EnumEntry<M> v[] = {{M::FullPerformance, "FullPerformance"},
                                   {M::SaveBattery, "SaveBattery"},
                                   {M::SaveBatteryMenuOnly, "SaveBatteryMenuOnly"}};
  return v;
}
