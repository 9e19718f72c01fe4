#pragma once
// Lays out a string for a Text: rich-text tags, line breaks, word wrap, alignment, overflow.
// All lengths are canvas units. Works without a renderer (measuring only needs the font).
//
// Rich text (when enabled): <b>..</b> bold, <color=#rrggbb>..</color> (or #rrggbbaa),
// <size=n>..</size>. Anything else in angle brackets is shown as typed; an unclosed tag runs to
// the end of the text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiMath.h"

namespace platform {

class UiFont;

struct TextSettings {
  std::shared_ptr<UiFont> font;
  std::shared_ptr<UiFont> boldFont;  // falls back to `font`
  float fontSize = 14;
  bool bold = false;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // wrap lines at the rectangle width
  bool truncate = true;  // drop lines that do not fit the rectangle height
  float lineSpacing = 1;
  bool richText = true;
};

class TextGenerator {
 public:
  struct PlacedGlyph {
    uint32_t codepoint;
    bool bold;
    float size;
    Color color;
    Vector2 pen;  // baseline position relative to the rectangle's lower-left corner
  };

  /// Lays out `text` in a rectangle of `size`; results below.
  void Generate(const std::string& text, const TextSettings& settings, Vector2 size);
  /// Width of the longest line without wrapping.
  float PreferredWidth(const std::string& text, const TextSettings& settings);
  /// Height of all lines when wrapped at `width`.
  float PreferredHeight(const std::string& text, const TextSettings& settings, float width);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return lineCount_; }
  /// Lines that were laid out but dropped by truncation.
  int truncatedLines() const { return truncated_; }

  /// Decodes UTF-8 (invalid bytes become U+FFFD).
  static std::vector<uint32_t> DecodeUtf8(const std::string& s);

 private:
  struct Char {
    uint32_t cp;
    bool bold;
    float size;
    Color color;
  };
  struct Line {
    int begin, end;  // into chars_
    float width, ascent, height;
  };
  void Parse(const std::string& text, const TextSettings& s);
  void BreakLines(const TextSettings& s, float maxWidth, bool wrap);
  float CharAdvance(const TextSettings& s, size_t i) const;

  std::vector<Char> chars_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  int lineCount_ = 0;
  int truncated_ = 0;
};

}  // namespace platform
