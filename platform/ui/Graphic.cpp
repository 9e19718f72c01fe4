/*
 * Supplies what a canvas needs to draw a graphic: a mesh kept until its inputs change, and a tint
 * worked out from the clock on request, so a fade needs no per-frame update. Mesh building and
 * layout marking both go through rectTransform(), which adds the component when the object has
 * none.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::rectTransform() const {
  if (!rect_) {
    rect_ = gameObject().GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
  }
  return *rect_;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::canvasScale() const {
  if (Canvas* c = lastCanvas_.get()) return c->scaleFactor();
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

void Graphic::Awake() { rectTransform(); }
void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

const UiMesh& Graphic::mesh() {
  Rect r = rectTransform().rect();
  if (meshDirty_ || MeshInputsChanged() || !(r == meshRect_) || !(color == meshColor_)) {
    mesh_.Clear();
    meshRect_ = r;
    meshColor_ = color;
    // Cleared before the build, so a SetVerticesDirty() made inside OnPopulateMesh still counts
    // for the next call.
    meshDirty_ = false;
    OnPopulateMesh(mesh_);
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
  Rect r = rectTransform().rect();
  mesh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, color);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color now = tint();
  if (!useAlpha) target.a = now.a;
  // Repeating the current target does not restart a running fade.
  if (target == tintTo_ && tintDuration_ >= 0) return;
  // A fade cut short by another goes on from the tint shown now.
  tintFrom_ = now;
  tintTo_ = target;
  tintUnscaled_ = ignoreTimeScale;
  tintStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  tintDuration_ = duration;
}

Color Graphic::tint() const {
  // A zero duration applies the target at once and must not reach the division below. A 0.2 s fade
  // asked 0.05 s in gives t = 0.25.
  if (tintDuration_ <= 0) return tintTo_;
  float now = tintUnscaled_ ? Time::unscaledTime() : Time::time();
  float t = (now - tintStart_) / tintDuration_;
  return Color::Lerp(tintFrom_, tintTo_, t);
}

}  // namespace platform
