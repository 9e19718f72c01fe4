/*
 * Lays children out in a line by measuring first and placing second. CalcAlongAxis combines the
 * sizes from GetChildSizes and stores the totals; SetChildrenAlongAxis reads those totals back to
 * divide the real space, so for each axis the measuring must come first. Both use the same
 * GetChildSizes rules, which keeps the totals in step with the slots handed out. Axis 0 is width
 * and axis 1 is height.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Assigning the spacing field directly skips the SetDirty call made here.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
  spacing = v;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // A child the group does not size counts with its present size as both minimum and preferred, so
  // interpolating between them leaves that size unchanged.
  if (!controlSize) {
    min = AxisOf(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises 0 or a negative value to 1 but leaves a larger share, such as 3, alone.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the line of children: height for a horizontal group, width for
  // a vertical one.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but n children have n - 1 gaps. Without the empty check,
  // a group with no children would report its padding less a spacing.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // relies on.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = AxisOf(rectTransform().rect().size(), axis);
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  int n = static_cast<int>(rectChildren_.size());
  auto childAt = [&](int i) -> RectTransform& {
    return *rectChildren_[reverseArrangement ? n - 1 - i : i];
  };
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (int i = 0; i < n; ++i) {
      RectTransform& child = childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With 200 inside the padding, a child with minimum 50 and preferred 120 gets 120, or the
      // full 200 if flexible. A minimum above the inner size wins, and the child then overflows.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and moves within its slot: a slot of 200, a child of 40 and
        // alignment 0.5 shift it by 80.
        float offsetInCell = (required - AxisOf(child.sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0;
  float totalPreferred = GetTotalPreferredSize(axis);
  float surplus = size - totalPreferred;
  // Surplus space either moves the whole row or is shared out. Without flexible children the block
  // is aligned, with padding taken off because GetStartOffset expects the size without it.
  // Otherwise a surplus of 60 over flexible shares 1 and 2 gives a multiplier of 20, so the
  // children grow by 20 and 40.
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Finds how far the space reaches from minimum to preferred: totals of 100 and 200 in a size of
  // 150 give 0.5, so a child between 40 and 80 gets 60. Equal totals are skipped, as they would
  // divide by zero.
  if (GetTotalMinSize(axis) != totalPreferred)
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (totalPreferred - GetTotalMinSize(axis)));
  for (int i = 0; i < n; ++i) {
    RectTransform& child = childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - AxisOf(child.sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the slot's size, which can exceed the child's own when the group does not
    // control it.
    pos += childSize + spacing;
  }
}

}  // namespace platform
