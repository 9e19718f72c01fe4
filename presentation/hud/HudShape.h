#pragma once
// Gives the UI image on its object a picture drawn in code, tinted by the image's colour:
//   RoundedRect  a panel or button face with rounded corners (`radius` in canvas units)
//   Ring         a hollow circle (`thickness` as a fraction of the radius), e.g. the ball marker
//   Arrow        an arrow pointing up (+y of the element): shaft and head, e.g. wind and goal
//   Disc         a filled circle
// The picture is made at the element's size (at most kMaxTextureSide pixels on its longer side,
// keeping its aspect), so corners keep their shape. Runs without GL (headless tools) skip it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Texture;
}

namespace kickabout {

enum class HudShapeKind { RoundedRect = 0, Ring = 1, Arrow = 2, Disc = 3 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::HudShapeKind>>
platform::EnumNamesOf<kickabout::HudShapeKind>() {
  static const EnumEntry<kickabout::HudShapeKind> v[] = {
      {kickabout::HudShapeKind::RoundedRect, "RoundedRect"},
      {kickabout::HudShapeKind::Ring, "Ring"},
      {kickabout::HudShapeKind::Arrow, "Arrow"},
      {kickabout::HudShapeKind::Disc, "Disc"}};
  return v;
}

namespace kickabout {

class HudShape : public platform::Component {
  KB_COMPONENT(HudShape, platform::Component)

 public:
  static constexpr int kMaxTextureSide = 256;
  static constexpr int kSamples = 3;  // per axis, per pixel

  HudShapeKind shape = HudShapeKind::RoundedRect;
  /// RoundedRect: corner radius in canvas units (clamped to half the shorter side).
  float radius = 16.0f;
  /// Ring: line width as a fraction of the radius.
  float thickness = 0.25f;
  /// RoundedRect and Disc: a darker rim this many canvas units wide (0: none).
  float rim = 0.0f;

  void Awake() override;

  /// Coverage and shade of the shape at (u, v) in 0..1 over a picture of aspect w/h: alpha in
  /// 0..1 and grey in 0..1 (1 inside, darker on the rim). Pure maths, for the picture and tests.
  struct Sample {
    float alpha = 0.0f;
    float grey = 1.0f;
  };
  static Sample Evaluate(HudShapeKind kind, float u, float v, float widthUnits, float heightUnits,
                         float radius, float thickness, float rim);
  /// RGBA8 pixels of the picture, `w` x `h` (bottom row first).
  static std::vector<uint8_t> MakePixels(HudShapeKind kind, int w, int h, float widthUnits,
                                         float heightUnits, float radius, float thickness,
                                         float rim);

  static void Describe(platform::TypeBuilder<HudShape>& t);

 private:
  std::shared_ptr<platform::Texture> texture_;
};

}  // namespace kickabout
