/*
 * Loads TrueType files with stb_truetype, answers measurements from the font's own units and packs
 * glyph bitmaps into a texture. Get() picks a file and LoadFile() parses it; after that the metric
 * methods need only the parsed data. GetGlyph() rasterises a glyph on its first request, places it
 * on the current shelf (a row of glyphs filled left to right) and remembers the result. GlyphBox()
 * reads the same table but adds nothing to it, so measuring leaves the atlas as it was.
 */
#include "platform/ui/UiFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace platform {

// stb_truetype keeps a pointer into `data` inside `info`, so the bytes must stay in place and
// unchanged for as long as the font is used.
struct UiFont::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float unitsPerEm = 1;
};

namespace {
std::string FindWithFontconfig(const std::string& family, bool bold) {
  if (family.empty() || family == "DejaVu Sans") return Font::DefaultFontFile(bold);
  return Font::FindSystemFontFile(family + (bold ? ":bold" : ""));
}

// The size takes the low 16 bits and the code point the bits above. Callers clamp the size to
// 1..512 first, so the two cannot overlap: code point 65 at size 20 gives 65 * 65536 + 20 =
// 4259860.
uint64_t GlyphKey(uint32_t cp, int pixelSize) {
  return (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(pixelSize);
}
}  // namespace

std::shared_ptr<UiFont> UiFont::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("UiFont: cannot open " + path);
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // The constructor is private, which rules out std::make_shared.
  auto font = std::shared_ptr<UiFont>(new UiFont());
  font->impl_ = std::make_unique<Impl>();
  font->impl_->data.assign(bytes.begin(), bytes.end());
  font->path_ = path;
  Impl& im = *font->impl_;
  int offset = im.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(im.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset)) {
    Log::Error("UiFont: not a TrueType font: " + path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
  float scale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
  // The scale that maps the em to one pixel is the inverse of the units per em: 1/1000 gives 1000.
  im.unitsPerEm = scale > 0 ? 1.0f / scale : 2048.0f;
  return font;
}

std::shared_ptr<UiFont> UiFont::Get(const std::string& family, bool bold) {
  // Kept for the run: a scene change would otherwise read the font file again and bake every
  // glyph anew. A handful of faces at most; a failed lookup is not cached (it is logged).
  static std::map<std::string, std::shared_ptr<UiFont>> cache;
  std::string key = family + (bold ? "|b" : "|r");
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<std::string> candidates;
  std::string found = FindWithFontconfig(family, bold);
  if (!found.empty()) candidates.push_back(found);
  candidates.push_back(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (bold) candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  for (const std::string& path : candidates) {
    // LoadFile logs an error for a file it cannot open, so absent candidates are passed over here
    // quietly.
    std::ifstream probe(path, std::ios::binary);
    if (!probe) continue;
    if (auto f = LoadFile(path)) {
      // Stored under the requested key even when a fallback was loaded, so a bold request answered
      // by the regular face is not searched for again.
      cache[key] = f;
      return f;
    }
  }
  Log::Error("UiFont: no usable font for \"" +
             (family.empty() ? std::string("DejaVu Sans") : family) + "\"");
  return nullptr;
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
UiFont::~UiFont() = default;

float UiFont::Ascent(float size) const { return impl_->ascent * size / impl_->unitsPerEm; }
float UiFont::Descent(float size) const { return impl_->descent * size / impl_->unitsPerEm; }
float UiFont::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds its depth. With 1000 units per em, ascent 800,
  // descent -200 and gap 100, size 20 gives 1100 * 20 / 1000 = 22.
  return (impl_->ascent - impl_->descent + impl_->lineGap) * size / impl_->unitsPerEm;
}

float UiFont::Advance(uint32_t cp, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
  return adv * size / impl_->unitsPerEm;
}

float UiFont::Kerning(uint32_t a, uint32_t b, float size) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
         size / impl_->unitsPerEm;
}

bool UiFont::HasGlyph(uint32_t cp) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

const std::shared_ptr<Texture>& UiFont::atlas() {
  if (!atlas_) {
    std::vector<uint8_t> blank(static_cast<size_t>(atlasW_) * atlasH_ * 4, 0);
    // One opaque white texel at (0,0) so untextured runs can share the atlas.
    for (int i = 0; i < 4; ++i) blank[static_cast<size_t>(i)] = 255;
    atlas_ = Texture::FromPixels(atlasW_, atlasH_, blank.data(), true);
  }
  return atlas_;
}

UiFont::Glyph UiFont::GlyphBox(uint32_t cp, int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = glyphs_.find(GlyphKey(cp, pixelSize)); it != glyphs_.end()) return it->second;
  Glyph g;
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
  // The same box stbtt_GetCodepointBitmap would allocate for the bake.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    g.x0 = x0;
    g.x1 = x0 + w;
    // stb_truetype measures y downwards from the baseline, so the signs flip. A box from -12 to 3
    // has h = 15 and becomes y1 = 12, y0 = -3.
    g.y1 = -y0;
    g.y0 = -y0 - h;
    g.empty = false;
  }
  return g;
}

const UiFont::Glyph& UiFont::GetGlyph(uint32_t cp, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = GlyphKey(cp, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* bmp = stbtt_GetCodepointBitmap(&impl_->info, scale, scale, static_cast<int>(cp),
                                                &w, &h, &xoff, &yoff);
  if (bmp && w > 0 && h > 0) {
    ++baked_;
    // The extra 1 leaves an empty column between neighbours; a glyph that does not fit starts a
    // new shelf one row above the tallest glyph of the last.
    if (shelfX_ + w + 1 > atlasW_) {
      shelfX_ = 1;
      shelfY_ += shelfH_ + 1;
      shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > atlasH_) {
      // The texture must exist before it can be resized: a first glyph more than 254 rows high
      // gets here before anything else has made it.
      atlas();
      int newH = atlasH_ * 2;
      atlas_->Resize(atlasW_, newH);
      atlasH_ = newH;
      // Pixel positions in the atlas still hold, but coordinates divided by the old height do not;
      // users compare this number to notice.
      ++generation_;
    }
    atlas();
    // The bitmap's rows run top-down; the atlas's bottom-up.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t o = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        rgba[o] = rgba[o + 1] = rgba[o + 2] = 255;
        rgba[o + 3] = bmp[y * w + x];
      }
    atlas_->Update(shelfX_, shelfY_, w, h, rgba.data());
    g.atlasX = shelfX_;
    g.atlasY = shelfY_;
    g.x0 = xoff;
    g.x1 = xoff + w;
    g.y1 = -yoff;
    g.y0 = -yoff - h;
    g.empty = false;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
  }
  if (bmp) stbtt_FreeBitmap(bmp, nullptr);
  // Glyphs without pixels, such as a space, are stored too and not rasterised again. The returned
  // reference survives later insertions, because unordered_map does not move its elements when it
  // rehashes.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace platform
