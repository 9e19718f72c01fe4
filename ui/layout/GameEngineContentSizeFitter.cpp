/*
 * Sizes a rectangle to its content, then raises the result to the parent's width or height on the
 * axes that ask for it. Enabling finds both rectangles and listens to their size changes, which
 * mark the layout dirty; the layout pass then reaches Fit once per axis. Disabling removes the
 * listeners again.
 */
#include "ui/layout/GameEngineContentSizeFitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

using platform::RectTransform;

void GameEngineContentSizeFitter::Describe(platform::TypeBuilder<GameEngineContentSizeFitter>& t) {
  t.Field("useParentMinHeight", &GameEngineContentSizeFitter::useParentMinHeight)
      .Field("useParentMinWidth", &GameEngineContentSizeFitter::useParentMinWidth);
}

void GameEngineContentSizeFitter::OnEnable() {
  if (!rect_) rect_ = GetComponent<RectTransform>();
  if (!parentRect_ && transform().parent())
    parentRect_ = transform().parent()->gameObject().GetComponent<RectTransform>();
  // A change of our own size or of the parent's (the floor) asks for another fit.
  if (!subscribed_) {
    if (RectTransform* r = rect_.get())
      ownToken_ = r->dimensionsChanged.Add([this] { SetDirty(); });
    if (RectTransform* p = parentRect_.get())
      parentToken_ = p->dimensionsChanged.Add([this] { SetDirty(); });
    subscribed_ = true;
  }
  ContentSizeFitter::OnEnable();
}

void GameEngineContentSizeFitter::OnDisable() {
  if (subscribed_) {
    // Either rectangle may be absent, as the parent's is at the root of a hierarchy, so each is
    // tested before its listener is removed.
    if (RectTransform* r = rect_.get()) r->dimensionsChanged.Remove(ownToken_);
    if (RectTransform* p = parentRect_.get()) p->dimensionsChanged.Remove(parentToken_);
    subscribed_ = false;
  }
  ContentSizeFitter::OnDisable();
}

void GameEngineContentSizeFitter::Fit(int axis) {
  RectTransform* r = rect_ ? rect_.get() : GetComponent<RectTransform>();
  if (!r) return;
  float size = FittedSize(axis);
  // Returning before the parent's floor is applied keeps an unconstrained axis untouched.
  if (size < 0) return;  // Unconstrained
  const bool useParent = axis == 0 ? useParentMinWidth : useParentMinHeight;
  // The parent's size is a floor, not a target: in a parent 500 high, content of 300 becomes 500
  // while content of 800 stays 800.
  if (useParent && parentRect_)
    size = std::max(size, axis == 0 ? parentRect_->rect().width : parentRect_->rect().height);
  r->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace kickabout
