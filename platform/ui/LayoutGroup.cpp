/*
 * Holds what layout groups share: collecting the children to place, storing the totals a group
 * reports, and turning a position inside the group into anchors and offsets on a child.
 * CalculateLayoutInputHorizontal refills rectChildren_, so it has to run before any step of a pass
 * that reads that list. The property setters do not move children themselves; they store the value
 * and ask LayoutRebuilder for a new pass.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"

namespace platform {

void RectOffset::Describe(RecordBuilder<RectOffset>& r) {
  r.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

// Adds a missing RectTransform so that callers get a reference, which means even this const call
// can change the object's component list.
RectTransform& LayoutGroup::rectTransform() const {
  RectTransform* r = GetComponent<RectTransform>();
  if (!r) r = gameObject().AddComponent<RectTransform>();
  return *r;
}

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }
void LayoutGroup::SetPadding(const RectOffset& p) {
  padding = p;
  SetDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
  childAlignment = a;
  SetDirty();
}

// Rebuilds the list from scratch in hierarchy order. The pointers are not owned and are only as
// good as the last call, so a child destroyed since then must not be reached through them.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* c : transform().children()) {
    if (!c->gameObject().activeInHierarchy()) continue;
    RectTransform* r = c->gameObject().GetComponent<RectTransform>();
    if (!r || LayoutUtility::IgnoresLayout(*r)) continue;
    rectChildren_.push_back(r);
  }
}

// Slot 0 feeds the width getters and slot 1 the height getters; any other axis would write outside
// the arrays.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
}

// Width 200 with left and right padding 10 and content 100 leaves a surplus of 80, so centred
// content starts at 10 + 40 = 50. Content that does not fit gives a negative surplus: at width 100
// it is -20 and the start moves back to 0.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = AxisOf(rectTransform().rect().size(), axis);
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                      pos, size);
  // Both anchors sit at the top-left corner so the other axis is measured the same way.
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  if (axis == 0) {
    amin.y = amax.y = 1.0f;
  } else {
    amin.x = amax.x = 0.0f;
  }
  if (!(amin == child.anchorMin()) || !(amax == child.anchorMax())) {
    // Changing anchors on the other axis would move the child; keep its size there.
    int other = 1 - axis;
    // Read before the anchors change, because a stretched child's size depends on them. A child
    // anchored 0 to 1 in a parent 300 high with sizeDelta -20 is 280 high; once both anchors meet,
    // sizeDelta itself must be 280.
    float otherSize = AxisOf(child.rect().size(), other);
    child.SetAnchors(amin, amax);
    Vector2 sd = child.sizeDelta();
    AxisOf(sd, other) = otherSize;
    child.SetSizeDelta(sd);
  }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, AxisOf(child.rect().size(), axis));
}

}  // namespace platform
