#include "platform/render/Material.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture.h"

namespace platform {

std::shared_ptr<Texture> Material::ResolveTexture() const {
  if (override_) return override_;
  if (texture.empty()) return nullptr;
  if (loadedName_ != texture) {
    loadedName_ = texture;
    loaded_ = Texture::Load(texture);
    loadFailed_ = !loaded_;
  }
  return loaded_;
}

void Material::Describe(RecordBuilder<Material>& r) {
  r.Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("lit", &Material::lit)
      .Field("transparent", &Material::transparent);
}

}  // namespace platform
