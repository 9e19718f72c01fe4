/*
 * Converts hues to colours, and places and textures arrow heads. ColorFromHsv splits the hue
 * circle into six sectors, PlaceArrowHead works on world positions in the x-y plane, and
 * GiveArrowHeadPicture fills in only a head that has no texture yet.
 */
#include "presentation/aiming/TrajectoryColors.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/hud/HudShape.h"

namespace kickabout {

platform::Color ColorFromHsv(float hue, float saturation, float value) {
  float h = hue - std::floor(hue);
  h *= 6.0f;
  // A tiny negative hue can round up to exactly 1 above, which makes h 6; the remainder folds it
  // back to sector 0, the same red.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float t = value * (1.0f - saturation * (1.0f - f));
  switch (sector) {
    case 0:
      return {value, t, p, 1};
    case 1:
      return {q, value, p, 1};
    case 2:
      return {p, value, t, 1};
    case 3:
      return {p, q, value, 1};
    case 4:
      return {t, p, value, 1};
    default:
      return {value, p, q, 1};
  }
}

void PlaceArrowHead(platform::Transform& head, platform::Vector3 from, platform::Vector3 to) {
  // Equal points give atan2(0, 0) = 0, so the head then points along +x.
  const float heading = std::atan2(to.y - from.y, to.x - from.x) * platform::Mathf::Rad2Deg;
  head.SetPosition(to);
  head.SetRotation(platform::Quaternion::Euler(0, 0, heading - 90.0f));
}

}  // namespace kickabout

namespace kickabout {

void GiveArrowHeadPicture(platform::SpriteRenderer* head) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!head || !head->texture.empty() || !rs || !rs->hasGL()) return;
  constexpr int kSide = 64;
  const std::vector<uint8_t> px =
      HudShape::MakePixels(HudShapeKind::Arrow, kSide, kSide, 1.0f, 1.0f, 0, 0, 0);
  head->SetTexture(platform::Texture::FromPixels(kSide, kSide, px.data(), true));
}

}  // namespace kickabout
