/*
 * Lays out a UI tree and turns it into flat, ordered draw lists, which both drawing and pointer
 * hits use. UpdateCanvas on the root fits the screen, rebuilds layout if dirty, then Traverse
 * walks the tree once, handing alpha, raycast and clip state down and appending graphics to the
 * list of the current layer. Nested canvases with their own sorting get their lists filled by that
 * same walk. BuildOverlay emits a list front to back in stored order, while Raycast searches it
 * from the end.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder).Field("overrideSorting", &Canvas::overrideSorting);
}

// Looks at all ancestors, not just the direct parent, and counts a canvas above without checking
// whether it is enabled.
bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// Does not stop at the first canvas found: each one further up replaces the last, so the topmost
// wins.
Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

bool Canvas::drawsItself() const { return isRootCanvas() || overrideSorting; }

// The cast is needed because rootCanvas() is not const; the scale is merely read. Nested canvases
// do not set their own scale_, so the root's is used.
float Canvas::scaleFactor() const { return const_cast<Canvas*>(this)->rootCanvas().scale_; }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (isRootCanvas()) FitToScreen();
}

// Layout may have become stale while the canvas was off, so the next update rebuilds it. A nested
// canvas without overrideSorting stays unregistered, as its graphics go into an enclosing layer.
void Canvas::OnEnable() {
  layoutDirty_ = true;
  Register(drawsItself());
}

void Canvas::OnDisable() { Register(false); }

// registered_ mirrors what the renderer was told, so repeated calls do not add the canvas twice.
// Without a render system it stays false, which lets UpdateCanvas and Traverse try again later.
void Canvas::Register(bool on) {
#if defined(KICKABOUT_UI_HAS_RENDER)
  if (on == registered_) return;
  if (RenderSystem* rs = RenderSystem::Get()) {
    if (on)
      rs->AddOverlay(this);
    else
      rs->RemoveOverlay(this);
    registered_ = on;
  } else {
    registered_ = false;
  }
#else
  registered_ = on && false;
#endif
}

void Canvas::FitToScreen() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // At least one pixel per side, so a zero-sized screen still gives a usable size.
  float w = static_cast<float>(std::max(1, Screen::width()));
  float h = static_cast<float>(std::max(1, Screen::height()));
  float s = 1.0f;
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    s = scaler->ComputeScaleFactor(w, h);
  rt->SetDrivenByCanvas(true);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // Size in canvas units: a 1920x1080 screen at scale 2 gives 960x540, and the transform's scale
  // of 2 brings it back to pixels.
  Vector2 size{w / s, h / s};
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, 0});
  // lastSize_ starts at zero, so the first fit marks layout dirty; after that only a changed size
  // does.
  if (!(size == lastSize_)) {
    lastSize_ = size;
    layoutDirty_ = true;
  }
  scale_ = s;
  Transform& t = transform();
  Vector3 center{w * 0.5f, h * 0.5f, 0};
  Vector3 localScale{s, s, 1};
  if (Transform* parent = t.parent()) {
    // An overlay ignores where its parent is: undo the parent's pose.
    if (!(t.position() == center)) t.SetPosition(center);
    if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
    Vector3 ps = parent->lossyScale();
    // A parent scale near zero cannot be undone, so it counts as 1 instead of dividing by it.
    auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 1.0f; };
    localScale = {s * inv(ps.x), s * inv(ps.y), inv(ps.z)};
  } else {
    if (!(t.localPosition() == center)) t.SetLocalPosition(center);
    if (!(t.localRotation() == Quaternion::identity())) t.SetLocalRotation(Quaternion::identity());
  }
  if (!(t.localScale() == localScale)) t.SetLocalScale(localScale);
}

uint64_t Canvas::HashTree(const Transform& t) const {
  // Structure only: which children exist and which are active. Layout inputs that change
  // without a structural change mark the canvas dirty themselves.
  uint64_t h = 1469598103934665603ull;
  // Children are folded in one after another, so reordering siblings changes the hash as well as
  // adding, removing or switching them.
  h = (h ^ static_cast<uint64_t>(t.gameObject().instanceId())) * 1099511628211ull;
  h = (h ^ (t.gameObject().activeSelf() ? 1u : 2u)) * 1099511628211ull;
  for (const Transform* c : t.children()) h = (h ^ HashTree(*c)) * 1099511628211ull;
  return h;
}

void Canvas::UpdateCanvas() {
  if (!isRootCanvas()) {
    rootCanvas().UpdateCanvas();
    return;
  }
  RectTransform* rt = GetComponent<RectTransform>();
  // An inactive root keeps its previous lists and layout state.
  if (!rt || !gameObject().activeInHierarchy()) return;
  if (!registered_ && enabled()) Register(true);  // the renderer may have started after us
  FitToScreen();
  uint64_t h = HashTree(transform());
  if (h != lastHash_) {
    lastHash_ = h;
    layoutDirty_ = true;
  }
  if (layoutDirty_) {
    // Cleared before the rebuild, so a mark set while layout runs survives to the next update.
    layoutDirty_ = false;
    LayoutRebuilder::Rebuild(*rt);
  }
  items_.clear();
  resized_.clear();
  Transform* parent = transform().parent();
  // The walk starts fully opaque, taking rays and unclipped. The parent's matrix is included
  // because FitToScreen chose a local pose that cancels it.
  Traverse(transform(), this, Walk{1.0f, true, false, {}},
           parent ? parent->localToWorldMatrix() : Matrix4x4::identity(), nullptr);
  // Handlers may change the tree, so they run after the walk.
  std::vector<Ref<RectTransform>> resized(resized_.begin(), resized_.end());
  resized_.clear();
  for (auto& r : resized)
    if (r) r->dimensionsChanged.Invoke();
}

// Visits an object before its children, in sibling order, which makes the list order the paint
// order. `layer` is the canvas whose list receives the graphics, and `w` is a copy, so changes
// made here reach descendants but not siblings.
void Canvas::Traverse(Transform& t, Canvas* layer, Walk w, const Matrix4x4& parentWorld,
                      const Rect* parentRect) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  RectTransform* rt = nullptr;
  Graphic* graphics[4];
  int graphicCount = 0;
  bool mask = false;
  // Type records instead of dynamic_cast: this runs for every element every frame.
  static const TypeInfo& kRect = TypeOf<RectTransform>();
  static const TypeInfo& kGroup = TypeOf<CanvasGroup>();
  static const TypeInfo& kCanvas = TypeOf<Canvas>();
  static const TypeInfo& kGraphic = TypeOf<Graphic>();
  static const TypeInfo& kMask = TypeOf<RectMask2D>();
  // All components are read before anything is emitted, so a group affects the graphics on its own
  // object whatever their order. At most four enabled graphics per object are kept.
  for (auto& c : go.components()) {
    Component* comp = c.get();
    const TypeInfo& type = comp->Type();
    if (&type == &TypeOf<Transform>()) continue;
    if (type.IsA(kRect)) {
      rt = static_cast<RectTransform*>(comp);
    } else if (type.IsA(kGroup)) {
      auto* g = static_cast<CanvasGroup*>(comp);
      if (!g->enabled()) continue;
      // Replaces the inherited values instead of combining them: under alpha 0.5, a group of 0.8
      // gives 0.8 here and 0.4 otherwise.
      if (g->ignoreParentGroups) {
        w.alpha = g->alpha;
        w.blocks = g->blocksRaycasts;
      } else {
        w.alpha *= g->alpha;
        w.blocks = w.blocks && g->blocksRaycasts;
      }
    } else if (type.IsA(kCanvas)) {
      auto* cv = static_cast<Canvas*>(comp);
      if (cv != this && cv->enabled() && cv->overrideSorting && layer != cv) {
        if (!cv->registered_) cv->Register(true);
        // The nested list is emptied on entry because this walk refills it; the root's own list
        // was emptied in UpdateCanvas.
        cv->items_.clear();
        layer = cv;
      }
    } else if (type.IsA(kGraphic)) {
      auto* gr = static_cast<Graphic*>(comp);
      if (gr->enabled() && graphicCount < 4) graphics[graphicCount++] = gr;
    } else if (type.IsA(kMask)) {
      mask = comp->enabled();
    }
  }
  Rect own{};
  if (rt) {
    // Comes before the matrix below, which reads the local position, so that any position set here
    // is included.
    rt->ApplyInParent(parentRect);
    own = rt->RectFor(parentRect ? parentRect->size() : Vector2{});
    Vector2 size = own.size();
    // The first sighting just records the size; dimensionsChanged is raised for later changes, and
    // only for rectangles that have listeners.
    if (!rt->sizeSeen_ || !(size == rt->seenSize_)) {
      if (rt->sizeSeen_ && !rt->dimensionsChanged.Empty()) resized_.push_back(rt);
      rt->seenSize_ = size;
      rt->sizeSeen_ = true;
    }
  }
  Matrix4x4 world = parentWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  for (int i = 0; i < graphicCount; ++i) {
    graphics[i]->lastCanvas_ = this;
    layer->items_.push_back({graphics[i], w.alpha, w.blocks, w.clipped, w.clip, world});
  }
  // Placed after the graphics are added, so a mask clips its descendants but not graphics on its
  // own object. The clip is the upright box around the four transformed corners, so a rotated mask
  // clips to its bounding box.
  if (mask && rt) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : {own.min(), own.max(), Vector2{own.xMin(), own.yMax()}, Vector2{own.xMax(), own.yMin()}}) {
      Vector3 p = world.MultiplyPoint3x4({c.x, c.y, 0});
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    Rect r = Rect::MinMax(x0, y0, x1, y1);
    if (w.clipped) {
      float x0 = std::max(r.xMin(), w.clip.xMin()), y0 = std::max(r.yMin(), w.clip.yMin());
      float x1 = std::min(r.xMax(), w.clip.xMax()), y1 = std::min(r.yMax(), w.clip.yMax());
      // Disjoint clips collapse to an empty area instead of an inverted one: x 0..100 against
      // 150..200 gives 150 and 100, and the right edge is raised to 150.
      r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    w.clipped = true;
    w.clip = r;
  }
  for (Transform* c : t.children()) Traverse(*c, layer, w, world, rt ? &own : nullptr);
}

void Canvas::ForceUpdateCanvases() {
  if (!Runtime::HasCurrent()) return;
  for (Canvas* c : Runtime::Current().FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) c->UpdateCanvas();
}

// Runs the cheap flag and clip tests first, then maps the point into the graphic's own space, so
// rotated and scaled graphics are tested against their plain rectangle. Rectangle edges count as
// inside.
bool Canvas::ItemHit(const DrawItem& item, Vector2 p) {
  Graphic* g = item.graphic;
  if (!g || !g->raycastTarget || !item.blocksRaycasts || !g->isActiveAndEnabled()) return false;
  if (item.clipped && !(p.x >= item.clip.xMin() && p.x <= item.clip.xMax() &&
                        p.y >= item.clip.yMin() && p.y <= item.clip.yMax()))
    return false;
  // The item's matrix is the one it was laid out with; a ray straight into the screen meets
  // the graphic's plane where the local z is 0.
  Matrix4x4 inv = item.world.Inverse();
  Vector3 a = inv.MultiplyPoint3x4({p.x, p.y, 0});
  Vector3 d = inv.MultiplyPoint3x4({p.x, p.y, 1}) - a;
  Vector2 local{a.x, a.y};
  // Solves a.z + k * d.z = 0 for the crossing point. With a = (10, 0, 2) and d = (1, 0, -1), k is
  // 2 and local x is 12. When the ray runs parallel to the plane, it can hit only if it lies in
  // it.
  if (std::fabs(d.z) > 1e-7f) local = {a.x - d.x * a.z / d.z, a.y - d.y * a.z / d.z};
  else if (std::fabs(a.z) > 1e-4f) return false;
  Rect r = g->rectTransform().rect();
  bool inside = local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
  return inside && g->IsRaycastLocationValid(p);
}

Graphic* Canvas::Raycast(Vector2 p) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (ItemHit(*it, p)) return it->graphic;
  return nullptr;
}

}  // namespace platform

namespace platform {

void Canvas::BuildOverlay(OverlayDrawList& list) {
  // A nested canvas does not update here; it draws the items that the root's walk left in its
  // list.
  if (isRootCanvas()) UpdateCanvas();
  lastTriangles_ = 0;
  std::vector<OverlayVertex> verts;
  bool clipOn = false;
  Rect clip{};
  for (const DrawItem& item : items_) {
    Graphic* g = item.graphic;
    if (!g || item.alpha <= 0.0f || !g->isActiveAndEnabled()) continue;
    const UiMesh& mesh = g->mesh();
    if (mesh.empty()) continue;
    Color tint = g->tint();
    tint.a *= item.alpha;
    if (tint.a <= 0.0f) continue;
    // Neighbours with the same clip share one push. Each stored clip is already intersected with
    // those above it, so the old one is popped first and at most one is active.
    if (item.clipped != clipOn || (item.clipped && !(item.clip == clip))) {
      if (clipOn) list.PopClip();
      clipOn = item.clipped;
      clip = item.clip;
      if (clipOn) list.PushClip(clip);
    }
    const Matrix4x4& m = item.world;
    verts.clear();
    verts.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) {
      Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
      verts.push_back({{p.x, p.y}, v.uv, v.color * tint});
    }
    list.AddTriangles(verts, mesh.indices, g->mainTexture());
    lastTriangles_ += static_cast<int>(mesh.indices.size() / 3);
  }
  // Balances the push still open after the last clipped item.
  if (clipOn) list.PopClip();
}

}  // namespace platform
