#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldBatch.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

void SpriteRenderer::AppendGeometry(const Camera& camera, WorldBatch& out) {
  Matrix4x4 m = transform().localToWorldMatrix();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Vector3 c[4] = {m.MultiplyPoint3x4({-hx, -hy, 0}), m.MultiplyPoint3x4({hx, -hy, 0}),
                  m.MultiplyPoint3x4({hx, hy, 0}), m.MultiplyPoint3x4({-hx, hy, 0})};
  Vector2 uv0{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
  Vector2 uv1{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
  out.Begin(ResolveTexture(), sortingOrder, detail::ViewDistance(camera, transform().position()));
  out.AddQuad(c, color, uv0, uv1);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("texture", &SpriteRenderer::texture)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace platform
