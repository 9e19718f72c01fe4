/*
 * Turns a screen size into a canvas scale, either a fixed factor or one derived from the ratios of
 * screen to reference size.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiEnumNames.h"

namespace platform {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  float s = 1.0f;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
             screenHeight > 0) {
    float rw = screenWidth / referenceResolution.x;
    float rh = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        float m = Mathf::Clamp01(matchWidthOrHeight);
        // Blending logarithms gives a weighted geometric mean, so doubling one side and halving
        // the other cancel out at 0.5. For an 800x600 reference on a 1600x600 screen the ratios
        // are 2 and 1: a match of 0.5 gives about 1.41, Expand 1 and Shrink 2.
        s = std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m));
        break;
      }
      case ScreenMatchMode::Expand: s = std::min(rw, rh); break;
      case ScreenMatchMode::Shrink: s = std::max(rw, rh); break;
    }
  }
  // Callers divide by the result, so zero, negative, tiny and non-finite scales become 1.
  return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

}  // namespace platform
