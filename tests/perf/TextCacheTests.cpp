// Fonts, glyphs and text layout are built once and reused; runs that draw nothing bake nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

namespace {

// The box a run without GL lays text out with is the one the bake gives.
TEST(UiFontTest, GlyphBoxWithoutBakingMatchesTheBake) {
  std::shared_ptr<UiFont> font = UiFont::LoadFile(Font::DefaultFontFile(false));
  ASSERT_NE(font, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
  // The code points cover plain letters, two with descenders, a space, an accented letter and a
  // symbol far outside Latin, so both the empty flag and the box edges are compared on differing
  // shapes.
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'j'}, uint32_t{' '}, uint32_t{0xE9},
                      uint32_t{0x2605}})
    for (int px : {9, 14, 37, 96}) {
      SCOPED_TRACE("U+" + std::to_string(cp) + " at " + std::to_string(px) + " px");
      // The box is asked for before GetGlyph bakes the same glyph at this size, so it cannot be a
      // copy of the bake made one line later.
      UiFont::Glyph box = font->GlyphBox(cp, px);
      const UiFont::Glyph& baked = font->GetGlyph(cp, px);
      EXPECT_EQ(box.empty, baked.empty);
      EXPECT_EQ(box.x0, baked.x0);
      EXPECT_EQ(box.x1, baked.x1);
      EXPECT_EQ(box.y0, baked.y0);
      EXPECT_EQ(box.y1, baked.y1);
    }
  // Shows that the GetGlyph calls really went through an atlas, so the loop compared two separate
  // paths.
  EXPECT_TRUE(font->hasAtlas());
}

TEST(UiFontTest, FacesAreSharedForTheWholeRun) {
  // The temporary shared_ptr dies at the end of this statement and leaves a bare pointer, so the
  // later lookups match only if UiFont itself keeps the face alive.
  const UiFont* regular = UiFont::Get("", false).get();
  const UiFont* bold = UiFont::Get("", true).get();
  ASSERT_NE(regular, nullptr);
  // Nobody holds them now; a later scene still gets the same faces (and their baked glyphs).
  EXPECT_EQ(UiFont::Get("", false).get(), regular);
  EXPECT_EQ(UiFont::Get("", true).get(), bold);
  EXPECT_NE(regular, bold);
}

// A label in a canvas, drawn with the given backend.
struct LabelWorld {
  // Types are registered before the runtime exists, and rendering starts before the label does, so
  // the text meets its backend from the first frame.
  explicit LabelWorld(RenderOptions::Mode mode) {
    RegisterRenderTypes();
    RegisterUiTypes();
    runtime = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 0.02f});
    runtime->CreateEmptyScene("Label");
    RenderOptions o;
    o.mode = mode;
    o.width = 320;
    o.height = 200;
    (void)StartRendering(*runtime, o);
    GameObject& c = runtime->CreateGameObject("Canvas");
    c.AddComponent<RectTransform>();
    c.AddComponent<Canvas>();
    GameObject& l = runtime->CreateGameObject("Label", &c.transform());
    RectTransform* rt = l.AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 60});
    text = l.AddComponent<Text>();
    text->fontSize = 24;
    text->SetText("Shots <b>1</b>/2");
  }
  // Copies the positions out, because the mesh goes away with the runtime at the end of each block
  // in the test.
  std::vector<Vector2> Positions() {
    std::vector<Vector2> out;
    for (const auto& v : text->mesh().vertices) out.push_back(v.position);
    return out;
  }
  std::unique_ptr<Runtime> runtime;
  // Not owned: the runtime's scene holds the component, so this pointer is good only while the
  // runtime lives.
  Text* text = nullptr;
};

TEST(TextBakingTest, HeadlessTextLaysOutTheSameQuadsWithoutBaking) {
  std::vector<Vector2> headless, drawn;
  {
    LabelWorld w(RenderOptions::Mode::Null);
    std::shared_ptr<UiFont> font = UiFont::Get("", false);
    // Faces are shared across tests and may already hold baked glyphs, so the test compares counts
    // before and after the frames and does not expect zero.
    int bakedBefore = font->bakedGlyphCount();
    w.runtime->RunFrame();
    w.runtime->RunFrame();
    EXPECT_EQ(w.text->mainTexture(), nullptr);
    headless = w.Positions();
    EXPECT_EQ(font->bakedGlyphCount(), bakedBefore);
  }
  {
    LabelWorld w(RenderOptions::Mode::Offscreen);
    // The skip leaves the whole test, so the comparison below is not reached without GL; the
    // headless checks above have already run.
    if (!RenderSystem::Get()->hasGL()) GTEST_SKIP() << "no GL context";
    w.runtime->RunFrame();
    EXPECT_NE(w.text->mainTexture(), nullptr);
    drawn = w.Positions();
  }
  // Two empty meshes would compare as equal, so the headless one must hold vertices first; equal
  // sizes then make the shared index valid.
  ASSERT_FALSE(headless.empty());
  ASSERT_EQ(headless.size(), drawn.size());
  for (size_t i = 0; i < headless.size(); ++i) {
    EXPECT_NEAR(headless[i].x, drawn[i].x, 1e-4f) << i;
    EXPECT_NEAR(headless[i].y, drawn[i].y, 1e-4f) << i;
  }
}

}  // namespace
