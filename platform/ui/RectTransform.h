#pragma once
// The rectangle of a UI element, kept beside the object's Transform. The Transform stays the
// hierarchy and holds rotation and scale; RectTransform derives the local position from the
// anchors, the pivot and the parent's rectangle and writes it into the Transform, so world maths
// (TransformPoint, children) agree with the layout.
//
// Units are canvas units: pixels divided by the canvas scale factor. y grows upwards.
//
//   size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//   local x,y     = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition
//   rect()        = (-pivot * size, size), relative to the element's own pivot
//
// Setters apply at once. Somebody who moves the Transform directly (tweens, particle code)
// moves anchoredPosition by the same amount on the next canvas update.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class Canvas;
template <class T>
class TypeBuilder;

class RectTransform : public Component {
  KB_COMPONENT(RectTransform, Component)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  /// Both anchors at once (fewer re-applications).
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const {
    return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
  }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  /// Own rectangle in local space, relative to the pivot.
  Rect rect() const;
  /// Size of the parent's rectangle (zero without a parent rectangle).
  Vector2 parentSize() const;
  /// Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left,
  /// top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;
  /// Axis-aligned bounds of the world corners.
  Rect worldRect() const;

  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// A screen point (pixels, bottom-left origin) in this element's local space; false when the
  /// element's plane cannot be hit (degenerate scale).
  [[nodiscard]] bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  /// True when the screen point lies inside the rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  /// Writes the derived local position into the Transform (first adopting outside moves).
  /// Canvas updates call it top-down; call it after writing fields directly.
  void Apply();
  /// The same with the parent's rectangle already known (nullptr: no parent rectangle).
  void ApplyInParent(const Rect* parentRect);
  /// Own rectangle for a given parent size.
  Rect RectFor(Vector2 parentSize) const;

  /// Raised by the canvas update (after its pass, never in the middle of it) when the size of
  /// the rectangle differs from the size the previous update saw. Not raised for the first.
  Event<> dimensionsChanged;

  /// The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  /// Set by a root canvas that places its own object; Apply() then leaves the Transform alone.
  void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }

  void Awake() override;
  static void Describe(TypeBuilder<RectTransform>& t);

 private:
  RectTransform* parentRect() const;
  // The parent's RectTransform, looked up again when the parent changes (or it died).
  mutable const Transform* cachedParent_ = nullptr;
  mutable Ref<RectTransform> cachedParentRect_;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 lastWritten_{};
  bool written_ = false;
  bool drivenByCanvas_ = false;
  friend class Canvas;
  Vector2 seenSize_{};
  bool sizeSeen_ = false;
};

}  // namespace platform
