#pragma once
// A texture named by a content resource, loaded on first use and reloaded when the name
// changes, unless code has set a texture of its own (which then wins). Used by materials and
// sprites.
#include <memory>
#include <string>

namespace platform {

class Texture;

class TextureSlot {
 public:
  /// The texture to draw with for `resourceName` ("" = none): nullptr when there is none or it
  /// cannot be loaded (the failure is logged once per name).
  std::shared_ptr<Texture> Resolve(const std::string& resourceName);
  void SetOverride(std::shared_ptr<Texture> t) { override_ = std::move(t); }

 private:
  std::shared_ptr<Texture> override_, loaded_;
  std::string loadedName_;
};

}  // namespace platform
