/*
 * Turns a string and its style fields into preferred sizes for layout and into glyph quads for
 * drawing. TextGenerator parses and places the characters; this code resolves the fonts, packs the
 * fields into TextSettings and converts the placed glyphs to mesh rectangles. Measurements are
 * cached under a key of their inputs, and OnPopulateMesh records the values it built with so that
 * MeshInputsChanged can compare them later. The style fields are public and written without a
 * setter, so these comparisons are how a change to them is noticed.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"
#include "platform/ui/UiFont.h"

namespace platform {

namespace {
// Glyphs are only worth baking where a frame is drawn with them.
bool DrawsGlyphs() {
  RenderSystem* rs = RenderSystem::Get();
  return rs && rs->hasGL();
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& t) {
  // Bound to text_ itself, so a write through this field does not pass SetText; the builtText_
  // comparison in MeshInputsChanged still notices it.
  t.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("font", &Text::font);
}

void Text::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  SetVerticesDirty();
  SetLayoutDirty();
}

std::shared_ptr<UiFont> Text::ResolveFont(bool bold) const {
  if (resolvedFamily_ != font) {
    resolvedFamily_ = font;
    font_ = UiFont::Get(font, false);
    // Drops the old family's bold face, which would otherwise be kept because the line below loads
    // one only when none is held.
    boldFont_.reset();
  }
  if (bold && !boldFont_) boldFont_ = UiFont::Get(font, true);
  return bold ? boldFont_ : font_;
}

TextSettings Text::settings() const {
  TextSettings s;
  s.font = ResolveFont(false);
  s.boldFont = ResolveFont(true);
  // A family without a bold face uses the regular one for bold runs. s.font itself may still be
  // null, which the generator and OnPopulateMesh check for.
  if (!s.boldFont) s.boldFont = s.font;
  s.fontSize = static_cast<float>(std::max(1, fontSize));
  s.bold = fontStyle == FontStyle::Bold;
  s.color = color;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  return s;
}

// Colour, alignment and verticalOverflow are left out because they do not affect the preferred
// sizes. A new field that does must be added here and in KeyFor.
bool Text::MeasureKey::operator==(const MeasureKey& o) const {
  return text == o.text && font == o.font && fontSize == o.fontSize && style == o.style &&
         rich == o.rich && wrap == o.wrap && lineSpacing == o.lineSpacing && width == o.width;
}

Text::MeasureKey Text::KeyFor(float width) const {
  // Positional, so the order must match the declaration of MeasureKey; swapping the two bools
  // would still compile.
  return {text_,           font,
          fontSize,        static_cast<int>(fontStyle),
          supportRichText, horizontalOverflow == HorizontalWrapMode::Wrap,
          lineSpacing,     width};
}

// The layout pass asks several times per axis; measuring parses the text, so answers are kept
// until an input changes.
float Text::preferredWidth() const {
  // The unwrapped width does not depend on the rectangle, so a constant 0 keeps resizing from
  // discarding the cached answer.
  MeasureKey key = KeyFor(0);
  if (!(key == widthKey_)) {
    widthKey_ = key;
    preferredWidth_ = generator_.PreferredWidth(text_, settings());
  }
  return preferredWidth_;
}

float Text::preferredHeight() const {
  // Uses the rectangle's current width, so the width must be settled before the height is asked
  // for.
  MeasureKey key = KeyFor(rectTransform().rect().width);
  if (!(key == heightKey_)) {
    heightKey_ = key;
    preferredHeight_ = generator_.PreferredHeight(text_, settings(), key.width);
  }
  return preferredHeight_;
}

std::shared_ptr<Texture> Text::mainTexture() const {
  // One texture per graphic: all glyphs come from the regular face's atlas (see OnPopulateMesh).
  if (!DrawsGlyphs()) return nullptr;
  std::shared_ptr<UiFont> f = ResolveFont(false);
  return f ? f->atlas() : nullptr;
}

bool Text::MeshInputsChanged() {
  float scale = canvasScale();
  std::shared_ptr<UiFont> f = ResolveFont(false);
  int gen = f ? f->atlasGeneration() : 0;
  return builtText_ != text_ || builtSize_ != fontSize ||
         builtStyle_ != static_cast<int>(fontStyle) || builtAlign_ != static_cast<int>(alignment) ||
         builtH_ != static_cast<int>(horizontalOverflow) ||
         builtV_ != static_cast<int>(verticalOverflow) || builtSpacing_ != lineSpacing ||
         builtRich_ != supportRichText || builtScale_ != scale || builtGen_ != gen ||
         builtBaked_ != DrawsGlyphs();
}

void Text::OnPopulateMesh(UiMesh& mesh) {
  float scale = canvasScale();
  TextSettings s = settings();
  // Recorded before the font check, so a text without a font does not count as changed every time.
  builtText_ = text_;
  builtSize_ = fontSize;
  builtStyle_ = static_cast<int>(fontStyle);
  builtAlign_ = static_cast<int>(alignment);
  builtH_ = static_cast<int>(horizontalOverflow);
  builtV_ = static_cast<int>(verticalOverflow);
  builtSpacing_ = lineSpacing;
  builtRich_ = supportRichText;
  builtScale_ = scale;
  builtBaked_ = DrawsGlyphs();
  if (!s.font) {
    // Matches the 0 that MeshInputsChanged uses when there is no font.
    builtGen_ = 0;
    return;
  }
  Rect r = rectTransform().rect();
  generator_.Generate(text_, s, r.size());
  UiFont& atlasFont = *s.font;
  if (builtBaked_) atlasFont.atlas();
  for (const auto& g : generator_.glyphs()) {
    // A graphic draws with one texture, so every glyph comes from the regular face's atlas.
    // Bold runs are spaced with the bold face's advances and struck twice, slightly offset.
    int px = std::max(1, static_cast<int>(std::lround(g.size * scale)));
    UiFont::Glyph box;
    // Supplies the box without rasterising. `box` is declared outside the expression because gl
    // may refer to it for the rest of the pass.
    if (!builtBaked_) box = atlasFont.GlyphBox(g.codepoint, px);
    const UiFont::Glyph& gl = builtBaked_ ? atlasFont.GetGlyph(g.codepoint, px) : box;
    if (gl.empty) continue;
    float aw = static_cast<float>(atlasFont.atlasWidth()),
          ah = static_cast<float>(atlasFont.atlasHeight());
    Vector2 uv0{gl.atlasX / aw, gl.atlasY / ah};
    Vector2 uv1{(gl.atlasX + gl.x1 - gl.x0) / aw, (gl.atlasY + gl.y1 - gl.y0) / ah};
    // Pens are measured from the rectangle's bottom-left corner, so its origin is added here.
    Vector2 o{r.x + g.pen.x, r.y + g.pen.y};
    Vector2 min{o.x + gl.x0 / scale, o.y + gl.y0 / scale};
    Vector2 max{o.x + gl.x1 / scale, o.y + gl.y1 / scale};
    mesh.AddRect(min, max, uv0, uv1, g.color);
    if (g.bold) {
      // The second strike moves right by 0.6 pixel plus 2 % of the size: at size 20 and scale 2
      // that is 0.3 + 0.4 = 0.7 units.
      Vector2 d{0.6f / scale + g.size * 0.02f, 0};
      mesh.AddRect(min + d, max + d, uv0, uv1, g.color);
    }
  }
  builtGen_ = atlasFont.atlasGeneration();
}

}  // namespace platform
