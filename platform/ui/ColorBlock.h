#pragma once
// Tint of a selectable's target graphic per state; multiplied by colorMultiplier and faded
// over fadeDuration seconds (unscaled).
#include "platform/math/Color.h"

namespace platform {

template <class S>
class RecordBuilder;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static void Describe(RecordBuilder<ColorBlock>& r);
};

}  // namespace platform
