#pragma once
// Base of the layout groups: places the active children of its object that do not ignore
// layout (rectChildren()) inside its rectangle minus padding, aligned by childAlignment.
//
// To write a new group, derive and override:
//   CalculateLayoutInputHorizontal()  call the base first (it collects rectChildren()), then
//                                     SetLayoutInputForAxis(min, preferred, flexible, 0)
//   CalculateLayoutInputVertical()    the same for axis 1
//   SetLayoutHorizontal() / SetLayoutVertical()   place children with SetChildAlongAxis
// GetStartOffset and GetAlignmentOnAxis give the aligned start inside the padding. Call
// SetDirty() from setters of your own properties. Positions along the vertical axis are
// measured downwards from the top edge, as text flows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/UiMath.h"

namespace platform {

class RectTransform;
template <class T>
class TypeBuilder;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
  KB_COMPONENT(LayoutGroup, Component)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void SetPadding(const RectOffset& p);
  void SetChildAlignment(TextAnchor a);
  /// Asks for a layout pass before the next draw.
  void SetDirty();

  RectTransform& rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  static void Describe(TypeBuilder<LayoutGroup>& t);

 protected:
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// 0 / 0.5 / 1 along the axis (vertical: 0 = top).
  float GetAlignmentOnAxis(int axis) const;
  /// Offset from the start edge (left, or top) of content needing `requiredSpaceWithoutPadding`.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// Anchors the child to the top-left corner and sets its position (from the left or top edge)
  /// and size along the axis; the overload without size keeps the child's size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  void SetChildAlongAxis(RectTransform& child, int axis, float pos);

  std::vector<RectTransform*> rectChildren_;

 private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace platform
