#pragma once
// Text in the world for signs: drawn in the object's xy plane facing -z, one line per '\n'.
// characterSize is the height of a line in world units (before the transform's scale).
#include <span>
#include <string>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
inline std::span<const EnumEntry<TextAnchor>> EnumNamesOf<TextAnchor>() {
  static const EnumEntry<TextAnchor> v[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
  return v;
}

class TextMesh : public Renderer {
  KB_COMPONENT(TextMesh, Renderer)

 public:
  std::string text;
  Color color = Color::white();
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;

  void AppendGeometry(const Camera& camera, WorldBatch& out) override;
  static void Describe(TypeBuilder<TextMesh>& t);

 private:
  // The laid-out glyph quads in the object's plane, before the transform; rebuilt only when
  // the text, its size or anchor, or the font atlas changes. Each frame then only transforms
  // the corners (signs move with their objects).
  struct Quad {
    float x0, y0, x1, y1;
    Vector2 uv0, uv1;
  };
  void Layout();
  std::vector<Quad> quads_;
  std::string laidText_;
  float laidSize_ = -1;
  TextAnchor laidAnchor_ = TextAnchor::MiddleCenter;
  int laidGeneration_ = -1;
};

}  // namespace platform
