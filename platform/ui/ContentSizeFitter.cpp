/*
 * Resizes an object along one axis at a time to the minimum or preferred size that LayoutUtility
 * reports for it. Changing a fit mode through its setter, or switching the component on or off,
 * requests a new layout pass, and the resizing happens when SetLayoutHorizontal and
 * SetLayoutVertical are called.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"

namespace platform {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Does nothing on an object without a RectTransform.
void ContentSizeFitter::SetDirty() {
  if (RectTransform* r = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*r);
}
void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  horizontalFit = m;
  SetDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  verticalFit = m;
  SetDirty();
}

float ContentSizeFitter::FittedSize(int axis) const {
  RectTransform* r = GetComponent<RectTransform>();
  FitMode m = axis == 0 ? horizontalFit : verticalFit;
  // Minus one also covers a missing RectTransform, so a result of zero or more implies that one
  // exists.
  if (!r || m == FitMode::Unconstrained) return -1;
  return m == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  float size = FittedSize(axis);
  // A negative size leaves the axis untouched. Past this point the RectTransform is known to
  // exist, which is why it is used below without a check.
  if (size < 0) return;
  GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace platform
