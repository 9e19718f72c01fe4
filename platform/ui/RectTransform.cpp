/*
 * Turns anchors, pivot, anchored position and size delta into a local position on the Transform,
 * and answers questions about the resulting rectangle. The setters change fields and end in Apply,
 * which finds the parent's rectangle and passes it to ApplyInParent, the one place that writes the
 * Transform. That method also remembers what it wrote, so a later difference is recognised as a
 * move from outside. Sizes are not stored: rect() works them out from the parent's size on each
 * call, up through the ancestors.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiMath.h"

namespace platform {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() { Apply(); }

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  // The lookup is repeated while the cached reference is empty, so a RectTransform added to the
  // parent later is still found.
  if (p != cachedParent_ || !cachedParentRect_) {
    cachedParent_ = p;
    cachedParentRect_ = p->gameObject().GetComponent<RectTransform>();
  }
  return cachedParentRect_.get();
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Apply(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Apply(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; Apply(); }
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Apply();  // adopt any outside move first so it is not counted twice
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Apply(); }

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
  Apply();
}

// The mirror case: the lower-left corner stays, so the size grows by the offset and the position
// moves by the pivot's share of it.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
  Apply();
}

Vector2 RectTransform::parentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const { return RectFor(parentSize()); }

// Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give a width of 380, and pivot 0.5 puts
// the left edge at -190.
Rect RectTransform::RectFor(Vector2 ps) const {
  Vector2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
  if (drivenByCanvas_) return;
  RectTransform* p = parentRect();
  if (p) {
    // The parent's rectangle is derived through its own ancestors, a cost that callers of
    // ApplyInParent avoid when they already know it.
    Rect pr = p->rect();
    ApplyInParent(&pr);
  } else {
    ApplyInParent(nullptr);
  }
}

void RectTransform::ApplyInParent(const Rect* parent) {
  if (drivenByCanvas_) return;
  Transform& t = transform();
  Vector3 local = t.localPosition();
  // If 10 was written last and the Transform now says 15, anchoredPosition grows by 5 and the move
  // survives. Before the first write there is nothing to compare with, so the Transform's x and y
  // are simply replaced.
  if (written_ && (local.x != lastWritten_.x || local.y != lastWritten_.y))
    anchoredPosition_ += Vector2{local.x - lastWritten_.x, local.y - lastWritten_.y};
  Vector2 pos = anchoredPosition_;
  if (parent) {
    const Rect& pr = *parent;
    // The reference point lies between the anchors at the pivot's fraction. Without a parent
    // rectangle the anchors have no effect and the anchored position is used as it is.
    Vector2 ref{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    pos += Vector2{pr.x + pr.width * ref.x, pr.y + pr.height * ref.y};
  }
  // Layout owns x and y only; z is passed through, and an unchanged position is not written again.
  if (pos.x != local.x || pos.y != local.y) t.SetLocalPosition({pos.x, pos.y, local.z});
  // Must match what was just written, or the next call would take this write for an outside move
  // and add it to anchoredPosition.
  lastWritten_ = pos;
  written_ = true;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  Matrix4x4 m = transform().localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

// For a rotated element these bounds are larger than the element itself.
Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Vector2 ps = parentSize();
  // Solves the size formula for sizeDelta: for size 300 with anchors 0.25 to 0.75 in a parent 400
  // wide, it becomes 300 - 200 = 100.
  AxisOf(sizeDelta_, a) = size - AxisOf(ps, a) * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a));
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = (edge == Edge::Top || edge == Edge::Right);
  float anchor = end ? 1.0f : 0.0f;
  AxisOf(anchorMin_, axis) = anchor;
  AxisOf(anchorMax_, axis) = anchor;
  AxisOf(sizeDelta_, axis) = size;
  float p = AxisOf(pivot_, axis);
  // Offsets from the top or right edge point inwards and are therefore negative. Right edge, inset
  // 10, size 100, pivot 0.5 gives -60, which puts the element's right side 10 inside the parent's.
  AxisOf(anchoredPosition_, axis) = end ? -inset - size * (1.0f - p) : inset + size * p;
  Apply();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  // Overlay canvases map world space to screen pixels one to one; a ray straight into the
  // screen (along +z) meets the element's plane.
  Matrix4x4 inv = transform().worldToLocalMatrix();
  Vector3 a = inv.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
  Vector3 b = inv.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 1});
  Vector3 d = b - a;
  // The ray runs parallel to the element's plane. It only counts as a hit when it lies in that
  // plane, and then its start point is the answer.
  if (std::fabs(d.z) < 1e-7f) {
    if (std::fabs(a.z) > 1e-4f) return false;
    localPoint = {a.x, a.y};
    return true;
  }
  // Finds the s at which a.z + s * d.z is zero, the point where the ray crosses the plane.
  float s = -a.z / d.z;
  localPoint = {a.x + d.x * s, a.y + d.y * s};
  return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

// The borders count as inside, so a point on the shared edge of two touching elements belongs to
// both.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace platform
