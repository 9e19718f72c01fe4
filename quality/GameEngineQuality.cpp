/*
 * Turns a quality level and a resolution choice into renderer settings and keeps both in the
 * framework store. Awake measures the display, restores stored choices, fills gaps with the device
 * class's default and lets the environment override the result. SetQualityLevel reaches the
 * renderer at once, whereas SetResolution only records the choice until ApplyResolution runs,
 * which relies on the native size measured in Awake. The live settings in graphics_ are shared
 * with callers and replaced as a whole on each level change.
 */
#include "quality/GameEngineQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/GameEngineDevice.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/TypeBuilder.h"
#include "quality/GameEngineDestroy.h"
#include "quality/QualityRenderBridge.h"
#include "quality/RegisterQualityTypes.h"
#include "ui/debug/RegisterDebugTypes.h"
#include "ui/shapes/RegisterUiShapeTypes.h"

namespace kickabout {

// The clamp keeps the index valid for any int, so -1 reads "Low" and 7 reads "High".
// ApplyQualityFromEnvironment compares against these names, so changing one also changes what
// KICKABOUT_QUALITY accepts.
const char* QualityLevelName(int clampedLevel) {
  static const char* const kNames[] = {"Low", "Medium", "High"};
  return kNames[std::clamp(clampedLevel, 0, 2)];
}

const char* ShadowsName(GraphicsQualitySettings::Shadows s) {
  switch (s) {
    case GraphicsQualitySettings::Shadows::Off:
      return "Disable";
    case GraphicsQualitySettings::Shadows::Hard:
      return "HardOnly";
    case GraphicsQualitySettings::Shadows::Soft:
      return "All";
  }
  // Reached only by a value cast from outside the enum, which then reads as shadows off.
  return "Disable";
}

const char* ShadowResolutionName(GraphicsQualitySettings::ShadowResolution r) {
  switch (r) {
    case GraphicsQualitySettings::ShadowResolution::Low:
      return "Low";
    case GraphicsQualitySettings::ShadowResolution::Medium:
      return "Medium";
    case GraphicsQualitySettings::ShadowResolution::High:
      return "High";
    case GraphicsQualitySettings::ShadowResolution::VeryHigh:
      return "VeryHigh";
  }
  return "Low";
}

const char* ShadowProjectionName(GraphicsQualitySettings::ShadowProjection p) {
  return p == GraphicsQualitySettings::ShadowProjection::CloseFit ? "CloseFit" : "StableFit";
}

void GameEngineQuality::GameEngineQualitySetting::Describe(
    platform::RecordBuilder<GameEngineQualitySetting>& r) {
  r.Field("qualityLevel", &GameEngineQualitySetting::qualityLevel)
      .Field("qualityResolution", &GameEngineQualitySetting::qualityResolution);
}

// Only template data is registered. Values worked out at run time, such as nativeResolution,
// appliedResolution and currentQualityResolution, are left out.
void GameEngineQuality::Describe(TypeBuilder<GameEngineQuality>& t) {
  using Q = GameEngineQuality;
  t.Field("maxQualityLevel", &Q::maxQualityLevel)
      .Field("defaultQualitySettingUnknown", &Q::defaultQualitySettingUnknown)
      .Field("defaultQualitySettingEditor", &Q::defaultQualitySettingEditor)
      .Field("defaultQualitySettingIPhoneUnknown", &Q::defaultQualitySettingIPhoneUnknown)
      .Field("defaultQualitySettingIPodUnknown", &Q::defaultQualitySettingIPodUnknown)
      .Field("defaultQualitySettingIPadUnknown", &Q::defaultQualitySettingIPadUnknown)
      .Field("defaultQualitySettingIPhone4", &Q::defaultQualitySettingIPhone4)
      .Field("defaultQualitySettingIPad1", &Q::defaultQualitySettingIPad1)
      .Field("defaultQualitySettingIPad3", &Q::defaultQualitySettingIPad3)
      .Field("defaultQualitySettingIPhone4S", &Q::defaultQualitySettingIPhone4S)
      .Field("defaultQualitySettingIPadMini1", &Q::defaultQualitySettingIPadMini1)
      .Field("defaultQualitySettingIPhone5", &Q::defaultQualitySettingIPhone5)
      .Field("defaultQualitySettingIPhone5S", &Q::defaultQualitySettingIPhone5S)
      .Field("defaultQualitySettingIPadMini2", &Q::defaultQualitySettingIPadMini2)
      .Field("defaultQualitySettingIPad4", &Q::defaultQualitySettingIPad4)
      .Field("defaultQualitySettingIPadPro", &Q::defaultQualitySettingIPadPro)
      .Field("defaultQualitySettingIPhone6", &Q::defaultQualitySettingIPhone6)
      .Field("defaultQualitySettingIPhone6S", &Q::defaultQualitySettingIPhone6S)
      .Field("defaultQualitySettingIPhone7", &Q::defaultQualitySettingIPhone7)
      .Field("defaultQualitySettingIPhone8", &Q::defaultQualitySettingIPhone8)
      .Field("defaultQualitySettingIPhoneX", &Q::defaultQualitySettingIPhoneX)
      .Field("defaultQualitySettingIPadMini3", &Q::defaultQualitySettingIPadMini3)
      .Field("defaultQualitySettingIPadAir2", &Q::defaultQualitySettingIPadAir2)
      .Field("defaultQualitySettingAndroid", &Q::defaultQualitySettingAndroid)
      .Field("defaultQualitySettingAndroidTV", &Q::defaultQualitySettingAndroidTV)
      .Field("defaultQualitySettingMacOS", &Q::defaultQualitySettingMacOS)
      .Field("defaultQualitySettingWindows", &Q::defaultQualitySettingWindows)
      .Field("defaultQualitySettingXboxOne", &Q::defaultQualitySettingXboxOne)
      .Field("defaultQualitySettingWebGL", &Q::defaultQualitySettingWebGL)
      .Field("defaultQualitySettingSoftwareRenderer", &Q::defaultQualitySettingSoftwareRenderer)
      .Field("performanceMode", &Q::performanceMode)
      .Field("useAntialiasingOnMacOSOnHigh", &Q::useAntialiasingOnMacOSOnHigh)
      .Field("useVSyncOnMacOS", &Q::useVSyncOnMacOS)
      .Field("aspectRatio", &Q::aspectRatio);
}

void GameEngineQuality::Awake() {
  Log::Info("GameEngineQuality: started");
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  // The larger side becomes the width, so a 1080x1920 display counts as 1920x1080 and the minimum
  // width is tested against the longer side.
  if (w < h) std::swap(w, h);
  nativeResolution = Vector2(w, h);
  nativeRefreshRate = 60;
  Log::Info("GameEngineQuality: Native Resolution is " + std::to_string(static_cast<int>(w)) + "x" +
            std::to_string(static_cast<int>(h)));

  GameEngineStorage* storage = GameEngineStorage::Instance();
  // For quality and resolution, -1 means nothing stored. A stored level of -1 therefore counts as
  // missing and gets the device default, while another odd level such as 5 is restored as it is
  // and clamped by the getters.
  int storedQuality = -1, storedResolution = -1, storedMode = 0;
  if (storage) {
    storedQuality = storage->GetInt(kKeyGraphicsQuality, -1);
    storedResolution = storage->GetInt(kKeyGraphicsResolution, -1);
    storedMode = storage->GetInt(kKeyPerformanceMode, 0);
  } else {
    Log::Warning("GameEngineQuality: no storage; the device defaults apply and are not kept");
  }
  if (storedMode < 0 || storedMode > 2) {
    Log::Warning("GameEngineQuality: stored PerformanceMode " + std::to_string(storedMode) +
                 " is unknown, using FullPerformance");
    storedMode = 0;
  }
  // Assigned directly, because SetPerformanceMode would write the value back and save the store at
  // once.
  performanceMode = static_cast<PerformanceMode>(storedMode);
  if (storedQuality != -1) SetQualityLevel(storedQuality);
  if (storedResolution != -1) {
    // A choice outside the three would scale by nothing sensible: High is the neutral one.
    if (storedResolution < 0 || storedResolution > 2) {
      Log::Warning("GameEngineQuality: stored GraphicsResolution " +
                   std::to_string(storedResolution) + " is unknown, using High");
      storedResolution = static_cast<int>(QualityResolution::High);
    }
    SetResolution(static_cast<QualityResolution>(storedResolution));
  }
  // Each half is filled separately: with a stored level but no stored resolution, the level stays
  // and only the resolution comes from the device default.
  if (storedQuality == -1 || storedResolution == -1)
    AutoChooseQualityLevel(storedQuality == -1, storedResolution == -1);
  // Runs after restoring and auto-choosing so that the environment has the last word over both.
  ApplyQualityFromEnvironment();
  ShowDebugOverlay();
}

void GameEngineQuality::ApplyQualityFromEnvironment() {
  const char* env = std::getenv("KICKABOUT_QUALITY");
  // An empty variable counts the same as an unset one and gives no warning.
  if (!env || !*env) return;
  const std::string v(env);
  // Stays -1 when nothing matches. The comparison is exact and case-sensitive: "High" and "2" both
  // give 2, while "high" ends in the warning.
  int level = -1;
  for (int i = 0; i < 3; ++i)
    if (v == QualityLevelName(i) || v == std::to_string(i)) level = i;
  if (level < 0) {
    Log::Warning("GameEngineQuality: KICKABOUT_QUALITY must be Low, Medium, High or 0..2, not '" +
                 v + "'");
    return;
  }
  SetQualityLevel(level);
  // One number serves both enums because their values run alike from Low 0 to High 2. "Medium"
  // gives level 1 and a resolution factor of 0.75.
  SetResolution(static_cast<QualityResolution>(level));
  // SetResolution only records the choice, so this call is what makes the cameras draw at the new
  // size right away.
  ApplyResolution(currentQualityResolution);
}

void GameEngineQuality::ShowDebugOverlay() {
  // The content types of quality, shapes and the overlays; recording them again is harmless.
  RegisterQualityTypes();
  RegisterUiShapeTypes();
  RegisterDebugTypes();
  // The types above are registered in every run, debug or not, because this test comes after them.
  // An overlay that is still alive prevents a second one.
  if (!GameEngineDestroy::IsDebugRun() || debugOverlay_) return;
  Runtime& runtime = Runtime::Current();
  if (!runtime.TemplateExists(kDebugOverlayTemplate)) {
    Log::Warning(std::string("GameEngineQuality: no template ") + kDebugOverlayTemplate +
                 " for the debug overlay");
    return;
  }
  GameObject* overlay = runtime.Instantiate(kDebugOverlayTemplate);
  if (!overlay) return;
  runtime.DontDestroyOnLoad(*overlay);
  debugOverlay_ = overlay;
  Log::Info("GameEngineQuality: debug overlay shown");
}

int GameEngineQuality::GetQualityLevel() const { return std::clamp(qualityLevel_, 0, 2); }

const char* GameEngineQuality::GetQualityLevelName() const {
  return QualityLevelName(GetQualityLevel());
}

// The order matters: the settings are replaced and handed to the renderer before the event, so
// listeners already see the new level. Copying the table entry discards earlier edits to
// graphics_, including a limit set by ApplyShaderLOD.
void GameEngineQuality::SetQualityLevel(int level) {
  qualityLevel_ = level;
  // The index uses the clamped level while qualityLevel_ keeps the raw one: level 5 reads entry 2,
  // yet 5 is what gets stored.
  graphics_ = kGraphicsQualityLevels[static_cast<std::size_t>(GetQualityLevel())];
  ApplyGraphics();
  OnQualityChanged.Invoke();
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetInt(kKeyGraphicsQuality, level, GameEngineStorage::SaveMode::Deferred);
}

void GameEngineQuality::NextQualityLevel() {
  // A negative level already acts as Low, so the next step is Medium: -3 goes to 1, 1 to 2, and 5
  // to 0.
  SetQualityLevel(qualityLevel_ >= 2 ? 0 : (qualityLevel_ < 0 ? 1 : qualityLevel_ + 1));
}

void GameEngineQuality::SetResolution(QualityResolution resolution) {
  currentQualityResolution = resolution;
  OnQualityChanged.Invoke();
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetInt(kKeyGraphicsResolution, static_cast<int>(resolution),
                    GameEngineStorage::SaveMode::Deferred);
}

Vector2 GameEngineQuality::ResolutionFor(Vector2 native, QualityResolution resolution) {
  float w = native.x, h = native.y;
  // High returns the native size before the minimum width is considered, so a 480 pixel wide
  // display stays at 480.
  if (resolution == QualityResolution::High) return Vector2(std::floor(w), std::floor(h));
  const float factor = resolution == QualityResolution::Low ? 0.5f : 0.75f;
  float sw = w * factor, sh = h * factor;
  // Raising the width to the minimum recomputes the height from the native ratio: 1000x500 at Low
  // would be 500x250 and becomes 640x320. The test for w above 0 avoids dividing by zero when the
  // display size is unknown.
  if (sw < kMinimumResolutionWidth && w > 0) {
    sw = kMinimumResolutionWidth;
    sh = h * kMinimumResolutionWidth / w;
  }
  // Rounds down to whole pixels: 1366x768 at Medium is 1024.5x576 and becomes 1024x576.
  return Vector2(std::floor(sw), std::floor(sh));
}

void GameEngineQuality::ApplyResolution(QualityResolution resolution) {
  appliedResolution = ResolutionFor(nativeResolution, resolution);
  // The desktop keeps its window and its size: the render resolution becomes the fraction of
  // the frame the cameras draw at (overlays stay sharp). A display narrower than the floor
  // draws at full size.
  const float scale =
      nativeResolution.x > 0 ? std::min(1.0f, appliedResolution.x / nativeResolution.x) : 1.0f;
  // A 1920 wide display at Low gets 960 and scale 0.5. A 480 wide one gets 640 from the minimum,
  // and the cap holds its scale at 1. Comparing widths is enough, since the height follows the
  // same ratio.
  QualityRenderBridge::SetRenderScale(scale);
  Log::Info("GameEngineQuality: Resolution set to " +
            std::to_string(static_cast<int>(appliedResolution.x)) + "x" +
            std::to_string(static_cast<int>(appliedResolution.y)) + " at " +
            std::to_string(nativeRefreshRate) + " Hz");
}

void GameEngineQuality::AutoChooseQualityLevel(bool setQuality, bool setResolution) {
  GameEngineDevice* device = GameEngineDevice::Instance();
  const bool tv = device ? device->IsAndroidTV() : false;
  // Television takes precedence: the renderer is not asked there, and the Android TV default
  // applies whatever draws. Without a device service the run counts as no television.
  const bool software = !tv && QualityRenderBridge::softwareRasterizer();
  const GameEngineQualitySetting& setting =
      tv ? defaultQualitySettingAndroidTV
         : (software ? defaultQualitySettingSoftwareRenderer : defaultQualitySettingAndroid);
  if (software) Log::Info("GameEngineQuality: the GL renderer draws on the processor");
  if (setQuality) SetQualityLevel(static_cast<int>(setting.qualityLevel));
  if (setResolution) SetResolution(setting.qualityResolution);
  Log::Info("GameEngineQuality: Default auto quality set to " + std::to_string(GetQualityLevel()) +
            ", resolution " + std::to_string(static_cast<int>(currentQualityResolution)));
}

// Tests the raw level, not the clamped one, so a level outside 0 to 2 leaves the limit untouched.
void GameEngineQuality::ApplyShaderLOD(int low, int medium, int high) {
  int value = 0;
  switch (qualityLevel_) {
    case 0:
      value = low;
      break;
    case 1:
      value = medium;
      break;
    case 2:
      value = high;
      break;
    default:
      return;
  }
  if (value == 0) return;
  graphics_.maximumShaderLOD = value;
}

// Records the mode without touching the frame rate, which changes at the next
// ApplyPerformanceMode. Unlike the level and resolution, which wait for the store's next save,
// this is saved immediately.
void GameEngineQuality::SetPerformanceMode(PerformanceMode mode) {
  performanceMode = mode;
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetInt(kKeyPerformanceMode, static_cast<int>(mode),
                    GameEngineStorage::SaveMode::Immediate);
}

int GameEngineQuality::FrameRateFor(PerformanceMode mode, bool isInGame) {
  if (mode == PerformanceMode::SaveBattery) return 30;
  // The only mode that depends on where the player is: 30 in a menu, 60 in a game.
  // ApplyPerformanceMode must therefore be called again when that changes.
  if (mode == PerformanceMode::SaveBatteryMenuOnly && !isInGame) return 30;
  return 60;
}

void GameEngineQuality::ApplyPerformanceMode(bool isInGame) {
  Time::SetTargetFrameRate(FrameRateFor(performanceMode, isInGame));
}

// Reads graphics_ as it stands, so entries edited through graphics() have to be followed by this
// call before the renderer sees them.
void GameEngineQuality::ApplyGraphics() {
  QualityRenderBridge::SetAntiAliasing(graphics_.antiAliasing);
  QualityRenderBridge::SetVSyncCount(graphics_.vSyncCount);
  // Shadows stay with the settings for a renderer that draws them; this one draws none.
}

}  // namespace kickabout
