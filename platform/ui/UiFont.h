#pragma once
// A TrueType font with a glyph atlas. Measuring works without a renderer (it only needs the
// font file); glyph bitmaps are baked on first use into the atlas texture (RGBA8: white, alpha
// = coverage), which starts small and grows when full. GlyphBox() gives a glyph's box without
// baking it, for runs that draw nothing. Fonts are shared and kept for the run: Get() returns
// the same instance for a family and weight, so every scene reuses the glyphs baked before.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Texture;

class UiFont {
 public:
  /// A baked glyph: its box relative to the pen on the baseline (pixels, y up) and its place
  /// in the atlas (pixels from the bottom-left).
  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int atlasX = 0, atlasY = 0;
    bool empty = true;
  };

  /// The system font of that family and weight found through fontconfig ("" = DejaVu Sans);
  /// falls back to the DejaVu files in /usr/share/fonts. nullptr (logged once) when nothing
  /// can be read.
  static std::shared_ptr<UiFont> Get(const std::string& family, bool bold);
  /// A font file; nullptr (logged) when unreadable.
  static std::shared_ptr<UiFont> LoadFile(const std::string& path);

  ~UiFont();
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

  // Metrics for a font size in any unit (the em size); results are in the same unit.
  float Ascent(float size) const;
  /// Negative: below the baseline.
  float Descent(float size) const;
  /// Distance between baselines.
  float LineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t a, uint32_t b, float size) const;
  bool HasGlyph(uint32_t codepoint) const;

  /// Bakes (once) the glyph at a pixel size and returns it.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  /// The glyph's box at a pixel size as GetGlyph would give it (atlasX/atlasY 0), without
  /// rasterising it or touching the atlas; a glyph already baked is answered from the bake.
  Glyph GlyphBox(uint32_t codepoint, int pixelSize) const;
  /// The atlas; made on first use.
  const std::shared_ptr<Texture>& atlas();
  int atlasWidth() const { return atlasW_; }
  int atlasHeight() const { return atlasH_; }
  /// Grows when the atlas was resized (older texture coordinates are then stale).
  int atlasGeneration() const { return generation_; }
  const std::string& path() const { return path_; }
  /// Glyph bitmaps rasterised into the atlas so far (for checks that a run baked nothing).
  int bakedGlyphCount() const { return baked_; }
  bool hasAtlas() const { return atlas_ != nullptr; }

 private:
  UiFont() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
  // 1024 x 256 holds the game's texts at the usual sizes (1 MiB); it doubles in height when full.
  int atlasW_ = 1024, atlasH_ = 256;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  int generation_ = 0;
  int baked_ = 0;
};

}  // namespace platform
