#pragma once
// What one graphics quality level switches: the contents of the platform's three levels. The
// quality service owns the live copy (GameEngineQuality::graphics()); the debug overlays change
// single entries of it at run time. Plain data, no behaviour.
#include <array>

namespace kickabout {

struct GraphicsQualitySettings {
  enum class Shadows : int { Off = 0, Hard = 1, Soft = 2 };
  enum class ShadowResolution : int { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
  enum class ShadowProjection : int { CloseFit = 0, StableFit = 1 };

  /// Multisample count of the 3D scene: 0 (off), 2, 4 or 8.
  int antiAliasing = 0;
  Shadows shadows = Shadows::Off;
  ShadowResolution shadowResolution = ShadowResolution::Low;
  ShadowProjection shadowProjection = ShadowProjection::StableFit;
  /// 0, 1, 2 or 4.
  int shadowCascades = 0;
  /// Swap interval: 0 (free running), 1 (every refresh), 2 (every second refresh).
  int vSyncCount = 1;
  /// Global maximum shader level of detail; 0 = no limit.
  int maximumShaderLOD = 0;

  bool operator==(const GraphicsQualitySettings&) const = default;
};

/// The contents of Low, Medium and High (index = level).
inline constexpr std::array<GraphicsQualitySettings, 3> kGraphicsQualityLevels = {{
    {0, GraphicsQualitySettings::Shadows::Off, GraphicsQualitySettings::ShadowResolution::Low,
     GraphicsQualitySettings::ShadowProjection::StableFit, 0, 1, 0},
    {2, GraphicsQualitySettings::Shadows::Hard, GraphicsQualitySettings::ShadowResolution::Medium,
     GraphicsQualitySettings::ShadowProjection::StableFit, 1, 1, 0},
    {4, GraphicsQualitySettings::Shadows::Soft, GraphicsQualitySettings::ShadowResolution::High,
     GraphicsQualitySettings::ShadowProjection::StableFit, 2, 1, 0},
}};

const char* ShadowsName(GraphicsQualitySettings::Shadows s);
const char* ShadowResolutionName(GraphicsQualitySettings::ShadowResolution r);
const char* ShadowProjectionName(GraphicsQualitySettings::ShadowProjection p);

}  // namespace kickabout
