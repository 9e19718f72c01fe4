/*
 * Registers the material's serialised fields by name; a texture set through SetTexture is not
 * among them.
 */
#include "platform/render/Material.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void Material::Describe(RecordBuilder<Material>& r) {
  r.Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("lit", &Material::lit)
      .Field("transparent", &Material::transparent);
}

}  // namespace platform
