/*
 * Holds layout sizes set by content or code and asks for a new layout when a setter changes one.
 * Each setter stores its value first and then calls SetDirty, which passes the object's
 * RectTransform to LayoutRebuilder.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  // The quoted names differ from the members behind them: "minWidth" fills minWidthValue.
  t.Field("minWidth", &LayoutElement::minWidthValue)
      .Field("minHeight", &LayoutElement::minHeightValue)
      .Field("preferredWidth", &LayoutElement::preferredWidthValue)
      .Field("preferredHeight", &LayoutElement::preferredHeightValue)
      .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
      .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
      .Field("ignoreLayout", &LayoutElement::ignoreLayoutValue)
      .Field("layoutPriority", &LayoutElement::priority);
}

void LayoutElement::SetDirty() {
  // Without a RectTransform the new value is still stored, but no rebuild is requested.
  if (RectTransform* r = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*r);
}
// The setters do not compare old and new values, so setting the same number again also requests a
// rebuild.
void LayoutElement::SetMinWidth(float v) { minWidthValue = v; SetDirty(); }
void LayoutElement::SetMinHeight(float v) { minHeightValue = v; SetDirty(); }
void LayoutElement::SetPreferredWidth(float v) { preferredWidthValue = v; SetDirty(); }
void LayoutElement::SetPreferredHeight(float v) { preferredHeightValue = v; SetDirty(); }
void LayoutElement::SetFlexibleWidth(float v) { flexibleWidthValue = v; SetDirty(); }
void LayoutElement::SetFlexibleHeight(float v) { flexibleHeightValue = v; SetDirty(); }
void LayoutElement::SetIgnoreLayout(bool v) { ignoreLayoutValue = v; SetDirty(); }

}  // namespace platform
