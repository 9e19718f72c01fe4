#pragma once
// Base of everything a canvas draws. A graphic fills a UiMesh in its local rectangle space
// (OnPopulateMesh); the canvas caches it until the rectangle, the colour or SetVerticesDirty()
// says otherwise, and draws it with the graphic's texture (mainTexture(); none = plain colour).
//
// To make a custom graphic (shapes, lines), derive, override OnPopulateMesh and call
// SetVerticesDirty() whenever your own inputs change.
//
// `color` is baked into the mesh; cross-fades (button states) are a separate tint multiplied in
// at draw time, as is the canvas-group alpha.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/UiMesh.h"

namespace platform {

class Canvas;
class RectTransform;
class Texture;
template <class T>
class TypeBuilder;

class Graphic : public Component {
  KB_COMPONENT(Graphic, Component)

 public:
  Color color = Color::white();
  /// Whether pointer rays stop at this graphic.
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  /// The nearest canvas above (or on) this object; nullptr outside a canvas.
  Canvas* canvas() const;
  /// Pixels per canvas unit of the root canvas that last drew this graphic (1 before that).
  float canvasScale() const;

  /// Texture to draw with; nullptr draws untextured (the colour alone).
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
  /// The mesh in local space, rebuilt when needed.
  const UiMesh& mesh();
  /// Forces a mesh rebuild before the next draw.
  void SetVerticesDirty() { meshDirty_ = true; }
  /// Asks the canvas to run layout again (size-affecting input changed).
  void SetLayoutDirty();

  /// Fades the draw-time tint towards `target` over `duration` seconds (unscaled time when
  /// `ignoreTimeScale`). With `useAlpha` false the alpha of the tint stays as it is.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
  /// The current tint (white unless a cross-fade ran).
  Color tint() const;

  /// Extra hit test after the rectangle test (e.g. filled images); screen pixels.
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Graphic>& t);

 protected:
  /// Fill `mesh` (already cleared) for the current rectangle. The default is a rectangle of
  /// `color`.
  virtual void OnPopulateMesh(UiMesh& mesh);
  /// True when something the mesh depends on changed since the last build (beyond rectangle
  /// and colour, which the base checks).
  virtual bool MeshInputsChanged() { return false; }

 private:
  friend class Canvas;
  Ref<Canvas> lastCanvas_;  // root canvas of the last update that listed this graphic
  UiMesh mesh_;
  bool meshDirty_ = true;
  Rect meshRect_{};
  Color meshColor_{};
  mutable RectTransform* rect_ = nullptr;
  Color tintFrom_ = Color::white();
  Color tintTo_ = Color::white();
  float tintStart_ = 0.0f;
  float tintDuration_ = 0.0f;
  bool tintUnscaled_ = true;
};

}  // namespace platform
