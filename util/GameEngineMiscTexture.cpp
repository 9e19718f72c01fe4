// The image, camera and curve helpers of GameEngineMisc.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "util/GameEngineMisc.h"
#include "util/GameEngineTextureScale.h"

namespace kickabout {
using namespace platform;

namespace {
// A character's position is its 6-bit value; encoder and decoder both rely on this order.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four characters, with '=' where the input ran
// out. The single byte 77 gives the values 19 and 16, so the text is "TQ==".
std::string ToBase64(const std::vector<uint8_t>& in) {
  std::string out;
  // The exact final length, as each started group of three bytes becomes four characters.
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t v = static_cast<uint32_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < in.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. "TQ==" gives 19 and 16,
// together 1232 in 12 bits; shifting out the 4 spare bits leaves 77, and the spare bits are
// dropped at the end.
bool FromBase64(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    // Padding and line breaks carry no data and are skipped wherever they stand.
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    const char* p = std::strchr(kBase64, c);
    // strchr also finds the terminating zero of the table, so a zero character has to be refused
    // separately.
    if (!p || c == '\0') return false;
    // Old bits simply run off the top of the accumulator; only the lowest `bits` of them are still
    // needed.
    acc = (acc << 6) | static_cast<uint32_t>(p - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
    }
  }
  return !out.empty();
}

// Our textures keep the bottom row first; image files keep the top row first.
std::vector<uint8_t> Flipped(const std::vector<uint8_t>& px, int w, int h) {
  std::vector<uint8_t> out(px.size());
  // Four bytes per pixel, as everywhere in these helpers. Flipping twice restores the picture, so
  // encoding and decoding use the same function.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row));
  return out;
}

// The image writer may hand over its output in several pieces, so each call adds to the vector
// passed as context.
void Append(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* d = static_cast<uint8_t*>(data);
  v->insert(v->end(), d, d + size);
}

bool Encode(const Texture& t, bool jpeg, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::vector<uint8_t> top = Flipped(t.pixels(), t.width(), t.height());
  // JPEG is written at quality 90 and loses the alpha channel; PNG keeps it and also needs the row
  // length in bytes.
  int ok = jpeg ? stbi_write_jpg_to_func(Append, &bytes, t.width(), t.height(), 4, top.data(), 90)
                : stbi_write_png_to_func(Append, &bytes, t.width(), t.height(), 4, top.data(), t.width() * 4);
  return ok != 0 && !bytes.empty();
}

std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes) {
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, which matches the row size
  // used for flipping. `n` receives the file's own channel count and is not needed.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return nullptr;
  // Copied into a vector first, so the library's buffer can be released before the flip and the
  // texture creation.
  std::vector<uint8_t> top(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  std::vector<uint8_t> bottom = Flipped(top, w, h);
  return Texture::FromPixels(w, h, bottom.data());
}
}  // namespace

std::string GameEngineMisc::TextureToString(const std::shared_ptr<Texture>& texture, bool jpeg, int maxLength) {
  if (!texture) return "";
  std::vector<uint8_t> bytes;
  if (!Encode(*texture, jpeg, bytes)) {
    Log::Error("GameEngineMisc: TextureToString failed with an image that could not be encoded");
    return "";
  }
  std::string text = ToBase64(bytes);
  // The limit applies to the Base64 text, which is about a third longer than the image: 300 bytes
  // already make 400 characters.
  if (maxLength <= 0 || static_cast<int>(text.size()) <= maxLength) return text;
  Log::Info("TextureToString: image to big ( " + std::to_string(text.size()) + "), allowed is " +
            std::to_string(maxLength) + ", scale down...");
  for (int step = 9; step >= 1; --step) {
    const float scale = static_cast<float>(step) / 10.0f;
    // Each attempt scales a fresh copy of the original, so the losses of repeated scaling do not
    // add up and the caller's texture keeps its size.
    std::shared_ptr<Texture> copy = Texture::FromPixels(texture->width(), texture->height(),
                                                        texture->pixels().data());
    // Truncation could reach 0 for small images, such as 5 pixels at 0.1, so each side is held at
    // 1 or more.
    GameEngineTextureScale::Bilinear(copy, std::max(1, static_cast<int>(texture->width() * scale)),
                                     std::max(1, static_cast<int>(texture->height() * scale)));
    if (!copy || !Encode(*copy, jpeg, bytes)) {
      Log::Error("GameEngineMisc: TextureToString failed with an image that could not be scaled");
      return "";
    }
    text = ToBase64(bytes);
    if (static_cast<int>(text.size()) <= maxLength) {
      char s[16];
      std::snprintf(s, sizeof s, "%.1f", scale);
      Log::Info(std::string("TextureToString: image was too big, scaled down by ") + s +
                ", final size: " + std::to_string(text.size()));
      return text;
    }
    Log::Info("TextureToString: image to big ( " + std::to_string(text.size()) + "), allowed is " +
              std::to_string(maxLength) + ", scale down...");
  }
  return "";
}

std::shared_ptr<Texture> GameEngineMisc::StringToTexture(const std::string& text) {
  if (text.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  // Fails on a character outside the alphabet and also on text that yields no bytes, such as
  // padding alone.
  if (!FromBase64(text, bytes)) return nullptr;
  return Decode(bytes);
}

void GameEngineMisc::SaveTextureToFile(const std::shared_ptr<Texture>& texture, const std::string& fileName) {
  std::vector<uint8_t> bytes;
  // The null test comes before Encode, which dereferences the texture. A name containing '/' is
  // refused, because files are addressed directly in the data folder and no subfolder is created.
  if (!texture || fileName.empty() || fileName.find('/') != std::string::npos || !Encode(*texture, false, bytes)) {
    Log::Warning("GameEngineMisc: cannot save texture '" + fileName + "'");
    return;
  }
  // The string serves as a byte container here; it is built from a range, so zero bytes in the PNG
  // are kept.
  if (!WriteFileAtomic(Paths::persistentDataPath() + "/" + fileName, std::string(bytes.begin(), bytes.end())))
    Log::Warning("GameEngineMisc: saving texture '" + fileName + "' failed");
}

// A refused name, a file that cannot be read and data that is not an image all give nullptr, so
// callers need just one check.
std::shared_ptr<Texture> GameEngineMisc::LoadTextureFromFile(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  std::string data;
  if (!ReadFile(Paths::persistentDataPath() + "/" + fileName, data)) return nullptr;
  return Decode(std::vector<uint8_t>(data.begin(), data.end()));
}

void GameEngineMisc::RemoveTexture(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) return;
  std::error_code ec;
  // The error_code overload reports failure through `ec` instead of throwing; the result is
  // ignored, so removing a file that does not exist does nothing.
  std::filesystem::remove(Paths::persistentDataPath() + "/" + fileName, ec);
}

Rect GameEngineMisc::GetMainCameraWorldRect() {
  Camera* cam = Camera::main();
  if (!cam || !cam->orthographic) return {};
  const float s = cam->orthographicSize, a = cam->aspect();
  const Vector3 p = cam->transform().position();
  // orthographicSize is half the view's height, and the aspect turns it into half the width. A
  // camera at the origin with size 5 and aspect 1.6 gives x = -8, y = 5, width 16 and height 10,
  // with the rectangle reaching down from y.
  return {p.x - s * a, p.y + s, 2 * s * a, 2 * s};
}

std::vector<KeyframeAttribute> GameEngineMisc::AnimationCurveToKeyFrames(const AnimationCurve* curve) {
  std::vector<KeyframeAttribute> out;
  // A null curve gives an empty list, which KeyFramesToAnimationCurve turns back into nullptr, so
  // the absence of a curve survives the round trip.
  if (!curve) return out;
  for (const auto& k : curve->keys()) {
    KeyframeAttribute a;
    a.time = k.time;
    a.value = k.value;
    a.inTangent = k.inTangent;
    a.outTangent = k.outTangent;
    out.push_back(a);  // our curves carry no weights: they stay 0
  }
  return out;
}

std::shared_ptr<AnimationCurve> GameEngineMisc::KeyFramesToAnimationCurve(const std::vector<KeyframeAttribute>& keys) {
  if (keys.empty()) return nullptr;
  std::vector<AnimationCurve::Key> k;
  for (const auto& a : keys) k.push_back({a.time, a.value, a.inTangent, a.outTangent});
  // The key list does not record an interpolation mode, so the rebuilt curve is Hermite whatever
  // the source curve used; the stored tangents shape it.
  return std::make_shared<AnimationCurve>(std::move(k), CurveInterpolation::Hermite);
}

}  // namespace kickabout
