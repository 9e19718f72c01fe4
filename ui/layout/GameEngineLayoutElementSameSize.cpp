/*
 * Passes the size of its own rectangle, plus padding, on to a linked layout element. Apply does
 * the copying, once on enabling and then on each size change until disabling removes the listener.
 * Without a layout element or a rectangle it does nothing.
 */
#include "ui/layout/GameEngineLayoutElementSameSize.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void GameEngineLayoutElementSameSize::Describe(
    platform::TypeBuilder<GameEngineLayoutElementSameSize>& t) {
  using S = GameEngineLayoutElementSameSize;
  const auto pad = platform::NumberRange::Between(-100000, 100000);
  t.Field("layoutElement", &S::layoutElement)
      .Field("fitHorizontal", &S::fitHorizontal)
      .Field("fitVertical", &S::fitVertical)
      .Field("horizontalPadding", &S::horizontalPadding, pad)
      .Field("verticalPadding", &S::verticalPadding, pad)
      .Field("referenceTransform", &S::referenceTransform)
      .Field("enlargeOnly", &S::enlargeOnly);
}

void GameEngineLayoutElementSameSize::OnEnable() {
  if (!rect_) rect_ = GetComponent<platform::RectTransform>();
  if (!subscribed_ && rect_) {
    token_ = rect_->dimensionsChanged.Add([this] { Apply(); });
    subscribed_ = true;
  }
  // The size may have changed while nothing was listening, so it is copied once now.
  Apply();
}

void GameEngineLayoutElementSameSize::OnDisable() {
  if (subscribed_ && rect_) rect_->dimensionsChanged.Remove(token_);
  subscribed_ = false;
}

void GameEngineLayoutElementSameSize::Apply() {
  platform::LayoutElement* le = layoutElement.get();
  platform::RectTransform* r = rect_.get();
  if (!le || !r) return;
  const platform::Rect own = r->rect();
  if (fitHorizontal) {
    const float w = own.width + horizontalPadding;
    // Minimum and preferred get the same value, which leaves the layout no range between them.
    le->SetMinWidth(w);
    le->SetPreferredWidth(w);
  }
  if (fitVertical) {
    float h = own.height + verticalPadding;
    if (platform::RectTransform* ref = referenceTransform.get(); ref && enlargeOnly) {
      // The heights set last time are cleared before measuring, since a reference that contains
      // this element would otherwise report them back and could not shrink. With an own height of
      // 50 and a reference preferring 80, the result is 80.
      le->SetMinHeight(-1);
      le->SetPreferredHeight(-1);
      h = std::max(h, platform::LayoutUtility::GetPreferredSize(*ref, 1));
    }
    le->SetMinHeight(h);
    le->SetPreferredHeight(h);
  }
}

}  // namespace kickabout
