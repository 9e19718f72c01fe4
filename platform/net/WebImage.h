#pragma once
// Images that come over the network or from a download cache: decoding with size limits, and
// encoding for the cache. Main thread only (the decoder keeps its settings in shared state).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

enum class ImageEncoding { Png, Jpeg };

/// Largest width or height accepted from outside; larger images are refused before decoding.
inline constexpr int kMaxWebImageSide = 4096;

/// Decodes PNG, JPEG, GIF, BMP or TGA bytes into a texture (row 0 the bottom row, as every
/// texture). nullptr, with the reason in `why`, when the bytes are no image or too large.
std::shared_ptr<Texture> DecodeWebImage(std::string_view bytes, std::string* why = nullptr);
/// Encodes a texture as PNG or JPEG (quality 90). Nothing when encoding fails.
std::optional<std::string> EncodeWebImage(const Texture& image, ImageEncoding encoding);

/// Lower-case hex SHA-256 of the bytes (64 characters).
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform
