/*
 * Converts between encoded image bytes and textures, and computes SHA-256 digests as text.
 * Decoding checks the byte count and the header's dimensions before it allocates pixels, then
 * reverses the row order; encoding reverses it back and collects the output in a string. Failures
 * come back as a null pointer, an empty optional or an empty string.
 */
#include "platform/net/WebImage.h"

#include <openssl/evp.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <vector>

namespace platform {

std::shared_ptr<Texture> DecodeWebImage(std::string_view bytes, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<Texture> {
    if (why) *why = reason;
    return nullptr;
  };
  if (bytes.empty()) return fail("no data");
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so a small file that declares huge dimensions is refused before memory
  // is spent on it. At 4096 x 4096 the pixels take 67,108,864 bytes.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail("not an image");
  if (w <= 0 || h <= 0 || w > kMaxWebImageSide || h > kMaxWebImageSide)
    return fail("image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels refused");
  // The final 4 forces RGBA output whatever the source holds; channels receives the source's own
  // count and is not used for sizes.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return fail(std::string("cannot decode: ") + stbi_failure_reason());
  // The decoder gives the top row first; textures keep the bottom row first.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> flipped(row * static_cast<std::size_t>(h));
  // With h = 3, output row 0 copies source row 2, row 1 copies row 1 and row 2 copies row 0.
  for (int y = 0; y < h; ++y)
    std::copy(pixels + row * static_cast<std::size_t>(h - 1 - y),
              pixels + row * static_cast<std::size_t>(h - y), flipped.begin() + row * y);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(w, h, std::move(flipped), true);
}

namespace {
// The encoder may deliver its output in several pieces, so each one is appended.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}
}  // namespace

std::optional<std::string> EncodeWebImage(const Texture& image, ImageEncoding encoding) {
  const int w = image.width(), h = image.height();
  if (w <= 0 || h <= 0) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> topDown(row * static_cast<std::size_t>(h));
  const std::vector<uint8_t>& px = image.pixels();
  // Guards the copy below against reading past a pixel buffer shorter than w * h * 4 bytes.
  if (px.size() < topDown.size()) return std::nullopt;
  for (int y = 0; y < h; ++y)
    std::copy(px.begin() + row * (h - 1 - y), px.begin() + row * (h - y),
              topDown.begin() + row * y);
  std::string out;
  const int ok =
      encoding == ImageEncoding::Png
          ? stbi_write_png_to_func(&Append, &out, w, h, 4, topDown.data(), static_cast<int>(row))
          : stbi_write_jpg_to_func(&Append, &out, w, h, 4, topDown.data(), 90);
  if (!ok || out.empty()) return std::nullopt;
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAB gives index 10, 'a', then 11, 'b'.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

}  // namespace platform
