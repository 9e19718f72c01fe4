/*
 * Draws a string as one quad per visible glyph. Layout splits the text into lines, places glyphs
 * in font pixels around the anchor and stores quads in local units; AppendGeometry transforms them
 * to world space for each camera. The quads are reused until the text, size, anchor or the font's
 * atlas generation differs from the values Layout recorded.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/WorldBatch.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

namespace {
constexpr int kBakeHeight = 64;  // pixels per line in the atlas: sharp enough for signs
}

void TextMesh::Layout() {
  quads_.clear();
  std::shared_ptr<Font> font = Font::Default(kBakeHeight);
  laidText_ = text;
  laidSize_ = characterSize;
  laidAnchor_ = anchor;
  laidGeneration_ = font ? font->atlasGeneration() : 0;
  if (!font || text.empty()) return;
  // Starts with one line, so "a\n" yields two, and the empty second one still counts towards the
  // block's height.
  std::vector<std::vector<uint32_t>> lines(1);
  for (uint32_t cp : Font::DecodeUtf8(text)) {
    if (cp == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(cp);
  }
  // Bake every glyph first: a bake may grow the atlas, which moves the earlier glyphs' uvs.
  for (const auto& line : lines)
    for (uint32_t cp : line) font->GetGlyph(cp);
  // Converts font pixels to local units, making one line characterSize tall.
  float scale = characterSize / font->lineHeight();
  std::vector<float> widths;
  for (const auto& line : lines) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      w += font->GetGlyph(line[i]).advance;
      // Kerning belongs to a pair, so the last glyph adds none; the placement loop below must
      // advance identically or centred and right-aligned lines drift.
      if (i + 1 < line.size()) w += font->Kerning(line[i], line[i + 1]);
    }
    widths.push_back(w);
  }
  int a = static_cast<int>(anchor);
  // Anchor value 5 gives column 2 and row 1: right-aligned, vertically centred.
  int col = a % 3, row = a / 3;  // 0 = left/upper, 1 = centre/middle, 2 = right/lower
  float lh = font->lineHeight();
  float total = lh * static_cast<float>(lines.size());
  // Baseline of the first line, in font pixels, relative to the anchor.
  float top = row == 0 ? 0.0f : row == 1 ? total * 0.5f : total;
  for (size_t li = 0; li < lines.size(); ++li) {
    float x = col == 0 ? 0.0f : col == 1 ? -widths[li] * 0.5f : -widths[li];
    // With line height 64, ascent 50 and two middle-anchored lines, top is 64 and the baselines
    // fall at 14 and -50.
    float baseline = top - font->ascent() - lh * static_cast<float>(li);
    const auto& line = lines[li];
    for (size_t i = 0; i < line.size(); ++i) {
      const Font::Glyph& g = font->GetGlyph(line[i]);
      // A glyph with an empty box gets no quad but still moves the pen.
      if (g.box.width > 0)
        quads_.push_back({(x + g.box.x) * scale, (baseline + g.box.y) * scale,
                          (x + g.box.xMax()) * scale, (baseline + g.box.yMax()) * scale, g.uv.min(),
                          g.uv.max()});
      x += g.advance;
      if (i + 1 < line.size()) x += font->Kerning(line[i], line[i + 1]);
    }
  }
  // Read again because baking above may have changed the generation; the earlier value would force
  // another layout on the next draw.
  laidGeneration_ = font->atlasGeneration();
}

void TextMesh::AppendGeometry(const Camera& camera, WorldBatch& out) {
  if (text.empty()) return;
  std::shared_ptr<Font> font = Font::Default(kBakeHeight);
  if (!font) return;
  if (text != laidText_ || characterSize != laidSize_ || anchor != laidAnchor_ ||
      font->atlasGeneration() != laidGeneration_)
    Layout();
  Matrix4x4 m = transform().localToWorldMatrix();
  out.Begin(font->atlas(), sortingOrder, detail::ViewDistance(camera, transform().position()));
  for (const Quad& q : quads_) {
    Vector3 c[4] = {m.MultiplyPoint3x4({q.x0, q.y0, 0}), m.MultiplyPoint3x4({q.x1, q.y0, 0}),
                    m.MultiplyPoint3x4({q.x1, q.y1, 0}), m.MultiplyPoint3x4({q.x0, q.y1, 0})};
    out.AddQuad(c, color, q.uv0, q.uv1);
  }
}

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor);
}

}  // namespace platform
