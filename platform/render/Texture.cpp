/*
 * Keeps RGBA8 images in CPU memory and loads them from resources through a shared name cache. Load
 * decodes the bytes, passes them to FromPixels and records the result as a weak reference, so a
 * texture lives as long as its users hold it. Update and Resize change the pixels and raise
 * revision_, which opaque() and the render backend compare with the revision they last saw.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

namespace {
// Loaded textures by resource name, held weakly so they go away when nobody draws them.
std::map<std::string, std::weak_ptr<Texture>>& LoadCache() {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}
}  // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba8, bool linearFilter)
    : width_(w), height_(h), linearFilter_(linearFilter), pixels_(std::move(rgba8)) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint8_t* rgba8,
                                             bool linearFilter) {
  // With both sides capped at 16384, the pixel buffer stays within 16384 * 16384 * 4 bytes, which
  // is 1 GiB.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    Log::Error("Texture: refused size " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  if (!rgba8) {
    Log::Error("Texture: no pixels given");
    return nullptr;
  }
  std::vector<uint8_t> px(rgba8, rgba8 + static_cast<size_t>(w) * h * 4);
  return std::make_shared<Texture>(w, h, std::move(px), linearFilter);
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourceName) {
  auto& cache = LoadCache();
  // An expired entry falls through to a fresh load, which overwrites it below.
  if (auto it = cache.find(resourceName); it != cache.end())
    if (auto live = it->second.lock()) return live;
  std::optional<std::string> bytes = Resources::LoadText(resourceName);
  if (!bytes) {
    Log::Error("Texture: cannot read \"" + resourceName + "\"");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // The flip flag is global to stb_image, so it is switched off again right after decoding.
  stbi_set_flip_vertically_on_load(1);
  uint8_t* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                        static_cast<int>(bytes->size()), &w, &h, &n, 4);
  stbi_set_flip_vertically_on_load(0);
  if (!data) {
    Log::Error("Texture: cannot decode \"" + resourceName + "\": " + stbi_failure_reason());
    return nullptr;
  }
  auto tex = FromPixels(w, h, data, true);
  stbi_image_free(data);
  if (!tex) return nullptr;
  tex->name_ = resourceName;
  cache[resourceName] = tex;
  return tex;
}

bool Texture::opaque() const {
  // revision_ starts at 1 and opaqueRevision_ at 0, so the first call does scan.
  if (opaqueRevision_ != revision_) {
    opaque_ = true;
    for (size_t i = 3; i < pixels_.size(); i += 4)
      if (pixels_[i] != 255) {
        opaque_ = false;
        break;
      }
    opaqueRevision_ = revision_;
  }
  return opaque_;
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* rgba8) {
  if (!rgba8 || w <= 0 || h <= 0) return;
  // Clipping example: x = -2, w = 5 on a texture 8 wide gives columns 0 to 3, and each source row
  // is read from its third pixel.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const uint8_t* src = rgba8 + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    uint8_t* dst = pixels_.data() + (static_cast<size_t>(row) * width_ + x0) * 4;
    std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
  }
  ++revision_;
}

void Texture::Resize(int newWidth, int newHeight) {
  if (newWidth < width_ || newHeight < height_ || newWidth > 16384 || newHeight > 16384) {
    Log::Warning("Texture: Resize only grows, up to 16384 pixels");
    return;
  }
  // Returning without raising revision_ avoids a needless upload.
  if (newWidth == width_ && newHeight == height_) return;
  std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * newHeight * 4, 0);
  // Rows are copied one by one because the row stride changes with the width.
  for (int row = 0; row < height_; ++row)
    std::memcpy(grown.data() + static_cast<size_t>(row) * newWidth * 4,
                pixels_.data() + static_cast<size_t>(row) * width_ * 4,
                static_cast<size_t>(width_) * 4);
  pixels_ = std::move(grown);
  width_ = newWidth;
  height_ = newHeight;
  ++revision_;
}

}  // namespace platform
