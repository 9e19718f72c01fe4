/*
 * Adds a scaled screen margin to the size its element had at creation. OnCreated records that size
 * and ApplySafeArea starts from it each time the base reports a change, so growth from an earlier
 * area is replaced, not added to. A negative factor shrinks the element.
 */
#include "ui/safearea/GameEngineSafeAreaAdjustSize.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace platform {
template <>
inline std::span<const EnumEntry<kickabout::GameEngineSafeAreaAdjustSize::Direction>>
EnumNamesOf<kickabout::GameEngineSafeAreaAdjustSize::Direction>() {
  using D = kickabout::GameEngineSafeAreaAdjustSize::Direction;
  static const EnumEntry<D> v[] = {
      {D::Top, "Top"}, {D::Left, "Left"}, {D::Right, "Right"}, {D::Bottom, "Bottom"}};
  return v;
}
}  // namespace platform

namespace kickabout {

void GameEngineSafeAreaAdjustSize::Describe(
    platform::TypeBuilder<GameEngineSafeAreaAdjustSize>& t) {
  using S = GameEngineSafeAreaAdjustSize;
  t.Field("side", &S::side).Field("factor", &S::factor, platform::NumberRange::Between(-100, 100));
}

void GameEngineSafeAreaAdjustSize::OnCreated() {
  if (platform::RectTransform* rt = rectTransform()) initialSize = rt->sizeDelta();
}

void GameEngineSafeAreaAdjustSize::ApplySafeArea(platform::Rect area) {
  platform::RectTransform* rt = rectTransform();
  if (!rt) return;
  platform::Vector2 size = initialSize;
  switch (side) {
    // Both sides read the area's left edge: at xMin 44, factor 0.5 and a scale of 1 the width
    // grows by 22.
    case Direction::Left:
    case Direction::Right:
      size.x += area.xMin() * factor * GameEngineSafeArea::ReferenceToLocal(*rt, 0);
      break;
    // The area is measured from the bottom, so the top margin is what remains above yMax: 640 -
    // 620 = 20.
    case Direction::Top:
      size.y += (GameEngineSafeArea::kReferenceHeight - area.yMax()) * factor *
                GameEngineSafeArea::ReferenceToLocal(*rt, 1);
      break;
    case Direction::Bottom:
      size.y += area.yMin() * factor * GameEngineSafeArea::ReferenceToLocal(*rt, 1);
      break;
  }
  if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
}

}  // namespace kickabout
