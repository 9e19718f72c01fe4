/*
 * Prefers the override, otherwise loads by name; the name is remembered before loading, so a
 * failed load is not retried.
 */
#include "platform/render/TextureSlot.h"

#include "platform/render/Texture.h"

namespace platform {

std::shared_ptr<Texture> TextureSlot::Resolve(const std::string& resourceName) {
  if (override_) return override_;
  if (resourceName.empty()) return nullptr;
  if (loadedName_ != resourceName) {
    loadedName_ = resourceName;
    loaded_ = Texture::Load(resourceName);  // logs its own failure
  }
  return loaded_;
}

}  // namespace platform
