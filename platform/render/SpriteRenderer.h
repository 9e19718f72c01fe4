#pragma once
// A flat picture in the object's xy plane, facing -z, centred on the object and scaled by its
// transform: a texture, or a solid colour when there is none, multiplied by `color`. Sprites are
// blended; higher sortingOrder draws on top.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureSlot.h"

namespace platform {

class Texture;

class SpriteRenderer : public Renderer {
  KB_COMPONENT(SpriteRenderer, Renderer)

 public:
  std::string texture;           // content resource name; "" = solid colour
  Color color = Color::white();  // tint
  Vector2 size{1, 1};            // world units before the transform's scale
  bool flipX = false, flipY = false;
  /// A backdrop at infinity: ignores its transform and size, covers the whole view of the
  /// camera that draws it (keeping the picture's proportions, cropped at the top or the sides,
  /// bottom edge on the view's bottom edge), drawn behind everything and never fogged.
  bool background = false;

  /// A texture set by code wins over the resource name.
  void SetTexture(std::shared_ptr<Texture> t) { slot_.SetOverride(std::move(t)); }
  std::shared_ptr<Texture> ResolveTexture() { return slot_.Resolve(texture); }

  void AppendGeometry(const Camera& camera, WorldBatch& out) override;
  /// How far in front of the camera sky and backdrops are drawn: just inside the far plane,
  /// behind everything else, so the depth test skips them wherever the scene covers them.
  static float BackdropDistance(const Camera& camera);
  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  void AppendBackdrop(const Camera& camera, WorldBatch& out);
  TextureSlot slot_;
};

}  // namespace platform
