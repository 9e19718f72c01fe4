/*
 * Loads a TrueType file and rasterises its glyphs on demand into one RGBA texture. FromFile has to
 * succeed before the instance methods have data to read, and Default goes through it for a size it
 * has not cached. GetGlyph measures a code point, places it on a shelf, uploads its pixels and
 * stores the metrics, so a later request is a map lookup. Font units become pixels through the
 * single scale kept in Impl beside the packing pen.
 */
#include "platform/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {

// The file bytes live beside the stb state because stbtt_fontinfo points into them instead of
// copying; they must stay unmoved for as long as info is used.
struct Font::Impl {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float scale = 1;
  int ascent = 0, descent = 0, lineGap = 0;
  // Shelf packing in the atlas, in pixels from the bottom-left.
  int penX = 1, penY = 1, shelfHeight = 0;
};

namespace {
constexpr int kAtlasSize = 512;
}  // namespace

std::string Font::FindSystemFontFile(const std::string& pattern) {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return path;
  // Fontconfig expects both substitutions before a match: they apply the configured aliases and
  // fill in unset properties.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

std::string Font::DefaultFontFile(bool bold) {
  const char* debian = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::error_code ec;
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  return FindSystemFontFile(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default(int pixelHeight) {
  // One baked font per size, kept for the run (glyph atlases are costly to rebuild).
  static std::map<int, std::shared_ptr<Font>> cache;
  static std::string path;
  static bool searched = false;
  if (auto it = cache.find(pixelHeight); it != cache.end()) return it->second;
  // The search runs once even when it fails, so a missing font is logged a single time. A FromFile
  // failure is not cached and is tried again on the next call.
  if (!searched) {
    searched = true;
    path = DefaultFontFile(false);
    if (path.empty())
      Log::Error("Font: fontconfig found no \"DejaVu Sans\" (install fonts-dejavu-core)");
  }
  if (path.empty()) return nullptr;
  auto f = FromFile(path, pixelHeight);
  if (f) cache[pixelHeight] = f;
  return f;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int pixelHeight) {
  if (pixelHeight < 4 || pixelHeight > 512) {
    Log::Error("Font: pixel height " + std::to_string(pixelHeight) + " out of range 4..512");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot open \"" + path + "\"");
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->impl_ = std::make_unique<Impl>();
  Impl& im = *f->impl_;
  im.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (im.file.empty() ||
      !stbtt_InitFont(&im.info, im.file.data(), stbtt_GetFontOffsetForIndex(im.file.data(), 0))) {
    Log::Error("Font: \"" + path + "\" is not a TrueType font");
    return nullptr;
  }
  f->pixelHeight_ = pixelHeight;
  im.scale = stbtt_ScaleForPixelHeight(&im.info, static_cast<float>(pixelHeight));
  stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
  std::vector<uint8_t> blank(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // White with zero alpha: blending neighbouring texels at a glyph's edge then changes only alpha
  // and leaves no dark fringe.
  for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
  f->atlas_ = Texture::FromPixels(kAtlasSize, kAtlasSize, blank.data(), true);
  return f;
}

float Font::ascent() const { return static_cast<float>(impl_->ascent) * impl_->scale; }
float Font::descent() const { return static_cast<float>(impl_->descent) * impl_->scale; }
float Font::lineHeight() const {
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a),
                                                          static_cast<int>(b))) *
         impl_->scale;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  Impl& im = *impl_;
  int cp = static_cast<int>(codepoint);
  // Index 0 means the font lacks the character. Excluding '?' itself stops endless recursion when
  // that is missing too. The reference q survives the insertion below because unordered_map does
  // not move its elements on a rehash.
  if (codepoint != '?' && stbtt_FindGlyphIndex(&im.info, cp) == 0) {
    const Glyph& q = GetGlyph('?');
    return glyphs_[codepoint] = q;
  }
  Glyph g;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&im.info, cp, &adv, &lsb);
  g.advance = static_cast<float>(adv) * im.scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&im.info, cp, im.scale, im.scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // A glyph without ink, such as a space, skips the atlas and keeps only its advance.
  if (w > 0 && h > 0) {
    // Opens a new shelf above the tallest glyph of the current one when the glyph and its
    // one-pixel gap do not fit: penX 490 with w 30 needs 521 of 512.
    if (im.penX + w + 1 > atlas_->width()) {
      im.penX = 1;
      im.penY += im.shelfHeight + 1;
      im.shelfHeight = 0;
    }
    if (im.penY + h + 1 > atlas_->height()) {
      atlas_->Resize(atlas_->width(), atlas_->height() * 2);
      for (int i = atlas_->height() / 2; i < atlas_->height(); ++i) {
        // New rows start white and transparent like the rest of the atlas.
        std::vector<uint8_t> row(static_cast<size_t>(atlas_->width()) * 4, 0);
        for (size_t k = 0; k < row.size(); k += 4) row[k] = row[k + 1] = row[k + 2] = 255;
        atlas_->Update(0, i, atlas_->width(), 1, row.data());
      }
      ++generation_;
      float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
      // Pixel places stay put while the height doubles, so stored coordinates are derived again: y
      // 256 goes from 0.5 to 0.25. Copies held by callers are not reached, which is what
      // generation_ signals.
      for (auto& [c, og] : glyphs_)
        og.uv = {og.atlasPixels.x / aw, og.atlasPixels.y / ah, og.atlasPixels.width / aw,
                 og.atlasPixels.height / ah};
    }
    std::vector<unsigned char> cov(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&im.info, cov.data(), w, h, w, im.scale, im.scale, cp);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = cov[static_cast<size_t>(h - 1 - y) * w + x];  // stb rows run top-down
      }
    atlas_->Update(im.penX, im.penY, w, h, rgba.data());
    g.atlasPixels = {static_cast<float>(im.penX), static_cast<float>(im.penY),
                     static_cast<float>(w), static_cast<float>(h)};
    float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
    g.uv = {g.atlasPixels.x / aw, g.atlasPixels.y / ah, g.atlasPixels.width / aw,
            g.atlasPixels.height / ah};
    // stb measures y downwards, so the lower edge y1 is negated: y0 -30 and y1 5 give a bottom of
    // -5 and a height of 35.
    g.box = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
             static_cast<float>(h)};
    im.penX += w + 1;
    im.shelfHeight = std::max(im.shelfHeight, h);
  }
  return glyphs_[codepoint] = g;
}

std::vector<uint32_t> Font::DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, so the loop below stays within
    // bounds.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and cp goes 2, 130, 8364
    // (U+20AC).
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace platform
