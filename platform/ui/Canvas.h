#pragma once
// A screen-space overlay canvas: the root of a UI tree drawn over the 3D scene.
//
// A root canvas (no canvas above it) places its own object over the screen: its rectangle is
// the screen size divided by the scale factor (CanvasScaler on the same object, else 1), its
// Transform sits at the screen centre with that scale, so world space below it is screen pixels
// (origin bottom left). A nested canvas is part of its parent's tree; with overrideSorting it is
// drawn (and hit by pointer rays) in its own layer at its own sortingOrder.
//
// Every frame the root canvas updates its tree (UpdateCanvas): screen fit, layout when dirty,
// rectangle positions, and the list of graphics in draw order with their cascaded canvas-group
// values and clip rectangles. The event system and the renderer read that list.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#if defined(KICKABOUT_UI_HAS_RENDER)
#include "platform/render/OverlayDrawList.h"
#endif

namespace platform {

class Graphic;
class RectTransform;
template <class T>
class TypeBuilder;

class Canvas : public Component
#if defined(KICKABOUT_UI_HAS_RENDER)
    ,
               public OverlaySource
#endif
{
  KB_COMPONENT(Canvas, Component)

 public:
  int sortingOrder = 0;
  /// For nested canvases: draw in an own layer at sortingOrder instead of inline.
  bool overrideSorting = false;

  /// One graphic as the canvas last laid it out, in draw order (later = on top).
  struct DrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // cascaded canvas-group alpha
    bool blocksRaycasts = true;  // cascaded canvas-group flag
    bool clipped = false;
    Rect clip{};                 // screen pixels, when clipped
    Matrix4x4 world;             // the graphic's local-to-world (screen pixel) matrix
  };

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  /// A root canvas, or a nested one with overrideSorting: has its own draw list and layer.
  bool drawsItself() const;
  /// Pixels per canvas unit (of the root canvas).
  float scaleFactor() const;
  /// Layer order: higher draws later, on top.
  int sortOrder() const { return sortingOrder; }

  /// Screen fit, layout (when marked dirty or the tree changed), positions and draw lists of
  /// this canvas's tree. On a nested canvas it updates the root's tree.
  void UpdateCanvas();
  /// Updates every root canvas of the running scenes.
  static void ForceUpdateCanvases();
  /// Makes the next update run layout.
  void MarkLayoutDirty() { layoutDirty_ = true; }

  const std::vector<DrawItem>& drawItems() const { return items_; }
  /// Topmost graphic of this canvas's own layer that takes the ray at a screen point.
  Graphic* Raycast(Vector2 screenPoint) const;
  /// Whether a draw item takes a ray at the point (rectangle, clip, flags).
  static bool ItemHit(const DrawItem& item, Vector2 screenPoint);

#if defined(KICKABOUT_UI_HAS_RENDER)
  int overlaySortOrder() const override { return sortingOrder; }
  void BuildOverlay(OverlayDrawList& list) override;
#endif
  /// Number of vertices and triangles the last draw emitted (for tests and benchmarks).
  int lastDrawTriangles() const { return lastTriangles_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Canvas>& t);

 private:
  struct Walk {
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
  };
  void FitToScreen();
  void Traverse(Transform& t, Canvas* layer, Walk w, const Matrix4x4& parentWorld, const Rect* parentRect);
  uint64_t HashTree(const Transform& t) const;
  void Register(bool on);

  std::vector<DrawItem> items_;
  std::vector<RectTransform*> resized_;  // during a walk: rectangles whose size changed
  uint64_t lastHash_ = 0;
  Vector2 lastSize_{};
  bool layoutDirty_ = true;
  bool registered_ = false;
  float scale_ = 1.0f;  // pixels per canvas unit, set by the screen fit
  int lastTriangles_ = 0;
};

}  // namespace platform
