/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Bounds measures both in the viewport's space, and CalculateOffset derives from that the
 * correction that makes the content cover the view again; dragging, the wheel and LateUpdate all
 * build on it. While a drag lasts, LateUpdate measures the velocity, and after release it uses
 * that velocity to glide or spring back. LateUpdate also compares positions and bounds with the
 * stored ones and raises onValueChanged, so listeners hear of changes there and not inside the
 * pointer handlers.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"
#include "platform/ui/UiMath.h"

namespace platform {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

// Without a viewport the object's own rectangle serves as the view.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Cleared here and in OnDisable, so a drag or glide cut short by disabling does not carry on
// afterwards.
void ScrollRect::OnEnable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Bounds(Rect& view, Rect& cont) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  view = v ? v->rect() : Rect{};
  // With either rectangle absent the content is reported as equal to the view, which makes the
  // correction zero and leaves nothing to scroll.
  if (!v || !c) {
    cont = view;
    return;
  }
  // Content corners in the viewport's space.
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Matrix4x4 toView = v->transform().worldToLocalMatrix();
  // The limits start inverted so that the first corner replaces them. All four corners are needed
  // because content may be rotated against the viewport.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Vector2 size{x1 - x0, y1 - y0};
  Vector2 center{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vector2 pivot = c->pivot();
  Vector2 excess = view.size() - size;
  if (excess.x > 0) {
    // Widening keeps the pivot's side in place: content from 0 to 100 with pivot 0 in a view 200
    // wide has its centre moved from 50 to 100 and then spans 0 to 200.
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.width;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.height;
  }
  cont = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Rect ScrollRect::viewBounds() const {
  Rect v, c;
  Bounds(v, c);
  return v;
}

Rect ScrollRect::contentBounds() const {
  Rect v, c;
  Bounds(v, c);
  return c;
}

// Gives the shift that closes a gap between content and view after the content has moved by delta.
// View 0 to 100, content 0 to 300 and delta 20 leave a gap of 20 on the left, so the offset is
// -20. The small tolerance keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, cont;
  Bounds(view, cont);
  Vector2 min = cont.min() + delta, max = cont.max() + delta;
  if (horizontal) {
    float maxOffset = view.xMax() - max.x;
    float minOffset = view.xMin() - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = view.yMax() - max.y;
    float minOffset = view.yMin() - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Resistance grows with the distance and the result stays below viewSize. Pulling 100 beyond the
// edge of a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// An axis that is switched off keeps its current value, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (!(position == cur)) c->SetAnchoredPosition(position);
}

// Stops a running glide before a drag has begun, so the content can be caught by pressing on it.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (!v || !content) return;
  Vector2 local;
  if (!v->ScreenPointToLocalPoint(e.position, local)) return;
  // Measured in the viewport's space, since the content itself moves during the drag. dragging_ is
  // set last, so a start that fails above does not turn dragging on with stale start values.
  pointerStartLocal_ = local;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (!dragging_ || !v || !content) return;
  Vector2 local;
  if (!v->ScreenPointToLocalPoint(e.position, local)) return;
  // Counted from the start of the drag and not from the last event, so clamping adds no drift and
  // the content returns when the pointer does.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = v->rect();
    // The position is now at the edge and the offset points back inside, so subtracting lets the
    // content stretch past it. With an offset of -100 in a view of 100 it ends about 35.5 beyond
    // the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept, which lets LateUpdate continue the movement as a glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 delta = e.scrollDelta;
  // Wheel away from the user shows what is above: the content moves down.
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // With one axis enabled the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Wheel clicks are small; 20 canvas units per click feels like a list line.
  Vector2 position = content->anchoredPosition() + delta * (scrollSensitivity * 20.0f);
  // Only Clamped is corrected here; Elastic may overshoot and is pulled back by LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  scrolling_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // Skipped at zero dt, and also when the content is at rest within its limits.
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& vel = AxisOf(velocity_, axis);
      float off = AxisOf(offset, axis);
      if (movementType == MovementType::Elastic && off != 0) {
        float speed = vel;
        // A wheel click in this frame triples the smoothing time, so the spring pulls more gently
        // against the wheel.
        float smooth = elasticity * (scrolling_ ? 3.0f : 1.0f);
        float cur = AxisOf(position, axis);
        AxisOf(position, axis) = Mathf::SmoothDamp(cur, cur + off, speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        vel = speed;
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: at a rate of 0.25 the velocity
        // falls to a quarter after one second, whether in one step or in two halves of 0.5 each.
        vel *= std::pow(decelerationRate, dt);
        // An exponential decay does not reach zero by itself, so speeds below 1 unit per second
        // are cut off.
        if (std::fabs(vel) < 1) vel = 0;
        AxisOf(position, axis) += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ still holds the earlier position here, so this has to come before the update
    // below. The blend evens out jumpy pointer input: at a dt of 0.02 the new velocity counts for
    // 20 percent.
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  Rect view, cont;
  Bounds(view, cont);
  // Catches changes from any source, including a resized view or content moved by other code.
  if (!(cont == prevContentBounds_) || !(view == prevViewBounds_) || !(c->anchoredPosition() == prevPosition_)) {
    onValueChanged.Invoke(normalizedPosition());
    prevContentBounds_ = cont;
    prevViewBounds_ = view;
    prevPosition_ = c->anchoredPosition();
  }
  // Cleared last, so a wheel click affects the spring in one update only.
  scrolling_ = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view, cont;
  Bounds(view, cont);
  // With nothing hidden the division would be by zero or meaningless, so the answer is just one
  // end or the other.
  if (cont.width <= view.width || std::fabs(cont.width - view.width) < 1e-4f) return view.xMin() > cont.xMin() ? 1.0f : 0.0f;
  // Content 300 wide in a view of 100 hides 200; when its left edge is 50 before the view's, the
  // result is 0.25.
  return (view.xMin() - cont.xMin()) / (cont.width - view.width);
}

// 0 means the bottom edges meet and 1 the top edges, because y grows upwards.
float ScrollRect::verticalNormalizedPosition() const {
  Rect view, cont;
  Bounds(view, cont);
  if (cont.height <= view.height || std::fabs(cont.height - view.height) < 1e-4f) return view.yMin() > cont.yMin() ? 1.0f : 0.0f;
  return (view.yMin() - cont.yMin()) / (cont.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect view, cont;
  Bounds(view, cont);
  // Inverse of the getters: with 200 hidden, a view starting at 0 and value 0.25, the content must
  // start at -50. The value is not clamped, so one outside 0 to 1 places the content beyond its
  // limits.
  float hidden = AxisOf(cont.size(), axis) - AxisOf(view.size(), axis);
  float contentMin = AxisOf(view.min(), axis) - value * hidden;
  float delta = contentMin - AxisOf(cont.min(), axis);
  if (std::fabs(delta) > 0.01f) {
    // Bounds are in viewport space; the content's anchored position moves in its parent's
    // space. They agree when the content is a direct child without scale, the usual setup.
    Vector2 p = c->anchoredPosition();
    AxisOf(p, axis) += delta;
    // Written directly and not through SetContentAnchoredPosition, so code can also position an
    // axis that the user may not scroll.
    c->SetAnchoredPosition(p);
    // A glide still running on this axis would carry the content away from the requested place.
    AxisOf(velocity_, axis) = 0;
  }
}

}  // namespace platform
