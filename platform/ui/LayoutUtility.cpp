/*
 * Answers size questions about one object by asking its ILayoutElement components and settling on
 * a single value. The three size getters differ only in the lambda they hand to LayoutProperty,
 * which makes the choice. Nothing is cached, so the answers follow the components' current values.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/InterfaceCast.h"
#include "platform/ui/ILayoutIgnorer.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// A negative answer drops out before priorities are compared, so a high priority element without
// an opinion does not hide a lower one. With 50 at priority 0 and 30 at priority 1 the result is
// 30; with both at priority 0 it is 50. The fallback stands when nobody answers.
template <class Get>
float LayoutProperty(const RectTransform& rect, float fallback, Get get) {
  float best = fallback;
  int bestPriority = -1 << 30;
  for (auto& c : rect.gameObject().components()) {
    auto* e = InterfaceCast<ILayoutElement>(c.get());
    if (!e || !c->isActiveAndEnabled()) continue;
    float v = get(*e);
    if (v < 0) continue;
    int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) {
  return axis == 0 ? LayoutProperty(r, 0, [](ILayoutElement& e) { return e.minWidth(); })
                   : LayoutProperty(r, 0, [](ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
  float pref = axis == 0 ? LayoutProperty(r, 0, [](ILayoutElement& e) { return e.preferredWidth(); })
                         : LayoutProperty(r, 0, [](ILayoutElement& e) { return e.preferredHeight(); });
  // The two sizes may come from different components, so a preferred 40 beside a minimum 60 is
  // raised to 60.
  return std::max(pref, GetMinSize(r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) {
  return axis == 0 ? LayoutProperty(r, 0, [](ILayoutElement& e) { return e.flexibleWidth(); })
                   : LayoutProperty(r, 0, [](ILayoutElement& e) { return e.flexibleHeight(); });
}

// One enabled component that says yes is enough; priorities play no part here.
bool LayoutUtility::IgnoresLayout(const RectTransform& r) {
  for (auto& c : r.gameObject().components()) {
    auto* i = InterfaceCast<ILayoutIgnorer>(c.get());
    if (i && c->enabled() && i->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace platform
