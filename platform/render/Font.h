#pragma once
// A TrueType font baked on demand into a glyph atlas texture with stb_truetype. The default is
// the system's DejaVu Sans, found with fontconfig. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"

namespace platform {

class Texture;

class Font {
 public:
  struct Glyph {
    Rect uv;   // in the atlas, 0..1, bottom-left origin
    Rect box;  // in pixels relative to the pen on the baseline, y up
    float advance = 0;
    Rect atlasPixels;  // where it sits in the atlas, in pixels
  };

  /// DejaVu Sans (via fontconfig) baked at `pixelHeight`; nullptr when no font can be found.
  static std::shared_ptr<Font> Default(int pixelHeight = 48);
  /// The file of the system font best matching a fontconfig pattern ("DejaVu Sans",
  /// "DejaVu Sans:bold"); "" when fontconfig finds nothing. Shared by world text and the UI.
  static std::string FindSystemFontFile(const std::string& pattern);
  /// The game's default face (DejaVu Sans, or its bold): Debian's file when it is there, which
  /// is what fontconfig answers on a stock system, without starting fontconfig (that costs
  /// tens of milliseconds and megabytes at start-up); else fontconfig's match; "" when none.
  static std::string DefaultFontFile(bool bold);
  /// A font file from disk; nullptr (with an error line) when unreadable.
  static std::shared_ptr<Font> FromFile(const std::string& path, int pixelHeight);

  ~Font();
  int pixelHeight() const { return pixelHeight_; }
  float ascent() const;
  float descent() const;  // negative: below the baseline
  float lineHeight() const;
  /// The glyph of a code point, baked into the atlas on first use (a missing one gives '?').
  const Glyph& GetGlyph(uint32_t codepoint);
  float Kerning(uint32_t a, uint32_t b) const;
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  /// Grows when the atlas was resized (texture coordinates handed out before are then stale).
  int atlasGeneration() const { return generation_; }

  /// Splits UTF-8 text into code points (bad bytes become U+FFFD).
  static std::vector<uint32_t> DecodeUtf8(const std::string& text);

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int pixelHeight_ = 0;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  int generation_ = 0;
};

}  // namespace platform
