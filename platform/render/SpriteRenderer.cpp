/*
 * Turns a sprite into one textured quad in a WorldBatch. An ordinary sprite takes its corners from
 * its transform and size; a background takes them from the camera's viewport and crops its texture
 * coordinates to keep the picture's proportions. Both paths resolve the texture, open a batch with
 * Begin and then add the quad.
 */
#include "platform/render/SpriteRenderer.h"

#include <utility>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldBatch.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

void SpriteRenderer::AppendGeometry(const Camera& camera, WorldBatch& out) {
  if (background) {
    AppendBackdrop(camera, out);
    return;
  }
  Matrix4x4 m = transform().localToWorldMatrix();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Vector3 c[4] = {m.MultiplyPoint3x4({-hx, -hy, 0}), m.MultiplyPoint3x4({hx, -hy, 0}),
                  m.MultiplyPoint3x4({hx, hy, 0}), m.MultiplyPoint3x4({-hx, hy, 0})};
  // Flipping swaps the texture coordinates, not the corners, so the quad keeps its winding.
  Vector2 uv0{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
  Vector2 uv1{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
  out.Begin(ResolveTexture(), sortingOrder, detail::ViewDistance(camera, transform().position()));
  out.AddQuad(c, color, uv0, uv1);
}

float SpriteRenderer::BackdropDistance(const Camera& camera) {
  // With near 1 and far 101 this gives 1 + 100 * 0.99 = 100, one unit short of the far plane, so
  // the quad is not clipped.
  return camera.nearClipPlane + (camera.farClipPlane - camera.nearClipPlane) * 0.99f;
}

void SpriteRenderer::AppendBackdrop(const Camera& camera, WorldBatch& out) {
  std::shared_ptr<Texture> tex = ResolveTexture();
  const float d = BackdropDistance(camera);
  Vector3 c[4] = {camera.ViewportToWorldPoint({0, 0, d}), camera.ViewportToWorldPoint({1, 0, d}),
                  camera.ViewportToWorldPoint({1, 1, d}), camera.ViewportToWorldPoint({0, 1, d})};
  Vector2 uv0{0, 0}, uv1{1, 1};
  const float view = camera.aspect();
  // Without a usable texture or aspect the full 0..1 range stays, which also avoids dividing by
  // zero.
  if (tex && tex->width() > 0 && tex->height() > 0 && view > 0) {
    const float picture = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    if (view > picture) {
      // View 2.0 and picture 1.5 give 0.75: the lower three quarters of the picture fill the view.
      uv1.y = picture / view;  // wider view: the picture's top is cut off
    } else {
      const float keep = view / picture;  // narrower view: both sides lose the same
      // View 1.0 and picture 2.0 keep half the width, from 0.25 to 0.75.
      uv0.x = (1.0f - keep) * 0.5f;
      uv1.x = 1.0f - uv0.x;
    }
  }
  // Swapped after cropping, so a flip mirrors the part that was kept.
  if (flipX) std::swap(uv0.x, uv1.x);
  if (flipY) std::swap(uv0.y, uv1.y);
  out.Begin(tex, sortingOrder, d, false);
  out.AddQuad(c, color, uv0, uv1);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("texture", &SpriteRenderer::texture)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("background", &SpriteRenderer::background);
}

}  // namespace platform
