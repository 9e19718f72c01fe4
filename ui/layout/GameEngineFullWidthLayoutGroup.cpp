/*
 * Lines children up from left to right as pages as wide as the group's parent, and reports a total
 * width to match. Measuring and placing use the same page width and spacing, and have to stay in
 * step or the reported width would no longer end at the last page. Heights are worked out
 * separately for each child, from the group's own height.
 */
#include "ui/layout/GameEngineFullWidthLayoutGroup.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

using platform::LayoutUtility;
using platform::RectTransform;

void GameEngineFullWidthLayoutGroup::Describe(
    platform::TypeBuilder<GameEngineFullWidthLayoutGroup>& t) {
  using S = GameEngineFullWidthLayoutGroup;
  t.Field("spacing", &S::m_Spacing, platform::NumberRange::Between(0, 100000))
      .Field("childForceExpandWidth", &S::m_ChildForceExpandWidth)
      .Field("childForceExpandHeight", &S::m_ChildForceExpandHeight);
}

void GameEngineFullWidthLayoutGroup::SetSpacing(float v) {
  // The dirty mark makes the new value take effect; writing the field directly does not request a
  // layout.
  m_Spacing = v;
  SetDirty();
}
void GameEngineFullWidthLayoutGroup::SetChildForceExpandWidth(bool v) {
  m_ChildForceExpandWidth = v;
  SetDirty();
}
void GameEngineFullWidthLayoutGroup::SetChildForceExpandHeight(bool v) {
  m_ChildForceExpandHeight = v;
  SetDirty();
}

platform::Vector2 GameEngineFullWidthLayoutGroup::ParentSize() const {
  return rectTransform().parentSize();
}

void GameEngineFullWidthLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const float pageWidth = ParentSize().x;
  const auto n = static_cast<float>(rectChildren().size());
  // Each page brings one spacing and the surplus one is taken off: three pages of 400 with spacing
  // 20 give 1240 plus padding. Without children only the padding remains, not a negative spacing.
  const float total =
      padding.horizontal() + (n > 0 ? n * (pageWidth + m_Spacing) - m_Spacing : 0.0f);
  SetLayoutInputForAxis(total, total, m_ChildForceExpandWidth ? n : 0.0f, 0);
}

void GameEngineFullWidthLayoutGroup::CalculateLayoutInputVertical() {
  // Padding is added on top of the parent's height, so a group of this size still leaves the
  // parent's full height for its pages.
  const float total = ParentSize().y + padding.vertical();
  SetLayoutInputForAxis(total, total, m_ChildForceExpandHeight ? 1.0f : 0.0f, 1);
}

void GameEngineFullWidthLayoutGroup::SetLayoutHorizontal() {
  const float pageWidth = ParentSize().x;
  float x = padding.left;
  for (RectTransform* child : rectChildren()) {
    SetChildAlongAxis(*child, 0, x, pageWidth);
    x += pageWidth + m_Spacing;
  }
}

void GameEngineFullWidthLayoutGroup::SetLayoutVertical() {
  const float groupHeight = rectTransform().rect().height;
  const float available = groupHeight - padding.vertical();
  for (RectTransform* child : rectChildren()) {
    const float minH = LayoutUtility::GetMinSize(*child, 1);
    float flexible = LayoutUtility::GetFlexibleSize(*child, 1);
    if (m_ChildForceExpandHeight) flexible = std::max(flexible, 1.0f);
    const float maxH = flexible > 0 ? groupHeight : LayoutUtility::GetPreferredSize(*child, 1);
    // The minimum wins over the available space. In a group 500 high with 40 of padding, a
    // flexible child gets 460, a rigid one preferring 200 gets 200, and one with a minimum of 480
    // gets 480.
    const float h = std::max(minH, std::min(available, maxH));
    SetChildAlongAxis(*child, 1, GetStartOffset(1, h), h);
  }
}

}  // namespace kickabout
