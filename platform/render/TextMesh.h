#pragma once
// Text in the world for signs: drawn in the object's xy plane facing -z, one line per '\n'.
// characterSize is the height of a line in world units (before the transform's scale).
#include <span>
#include <string>

#include "platform/core/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

template <>
inline std::span<const EnumEntry<TextAnchor>> EnumNamesOf<TextAnchor>() {
  static const EnumEntry<TextAnchor> v[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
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
};

}  // namespace platform
