/*
 * Computes a layout element's minimum width from the width recorded at creation and the element's
 * measured place on the screen. The base calls ApplySafeArea after a change, and each call starts
 * again from the recorded width, so the margin is not added twice.
 */
#include "ui/safearea/GameEngineSafeAreaAdjustLayoutElement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace platform {
template <>
inline std::span<const EnumEntry<kickabout::GameEngineSafeAreaAdjustLayoutElement::InsetMode>>
EnumNamesOf<kickabout::GameEngineSafeAreaAdjustLayoutElement::InsetMode>() {
  using M = kickabout::GameEngineSafeAreaAdjustLayoutElement::InsetMode;
  static const EnumEntry<M> v[] = {{M::None, "None"}, {M::Enlarge, "Enlarge"}};
  return v;
}
}  // namespace platform

namespace kickabout {

void GameEngineSafeAreaAdjustLayoutElement::Describe(
    platform::TypeBuilder<GameEngineSafeAreaAdjustLayoutElement>& t) {
  using S = GameEngineSafeAreaAdjustLayoutElement;
  t.Field("insetLeft", &S::insetLeft)
      .Field("insetRight", &S::insetRight)
      .Field("factor", &S::factor, platform::NumberRange::Between(-100, 100))
      .Field("layoutElement", &S::layoutElement);
}

void GameEngineSafeAreaAdjustLayoutElement::OnCreated() {
  if (!layoutElement) layoutElement = GetComponent<platform::LayoutElement>();
  // A negative minimum counts as 0, so the margin is added in full.
  if (platform::LayoutElement* le = layoutElement.get())
    initialLayoutElementMinimumSize = std::max(0.0f, le->minWidth());
}

void GameEngineSafeAreaAdjustLayoutElement::ApplySafeArea(platform::Rect area) {
  platform::LayoutElement* le = layoutElement.get();
  platform::RectTransform* rt = rectTransform();
  if (!le || !rt) return;
  const platform::Rect el = GameEngineSafeArea::ElementRect(*rt);
  const float toLocal = GameEngineSafeArea::ReferenceToLocal(*rt, 0);
  float width = le->minWidth();
  // With the area starting at 44, the element at 0, a recorded width of 100 and a scale of 1, this
  // gives 144. An element that starts further in than the area ends up below its recorded width.
  if (insetLeft == InsetMode::Enlarge)
    width = (area.xMin() - el.xMin()) * toLocal + initialLayoutElementMinimumSize;
  // Replaces the left result when both sides are set. With the element ending at 1136, the area
  // spanning 44 to 1092 and factor 1, the margin is 1136 - 1092 - 44 + 44 = 44; factor 0 makes it
  // 0.
  if (insetRight == InsetMode::Enlarge)
    width = initialLayoutElementMinimumSize +
            (el.xMax() - area.xMax() - area.xMin() + area.xMin() * factor) * toLocal;
  if (width != le->minWidth()) le->SetMinWidth(width);
}

}  // namespace kickabout
