#pragma once
// Scale factor of a root canvas. Put it on the canvas object.
//   ConstantPixelSize:   canvas units are pixels times `scaleFactor`.
//   ScaleWithScreenSize: the canvas behaves as if the screen had `referenceResolution`; with
//     MatchWidthOrHeight the scale is 2^lerp(log2(w/refW), log2(h/refH), matchWidthOrHeight)
//     (0 = follow the width, 1 = follow the height), Expand takes the smaller ratio (the whole
//     reference area stays visible), Shrink the larger one.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

template <class T>
class TypeBuilder;

class CanvasScaler : public Component {
  KB_COMPONENT(CanvasScaler, Component)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  /// Pixels per canvas unit for a screen of the given size; 1 for degenerate input.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

  static void Describe(TypeBuilder<CanvasScaler>& t);
};

}  // namespace platform
