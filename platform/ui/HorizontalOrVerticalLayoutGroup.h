#pragma once
// Shared logic of the horizontal and vertical groups: children one after the other along the
// main axis with `spacing`, sized between their minimum and preferred sizes by the available
// space, extra space shared by flexible size; across the main axis each child fills the
// padded rectangle when flexible, else takes its preferred size, aligned by childAlignment.
// childControlWidth/Height: the group sets the children's sizes (else it only moves them);
// childForceExpandWidth/Height: every child counts as at least 1 flexible.
#include "platform/ui/LayoutGroup.h"

namespace platform {

template <class T>
class TypeBuilder;

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  KB_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool reverseArrangement = false;

  void SetSpacing(float v);
  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  /// Sums (main axis) or maxima (cross axis) of the children's sizes.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

}  // namespace platform
