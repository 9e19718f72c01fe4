// What the framework builds on: a layout group and a graphic of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutUtility.h"

using namespace platform;
using uitest::UiWorld;

namespace {

/// Wraps its children into rows like words (a small flow layout), from the top-left.
class WrapGroup : public LayoutGroup {
  KB_COMPONENT(WrapGroup, LayoutGroup)
 public:
  float spacing = 10;
  int rows = 0;

  // The width asked for is that of the widest child plus padding, so that the longest child can
  // fit on a row by itself. The last argument is the axis, 0 for width here and 1 for height
  // below.
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    float widest = 0;
    for (RectTransform* c : rectChildren()) widest = std::max(widest, LayoutUtility::GetPreferredWidth(*c));
    SetLayoutInputForAxis(widest + padding.horizontal(), -1, -1, 0);
  }
  // The height follows from the row breaks, and those from the current width of the rectangle, so
  // the width has to be settled before this runs. Place(false) only measures.
  void CalculateLayoutInputVertical() override {
    float h = Place(false);
    SetLayoutInputForAxis(h, h, -1, 1);
  }
  // Left empty because a child's x depends on the row it falls in; the vertical pass sets both
  // axes together.
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { Place(true); }

 private:
  // Walks the children once and returns the total height with padding. Measuring and placing share
  // this arithmetic, so the reported height matches the rows that are laid out.
  float Place(bool apply) {
    float width = rectTransform().rect().width - padding.horizontal();
    float x = 0, y = padding.top, rowHeight = 0;
    rows = rectChildren().empty() ? 0 : 1;
    for (RectTransform* c : rectChildren()) {
      float w = LayoutUtility::GetPreferredWidth(*c), h = LayoutUtility::GetPreferredHeight(*c);
      // The x > 0 test keeps a child wider than the row at its start instead of leaving an empty
      // row, and the half unit absorbs rounding. With three chips of 100 in 300, the third would
      // end at 220 + 100 = 320 and wraps.
      if (x > 0 && x + w > width + 0.5f) {
        x = 0;
        y += rowHeight + spacing;
        rowHeight = 0;
        ++rows;
      }
      if (apply) {
        SetChildAlongAxis(*c, 0, padding.left + x, w);
        SetChildAlongAxis(*c, 1, y, h);
      }
      x += w + spacing;
      rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight + padding.bottom;
  }
};

/// A triangle pointing up, as a custom graphic would draw it.
class Arrow : public Graphic {
  KB_COMPONENT(Arrow, Graphic)
 protected:
  // The corners come from the local rectangle, so the triangle follows its size. The third vertex
  // is the tip, halfway along the top edge.
  void OnPopulateMesh(UiMesh& mesh) override {
    Rect r = rectTransform().rect();
    uint32_t a = mesh.AddVertex(r.min(), {0, 0}, color);
    uint32_t b = mesh.AddVertex({r.xMax(), r.yMin()}, {1, 0}, color);
    uint32_t c = mesh.AddVertex({r.center().x, r.yMax()}, {0.5f, 1}, color);
    mesh.AddTriangle(a, b, c);
  }
};

TEST(UiExtensionTest, DerivedLayoutGroupPlacesChildrenThroughTheBase) {
  UiWorld w;
  RectTransform& box = w.AddAt("Box", nullptr, {0, 0}, {300, 400});
  auto* wrap = box.gameObject().AddComponent<WrapGroup>();
  RectTransform* kids[5];
  for (int i = 0; i < 5; ++i) {
    kids[i] = &w.AddAt("Chip" + std::to_string(i), &box.transform(), {0, 0}, {1, 1});
    auto* le = kids[i]->gameObject().AddComponent<LayoutElement>();
    le->preferredWidthValue = 100;
    le->preferredHeightValue = 30;
  }
  w.Frame();
  EXPECT_EQ(wrap->rows, 3);  // 100 + 10 + 100 fits in 300, a third does not
  EXPECT_NEAR(wrap->preferredHeight(), 3 * 30 + 2 * 10, 0.01f);
  Rect r = kids[2]->worldRect();
  EXPECT_NEAR(r.x, 0, 0.01f);
  // The third chip opens the second row, 30 + 10 = 40 below the top edge at 400, because world y
  // grows upwards.
  EXPECT_NEAR(r.yMax(), 400 - 40, 0.01f);
  EXPECT_NEAR(kids[3]->worldRect().x, 110, 0.01f);
}

TEST(UiExtensionTest, CustomGraphicIsDrawnAndHit) {
  UiWorld w;
  RectTransform& rt = w.AddAt("Arrow", nullptr, {100, 100}, {40, 20});
  Arrow* arrow = rt.gameObject().AddComponent<Arrow>();
  arrow->color = Color::yellow();
  w.Frame();
  OverlayDrawList list;
  w.canvas().BuildOverlay(list);
  ASSERT_EQ(list.vertices().size(), 3u);
  EXPECT_NEAR(list.vertices()[2].position.x, 120, 1e-3f);
  EXPECT_NEAR(list.vertices()[2].position.y, 120, 1e-3f);
  EXPECT_EQ(list.vertices()[0].color, Color::yellow());
  // This point lies on the triangle's slanted left edge, which runs from (100, 100) to (120, 120).
  EXPECT_EQ(w.events().RaycastTop({110, 110}), &rt.gameObject());
}

}  // namespace
