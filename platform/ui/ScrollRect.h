#pragma once
// A scrolling view: `content` (a child rectangle, usually larger) moves inside `viewport`
// (default: this object's rectangle) when dragged or scrolled.
//   movementType  Unrestricted; Elastic: may be pulled past the edges with growing resistance
//                 and springs back in `elasticity` seconds (smooth-damp); Clamped: never past.
//   inertia       after release keeps moving at `velocity` (canvas units per second), which
//                 decays by decelerationRate per second (0.135 = to 13.5 % in one second).
//   normalizedPosition  0..1 per axis: (0,0) bottom-left of the content visible, (1,1) top-right.
// The spring and inertia run in LateUpdate on unscaled time. onValueChanged reports the
// normalised position when the content moved.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class RectTransform;
template <class T>
class TypeBuilder;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  KB_COMPONENT(ScrollRect, Component)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool isDragging() const { return dragging_; }
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  /// Stops inertia and elastic return.
  void StopMovement() { velocity_ = {}; }

  /// Content and view bounds in the viewport's local space.
  Rect viewBounds() const;
  Rect contentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<ScrollRect>& t);

 protected:
  RectTransform* viewRect() const;
  void SetContentAnchoredPosition(Vector2 position);
  /// How far the content must move (per axis) to be back inside the view after moving by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void SetNormalizedPosition(float value, int axis);

  /// Where the content was when the current drag began (derived views that move the content
  /// during a drag shift it too, so the drag does not jump back).
  Vector2 contentStartPosition_{};
  Vector2 pointerStartLocal_{};

 private:
  void Bounds(Rect& view, Rect& content) const;
  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 prevPosition_{};
  Rect prevContentBounds_{}, prevViewBounds_{};
};

}  // namespace platform
