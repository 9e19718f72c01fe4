/*
 * Walks a transform tree to compute and apply layout, one axis after the other. Each axis takes
 * two walks: CalcInputs climbs from the leaves so parents see finished child sizes, then SetLayout
 * descends so children are placed in parents that already have their size. Requests do not run
 * this at once; they mark the root canvas dirty.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/InterfaceCast.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// An inactive object ends the walk for its whole subtree. Children come first because a parent's
// totals may be built from theirs.
void CalcInputs(Transform& t, int axis) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  for (Transform* c : t.children()) CalcInputs(*c, axis);
  for (auto& c : go.components()) {
    auto* e = InterfaceCast<ILayoutElement>(c.get());
    if (!e || !c->enabled()) continue;
    if (axis == 0)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

void SetLayout(Transform& t, int axis) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  // Pass 0 runs the controllers that size their own object, pass 1 those that place children, so a
  // group on the same object works with the final size.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& c : go.components()) {
      auto* l = InterfaceCast<ILayoutController>(c.get());
      if (!l || !c->enabled() || l->isSelfController() != (pass == 0)) continue;
      if (axis == 0)
        l->SetLayoutHorizontal();
      else
        l->SetLayoutVertical();
    }
  }
  for (Transform* c : t.children()) SetLayout(*c, axis);
}
}  // namespace

namespace {
bool HasLayoutController(const GameObject& go) {
  for (auto& c : go.components())
    if (c->enabled() && InterfaceCast<ILayoutController>(c.get())) return true;
  return false;
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  // Only a controller on the element itself (a size fitter) or on its parent (a group) reads
  // its layout sizes; without one a changed label or image changes no layout.
  const GameObject& go = rect.gameObject();
  // Needs no layout itself, just one enabled controller here or one level up. An element without a
  // canvas is left unmarked.
  Transform* parent = go.transform().parent();
  if (!HasLayoutController(go) && !(parent && HasLayoutController(parent->gameObject()))) return;
  if (Canvas* c = rect.canvas()) c->rootCanvas().MarkLayoutDirty();
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  Transform& t = root.transform();
  CalcInputs(t, 0);
  SetLayout(t, 0);
  // Vertical inputs wait until widths are applied, since a height may depend on the width, as with
  // wrapped text.
  CalcInputs(t, 1);
  SetLayout(t, 1);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  if (Canvas* c = rect.canvas()) {
    c->rootCanvas().MarkLayoutDirty();
    c->rootCanvas().UpdateCanvas();
  } else {
    // Without a canvas there is nothing to mark, so just the tree below this element is laid out.
    Rebuild(rect);
  }
}

}  // namespace platform
