/*
 * Lays out text, optionally with rich-text tags, as positioned glyphs and measures it without
 * placing any. The string is decoded to code points, Parse resolves tags into one styled entry per
 * character in chars_, and BreakLines cuts these into index ranges in lines_. Generate then drops
 * lines that do not fit and walks the rest to place pens, with y pointing up from the bottom of
 * the box. The measuring calls overwrite chars_ and lines_ too, but leave the glyphs of the last
 * Generate alone.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ui/UiFont.h"

namespace platform {

std::vector<uint32_t> TextGenerator::DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Number of continuation bytes announced by the lead byte; 0 marks a byte that cannot start a
    // sequence.
    size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    bool ok = n > 0 && i + n < s.size();
    // The mask keeps the lead byte's payload bits: 5, 4 or 3 for n = 1, 2 or 3. E2 82 AC starts
    // with 2, then becomes 0x82 and finally 0x20AC.
    uint32_t cp = ok ? (c & (0x3Fu >> n)) : 0;
    for (size_t k = 1; ok && k <= n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok) {
      // Only one byte is skipped after an error, so decoding resumes at the next possible lead
      // byte; one broken sequence can yield several replacement characters.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

namespace {
bool ParseHexColor(const std::string& v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  // Checked up front because strtol would also accept signs and leading blanks. "#FF8000" gives
  // 255, 128, 0 with alpha 255.
  for (size_t i = 1; i < v.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
  auto byte = [&](size_t at) { return static_cast<int>(std::strtol(v.substr(at, 2).c_str(), nullptr, 16)); };
  out = Color::FromBytes(byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 255);
  return true;
}
}  // namespace

void TextGenerator::Parse(const std::string& text, const TextSettings& s) {
  chars_.clear();
  std::vector<uint32_t> cps = DecodeUtf8(text);
  // The bottom entry of each stack is the base style and is never popped, so back() is valid even
  // after surplus closing tags.
  std::vector<Color> colors{s.color};
  std::vector<float> sizes{s.fontSize};
  int boldDepth = s.bold ? 1 : 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (s.richText && cps[i] == '<') {
      size_t close = i + 1;
      while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - i < 40) ++close;
      // The scan gives up at another '<' or after 39 characters of tag text; the '<' is then
      // printed as an ordinary character.
      if (close < cps.size() && cps[close] == '>') {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) tag.push_back(cps[k] < 128 ? static_cast<char>(cps[k]) : '?');
        bool handled = true;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b") {
          // The floor is the base style: in a bold text "</b>" cannot switch bold off.
          boldDepth = std::max(s.bold ? 1 : 0, boldDepth - 1);
        } else if (tag.rfind("color=", 0) == 0) {
          Color c;
          std::string v = tag.substr(6);
          if (v.size() > 1 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          if (ParseHexColor(v, c))
            colors.push_back(c);
          else
            handled = false;
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          char* end = nullptr;
          float v = std::strtof(tag.c_str() + 5, &end);
          // The whole value must be a number between 0 and 1000, both excluded; otherwise the tag
          // is shown as text.
          if (end && *end == '\0' && v > 0 && v < 1000)
            sizes.push_back(v);
          else
            handled = false;
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          handled = false;
        }
        if (handled) {
          i = close;
          continue;
        }
      }
    }
    // Dropped so that "\r\n" counts as one line break.
    if (cps[i] == '\r') continue;
    chars_.push_back({cps[i], boldDepth > 0, sizes.back(), colors.back()});
  }
}

float TextGenerator::CharAdvance(const TextSettings& s, size_t i) const {
  const Char& c = chars_[i];
  if (c.cp == '\n') return 0;
  UiFont* f = (c.bold && s.boldFont) ? s.boldFont.get() : s.font.get();
  float adv = f->Advance(c.cp, c.size);
  // Kerning applies only between neighbours of the same face and size, as one font at one size
  // must supply the pair.
  if (i + 1 < chars_.size() && chars_[i + 1].bold == c.bold && chars_[i + 1].size == c.size)
    adv += f->Kerning(c.cp, chars_[i + 1].cp, c.size);
  return adv;
}

void TextGenerator::BreakLines(const TextSettings& s, float maxWidth, bool wrap) {
  lines_.clear();
  UiFont& font = *s.font;
  auto finish = [&](int begin, int end, float width) {
    float maxSize = s.fontSize;
    bool any = false;
    for (int k = begin; k < end; ++k) {
      if (chars_[static_cast<size_t>(k)].cp == '\n') continue;
      // The first character replaces the base size instead of competing with it, so a line of size
      // 10 in a size 14 text is 10 high. Lines without characters keep the base size.
      maxSize = any ? std::max(maxSize, chars_[static_cast<size_t>(k)].size) : chars_[static_cast<size_t>(k)].size;
      any = true;
    }
    lines_.push_back({begin, end, width, font.Ascent(maxSize), font.LineHeight(maxSize) * s.lineSpacing});
  };
  int n = static_cast<int>(chars_.size());
  int lineStart = 0;
  float width = 0;
  int lastSpace = -1;
  float widthAtSpace = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t cp = chars_[static_cast<size_t>(i)].cp;
    if (cp == '\n') {
      finish(lineStart, i, width);
      lineStart = i + 1;
      width = 0;
      lastSpace = -1;
      continue;
    }
    float adv = CharAdvance(s, static_cast<size_t>(i));
    // i > lineStart leaves at least one character on a line, so any width makes progress. Spaces
    // do not cause a break and may hang over the edge; 0.01 absorbs rounding.
    if (wrap && width + adv > maxWidth + 0.01f && i > lineStart && cp != ' ') {
      if (lastSpace >= lineStart) {
        // Break at the last space; the space itself is dropped.
        finish(lineStart, lastSpace, widthAtSpace);
        // The characters after the space move down and are measured again. With advances of 10 and
        // a width of 50, "ab cdef" overflows at 'e': the first line is "ab" with width 20, and the
        // next starts with "cd", also 20.
        lineStart = lastSpace + 1;
        width = 0;
        for (int k = lineStart; k < i; ++k) width += CharAdvance(s, static_cast<size_t>(k));
      } else {
        finish(lineStart, i, width);
        lineStart = i;
        width = 0;
      }
      lastSpace = -1;
    }
    if (cp == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += adv;
  }
  // Runs even with nothing left, so an empty text has one line and a final '\n' adds an empty one.
  finish(lineStart, n, width);
}

void TextGenerator::Generate(const std::string& text, const TextSettings& s, Vector2 size) {
  glyphs_.clear();
  lineCount_ = 0;
  truncated_ = 0;
  if (!s.font) return;
  Parse(text, s);
  BreakLines(s, size.x, s.wrap);
  float total = 0;
  int keep = 0;
  for (const Line& l : lines_) {
    // The first line is kept even when it is taller than the box.
    if (s.truncate && keep > 0 && total + l.height > size.y + 0.01f) break;
    total += l.height;
    ++keep;
  }
  truncated_ = static_cast<int>(lines_.size()) - keep;
  lineCount_ = keep;
  // Factor 0 puts the block at the top edge, 1 at the bottom. With height 100, total 40 and factor
  // 0.5 the block runs from 70 down to 30.
  float top = size.y - (size.y - total) * AnchorFromTop(s.alignment);
  float y = top;
  for (int li = 0; li < keep; ++li) {
    const Line& l = lines_[static_cast<size_t>(li)];
    // The space added by lineSpacing is split evenly above and below: a 20-unit line at 1.5 is 30
    // high, so its baseline drops by 5.
    float baseline = y - l.ascent - (l.height - l.height / std::max(0.01f, s.lineSpacing)) * 0.5f;
    float x = (size.x - l.width) * AnchorX(s.alignment);
    for (int k = l.begin; k < l.end; ++k) {
      const Char& c = chars_[static_cast<size_t>(k)];
      if (c.cp != ' ' && c.cp != '\t') glyphs_.push_back({c.cp, c.bold, c.size, c.color, {x, baseline}});
      x += CharAdvance(s, static_cast<size_t>(k));
    }
    y -= l.height;
  }
}

float TextGenerator::PreferredWidth(const std::string& text, const TextSettings& s) {
  if (!s.font) return 0;
  Parse(text, s);
  // Without wrapping the width argument is not used, and lines end at '\n' alone.
  BreakLines(s, 0, false);
  float w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return w;
}

float TextGenerator::PreferredHeight(const std::string& text, const TextSettings& s, float width) {
  if (!s.font) return 0;
  Parse(text, s);
  BreakLines(s, width, s.wrap);
  float h = 0;
  // Sums all lines, including those Generate would truncate, so the result is the height the full
  // text needs.
  for (const Line& l : lines_) h += l.height;
  return h;
}

}  // namespace platform
