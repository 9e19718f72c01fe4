// Image geometry, text measuring and layout, and the canvas draw list.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"

using namespace platform;
using uitest::UiWorld;

namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter, but
// overlapping triangles count twice. The bound is written as i + 2 so that an empty index list
// gives 0 without unsigned wrap-around.
float MeshArea(const UiMesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST(UiImageTest, FilledImagesCoverTheirFillAmount) {
  UiWorld w;
  RectTransform& rt = w.AddAt("Gauge", nullptr, {0, 0}, {200, 100});
  Image* img = rt.gameObject().AddComponent<Image>();
  img->type = Image::ImageType::Filled;
  const float full = 200 * 100;
  // Radial fills sweep an angle about the centre: whole quadrants cover a quarter of the
  // rectangle each; 36 degrees clockwise from the bottom of a 200x100 rectangle is a triangle
  // 50 high with a base of 50 * tan(36).
  const float sliver = 0.5f * 50 * 50 * std::tan(36 * Mathf::Deg2Rad);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
  };
  // The last sliver case sweeps 0.9 the other way from the same origin and so leaves out just the
  // 36 degrees that the 0.1 case covers. The sliver is about 908 of 20000, which leaves about
  // 19092.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, true, 0.3f, full * 0.3f},
      {Image::FillMethod::Horizontal, 1, true, 0.7f, full * 0.7f},
      {Image::FillMethod::Vertical, 0, true, 0.5f, full * 0.5f},
      {Image::FillMethod::Radial360, 0, true, 0.1f, sliver},
      {Image::FillMethod::Radial360, 1, true, 0.25f, full * 0.25f},
      {Image::FillMethod::Radial360, 2, false, 0.5f, full * 0.5f},
      {Image::FillMethod::Radial360, 3, true, 0.75f, full * 0.75f},
      {Image::FillMethod::Radial360, 0, false, 0.9f, full - sliver},
      {Image::FillMethod::Radial360, 0, false, 1.0f, full},
      {Image::FillMethod::Radial360, 0, true, 0.0f, 0},
  };
  // One image is reused and no frame is run between cases, so mesh() has to reflect the fields as
  // they stand at the call.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    EXPECT_NEAR(MeshArea(img->mesh()), c.area, 1.0f)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // A quarter from the bottom, clockwise, covers the lower-left quadrant only (the pivot is the
  // lower-left corner, so the centre is at 100, 50).
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 0;
  img->fillClockwise = true;
  img->fillAmount = 0.25f;
  const UiMesh& quarter = img->mesh();
  // Checked before the loop, since a loop over no vertices would pass without testing anything.
  ASSERT_FALSE(quarter.empty());
  for (const UiVertex& v : quarter.vertices) {
    EXPECT_LE(v.position.x, 100.01f);
    EXPECT_LE(v.position.y, 50.01f);
  }
}

TEST(UiImageTest, TextureSizesLayoutAndPreserveAspect) {
  UiWorld w;
  // The pivot is in the middle, so the local corners of the full rectangle are at -50 and 50 on
  // both axes.
  RectTransform& rt = w.Add("Logo", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100});
  Image* img = rt.gameObject().AddComponent<Image>();
  std::vector<uint8_t> pixels(200 * 100 * 4, 255);
  img->SetTexture(Texture::FromPixels(200, 100, pixels.data()));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 200);
  EXPECT_FLOAT_EQ(img->preferredHeight(), 100);
  EXPECT_EQ(img->mainTexture().get(), img->texture().get());
  img->preserveAspect = true;
  // The picture is scaled by the smaller of 100 / 200 and 100 / 100, giving 100 x 50 and corners
  // at (-50, -25) and (50, 25).
  const UiMesh& m = img->mesh();
  ASSERT_EQ(m.vertices.size(), 4u);
  // A 2:1 picture in a square: full width, half height, centred on the pivot.
  EXPECT_NEAR(m.vertices[0].position.x, -50, 1e-3f);
  EXPECT_NEAR(m.vertices[0].position.y, -25, 1e-3f);
  EXPECT_NEAR(m.vertices[2].position.x, 50, 1e-3f);
  EXPECT_NEAR(m.vertices[2].position.y, 25, 1e-3f);
  // A missing picture is logged and drawn as plain colour.
  LogCapture log;
  // The failed load also replaces the texture set earlier: mainTexture() becomes null instead of
  // keeping the old picture.
  img->SetSprite("assets/images/no-such-picture.png");
  EXPECT_EQ(img->mainTexture(), nullptr);
  EXPECT_TRUE(log.Contains("no-such-picture", LogLevel::Error));
  EXPECT_FALSE(img->mesh().empty());
}

TEST(UiTextTest, MeasuresWrapsAndReadsRichText) {
  UiWorld w;
  std::shared_ptr<UiFont> font = UiFont::Get("", false);
  ASSERT_NE(font, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
  RectTransform& rt = w.AddAt("Label", nullptr, {0, 0}, {120, 200});
  Text* text = rt.gameObject().AddComponent<Text>();
  text->fontSize = 20;
  // Leaves the string set on the label, and measures with whatever font size and rich text setting
  // the label has at the time of the call.
  auto width = [&](const std::string& s) {
    text->SetText(s);
    return text->preferredWidth();
  };
  float hello = width("Hello");
  EXPECT_GT(hello, 20.0f);
  EXPECT_GT(width("Hello world"), hello);
  // A colour tag takes no room, so the width equals that of the bare word, while bold glyphs are
  // wider.
  EXPECT_NEAR(width("<color=#ff0000>Hello</color>"), hello, 1e-3f);
  EXPECT_GT(width("<b>Hello</b>"), hello);
  // The tag's size 40 is twice the label's 20, so the width doubles, give or take rounding.
  EXPECT_NEAR(width("<size=40>Hello</size>"), hello * 2, 0.5f);
  EXPECT_GT(width("<i>Hello"), hello);  // unknown tags are shown as typed
  text->supportRichText = false;
  EXPECT_GT(width("<b>Hello</b>"), hello);
  text->supportRichText = true;

  // Wrapping: a long sentence in 120 units breaks into several lines.
  text->SetText("The quick brown fox jumps over the lazy dog");
  // The height of one line at the label's font size is the unit for the height checks that follow.
  float oneLine = font->LineHeight(20);
  float h = text->preferredHeight();
  EXPECT_GE(h, oneLine * 3 - 0.01f);
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Without wrapping the sentence stays on one line however narrow the rectangle is.
  EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f);
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  text->lineSpacing = 2;
  // The spacing factor applies to the last line as well, so the whole height doubles: three lines
  // at spacing 2 take six line heights.
  EXPECT_NEAR(text->preferredHeight(), h * 2, 0.05f);
  text->lineSpacing = 1;

  // Truncation keeps only the lines that fit; the mesh holds glyph quads with the run colours.
  rt.SetSizeDelta({120, oneLine * 1.5f});
  TextGenerator gen;
  // A separate generator is run with the label's own settings, so the line counts can be read from
  // it directly.
  gen.Generate(text->text(), text->settings(), rt.rect().size());
  EXPECT_EQ(gen.lineCount(), 1);
  EXPECT_GT(gen.truncatedLines(), 0);
  text->SetText("A<color=#00ff00>B</color>");
  const UiMesh& mesh = text->mesh();
  // Two glyphs of four vertices each; the tags add no quads. Vertices 0 to 3 belong to A, which
  // keeps the label's white, and 4 to 7 to B.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.vertices[0].color, Color::white());
  EXPECT_EQ(mesh.vertices[4].color, Color::green());
  // The four bytes are an "a", a two-byte "é" and a stray byte that is not valid UTF-8. The stray
  // byte still yields one entry, hence three.
  EXPECT_EQ(TextGenerator::DecodeUtf8("a\xC3\xA9\xFF").size(), 3u);
}

TEST(UiTextTest, ContentSizeFitterSizesALabelToItsText) {
  UiWorld w;
  RectTransform& rt = w.AddAt("Label", nullptr, {0, 0}, {10, 10});
  Text* text = rt.gameObject().AddComponent<Text>();
  auto* fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  text->SetText("Score 12");
  w.Frame();
  EXPECT_NEAR(rt.rect().width, text->preferredWidth(), 0.01f);
  float before = rt.rect().width;
  // Setting the text is enough to have the label fitted again on the next frame; nothing else is
  // marked as changed here.
  text->SetText("Score 12345");
  w.Frame();
  EXPECT_GT(rt.rect().width, before);
  // No font size is set in this test, so 14 is the size a new Text starts with.
  EXPECT_NEAR(rt.rect().height, UiFont::Get("", false)->LineHeight(14), 0.01f);
}

TEST(UiCanvasDrawTest, DrawListHonoursGroupsAlphaAndClipping) {
  UiWorld w;
  RectTransform& panel = w.AddAt("Panel", nullptr, {0, 0}, {100, 100});
  panel.gameObject().AddComponent<RectMask2D>();
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  // The group's alpha multiplies that of the graphics: opaque red comes out at 0.5 in the draw
  // list.
  group->alpha = 0.5f;
  panel.gameObject().AddComponent<Image>()->color = Color::red();
  // Reaches from 50 to 150 on both axes and so sticks out of the 100 x 100 mask on its parent.
  RectTransform& inner = w.AddAt("Inner", &panel.transform(), {50, 50}, {100, 100});
  inner.gameObject().AddComponent<Image>()->color = Color::blue();
  RectTransform& hidden = w.AddAt("Hidden", nullptr, {300, 300}, {10, 10});
  hidden.gameObject().AddComponent<Image>();
  hidden.gameObject().SetActive(false);
  w.Frame();
  OverlayDrawList list;
  w.canvas().BuildOverlay(list);
  // Four vertices each for the panel and the inner image. The inactive image adds none, and the
  // parent comes before its child.
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_NEAR(list.vertices()[0].color.a, 0.5f, 1e-5f);
  EXPECT_EQ(list.vertices()[4].color.b, 1.0f);
  EXPECT_NEAR(list.vertices()[4].position.x, 50.0f, 1e-3f);  // inner's corner in pixels
  // The mask does not clip the image on its own object, only the child, so the two images need
  // separate commands. Clipping is carried as a rectangle on the command.
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_FALSE(list.commands()[0].clipped);
  EXPECT_TRUE(list.commands()[1].clipped);
  EXPECT_EQ(list.commands()[1].clip, (Rect{0, 0, 100, 100}));
  group->alpha = 0;
  // The first pass is cleared away so that the empty list speaks for the second pass alone. No
  // frame runs in between, so BuildOverlay has to pick up the new alpha itself.
  list.Clear();
  w.canvas().BuildOverlay(list);
  EXPECT_TRUE(list.vertices().empty());
}

TEST(UiInputFieldTest, TypingBackspaceLimitAndPlaceholder) {
  UiWorld w;
  RectTransform& rt = w.AddAt("Name", nullptr, {0, 0}, {200, 30});
  rt.gameObject().AddComponent<Image>();
  RectTransform& label = w.AddAt("Text", &rt.transform(), {0, 0}, {200, 30});
  Text* text = label.gameObject().AddComponent<Text>();
  RectTransform& ph = w.AddAt("Placeholder", &rt.transform(), {0, 0}, {200, 30});
  Text* placeholder = ph.gameObject().AddComponent<Text>();
  placeholder->SetText("Enter name...");
  auto* field = rt.gameObject().AddComponent<InputField>();
  field->textComponent = text;
  field->placeholder = placeholder;
  field->characterLimit = 4;
  std::string ended;
  // The lambda writes to a local by reference, so that variable must outlive the event's last
  // call.
  field->onEndEdit.Add([&](const std::string& s) { ended = s; });
  w.Frame();
  EXPECT_TRUE(placeholder->enabled());
  w.Click(0, {10, 10});
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(placeholder->enabled());
  // The limit of 4 counts characters, not bytes: the kept text is five bytes long. The exclamation
  // mark is over the limit, and the line break does not end up in the text either.
  field->AppendText("K\xC3\xB6ln!\n");
  EXPECT_EQ(field->text(), "K\xC3\xB6ln");  // four characters, the umlaut counts once
  // Removes one character from the end, leaving three characters in four bytes.
  field->Backspace();
  EXPECT_EQ(field->text(), "K\xC3\xB6l");
  w.Click(0, {700, 500});  // elsewhere: ends editing
  EXPECT_FALSE(field->isFocused());
  // Leaving the field passes the final text to onEndEdit, and the label shows the same string.
  EXPECT_EQ(ended, "K\xC3\xB6l");
  EXPECT_EQ(text->text(), "K\xC3\xB6l");
}

}  // namespace
