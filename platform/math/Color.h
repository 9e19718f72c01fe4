/*
 * Colours are plain values: the operators and Lerp build new ones, treat alpha like the other
 * channels and never clamp the resulting components.
 */
#pragma once
#include "platform/math/Mathf.h"

namespace platform {

/// RGBA colour with float components in [0, 1] (values outside are allowed for HDR maths).
struct Color {
  // Alpha alone starts at 1, so a default colour is opaque black, not clear().
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  /// From 8-bit channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // The float divisor prevents integer division: 51 gives 0.2. Channels are not range-checked,
    // so 510 gives 2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: white() * 0.5f has alpha 0.5, so use WithAlpha(1) afterwards to stay
  // opaque.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Compares components exactly, so colours that differ only by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color x, Color y, float t) {
    // Stops extrapolation past either end: t = 1.5 acts as 1, t = -1 returns x for finite colours.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace platform
