#pragma once
// An RGBA8 image usable by every renderer and by the UI toolkit. The pixels always live on the
// CPU (so headless runs and tests can read them); the GL copy is made lazily by the render
// backend the first time the texture is drawn with a context current, and refreshed after
// Update(). Call from the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
 public:
  /// Copies w*h*4 bytes of RGBA8, rows bottom-up as GL expects (row 0 is the bottom row).
  /// Returns nullptr (with an error line) for non-positive sizes or a null pointer.
  static std::shared_ptr<Texture> FromPixels(int w, int h, const uint8_t* rgba8,
                                             bool linearFilter = true);
  /// Decodes a PNG (or anything stb_image reads) from content, e.g. "assets/images/ball.png".
  /// The image is flipped so row 0 is the bottom row. Returns nullptr (with an error line) when
  /// the resource is missing or cannot be decoded. Loads are cached by name while in use.
  static std::shared_ptr<Texture> Load(const std::string& resourceName);

  Texture(int w, int h, std::vector<uint8_t> rgba8, bool linearFilter);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool linearFilter() const { return linearFilter_; }
  /// The CPU copy: width*height*4 bytes, bottom row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Resource name for loaded textures, "" otherwise.
  const std::string& name() const { return name_; }

  /// Replaces a sub-rectangle (x, y from the bottom-left, in pixels) with w*h*4 bytes of RGBA8.
  /// Parts outside the texture are clipped. The GL copy is refreshed before its next use.
  void Update(int x, int y, int w, int h, const uint8_t* rgba8);

  /// Grows the image to a larger size, keeping the old pixels at the bottom-left and filling
  /// the rest with transparent black (for glyph atlases that run out of room).
  void Resize(int newWidth, int newHeight);

  /// Grows whenever the pixels change; the backend compares it with what it uploaded.
  uint64_t revision() const { return revision_; }
  /// Every pixel fully opaque (then it can be drawn without blending). Scans once per revision.
  bool opaque() const;

 private:
  int width_ = 0, height_ = 0;
  bool linearFilter_ = true;
  std::vector<uint8_t> pixels_;
  std::string name_;
  uint64_t revision_ = 1;
  mutable uint64_t opaqueRevision_ = 0;
  mutable bool opaque_ = false;
};

}  // namespace platform
