// Rect transform anchoring, canvas scaling and the layout groups.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;
using uitest::UiWorld;

namespace {

// Compares the position and size to within a hundredth of a unit; the label tells apart the cases
// of a table when one fails.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

// The size is added to the span between the anchors, and the position runs from the anchor point
// to the pivot. In the last case the anchors lie at 200 and 600, so the width is 400 + 20 = 420.
// The pivot is the right edge at 600 + 5 = 605, which puts the left edge at 185.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  Rect expected;  // screen pixels on an 800x600 canvas
};

TEST(UiRectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {0, 565, 800, 30}},
      {"pivot top-left at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {400, 250, 100, 50}},
      {"anchors split, pivot right", {0.25f, 0}, {0.75f, 0}, {1, 0}, {5, 0}, {20, 40}, {185, 0, 420, 40}},
  };
  for (const AnchorCase& c : cases) {
    // A new world for each case, so no element of an earlier case is left in the canvas.
    UiWorld w;
    RectTransform& rt = w.Add(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    // Read before any frame has run: the setters alone must already give the right rectangle.
    ExpectRect(rt.worldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
    w.Frame();  // the canvas pass must agree with the immediate result
    ExpectRect(rt.worldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height,
               std::string(c.name) + " after a frame");
  }
}

TEST(UiRectTransformTest, OffsetsNestingAndOutsideMoves) {
  UiWorld w;
  RectTransform& panel = w.Add("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Offsets are measured from the anchors, here the canvas corners. The edges land at 10 and 800 -
  // 30 = 770 across, and at 20 and 600 - 40 = 560 upwards, giving 760 x 540.
  panel.SetOffsetMin({10, 20});
  panel.SetOffsetMax({-30, -40});
  ExpectRect(panel.worldRect(), 10, 20, 760, 540, "offsets");
  EXPECT_NEAR(panel.offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(panel.offsetMax().y, -40, 1e-4f);

  RectTransform& child = w.Add("Child", &panel.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // The child hangs by its own top-right corner from the panel's at (770, 560), so its lower-left
  // corner is 50 less on both axes.
  ExpectRect(child.worldRect(), 720, 510, 50, 50, "child in top-right of panel");
  // Resizing the parent moves the anchored child on the next canvas update.
  panel.SetOffsetMax({-130, -40});
  w.Frame();
  // The panel's right edge is now at 800 - 130 = 670, and the child keeps its 50 units of width to
  // the left of it.
  ExpectRect(child.worldRect(), 620, 510, 50, 50, "child follows the parent edge");

  // Moving the Transform directly is adopted as a change of the anchored position.
  Vector3 p = child.transform().localPosition();
  // The anchored position was 0, so a shift of 15 to the left must read back as -15 after the
  // frame instead of being undone by the layout.
  child.transform().SetLocalPosition({p.x - 15, p.y, p.z});
  w.Frame();
  EXPECT_NEAR(child.anchoredPosition().x, -15, 1e-3f);
  ExpectRect(child.worldRect(), 605, 510, 50, 50, "outside move kept");

  Vector3 corners[4];
  child.GetWorldCorners(corners);
  // Corner 0 is the lower left and corner 2 the upper right, so the second check reads the top
  // edge, 510 + 50.
  EXPECT_NEAR(corners[0].x, 605, 0.01f);
  EXPECT_NEAR(corners[2].y, 560, 0.01f);
  Vector2 local;
  // Local points are relative to the pivot, here the top-right corner at (655, 560): 630 - 655 and
  // 535 - 560 are both -25.
  ASSERT_TRUE(child.ScreenPointToLocalPoint({630, 535}, local));
  EXPECT_NEAR(local.x, -25, 0.01f);
  EXPECT_NEAR(local.y, -25, 0.01f);
  // The child spans 605 to 655 across, so x = 610 is inside and x = 600 is just outside.
  EXPECT_TRUE(child.ContainsScreenPoint({610, 515}));
  EXPECT_FALSE(child.ContainsScreenPoint({600, 515}));
}

TEST(UiCanvasScalerTest, ScaleFactorFromReferenceResolution) {
  struct Case {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWeight, constant;
    float w, h, expected;
  };
  using M = CanvasScaler::ScreenMatchMode;
  using S = CanvasScaler::ScaleMode;
  // Against the 800 x 600 reference, a 1600 x 600 screen has a width ratio of 2 and a height ratio
  // of 1. Expand takes the smaller and Shrink the larger. A weight of 0.5 blends the logarithms,
  // so the result is the square root of 2 and not 1.5.
  const Case cases[] = {
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, 1, 1600, 600, 2.0f},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 1, 1, 1600, 600, 1.0f},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, 1, 1600, 600, std::sqrt(2.0f)},
      {S::ScaleWithScreenSize, M::Expand, 0, 1, 1600, 600, 1.0f},
      {S::ScaleWithScreenSize, M::Shrink, 0, 1, 1600, 600, 2.0f},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, 1, 400, 300, 0.5f},
      {S::ConstantPixelSize, M::MatchWidthOrHeight, 0, 1.5f, 1600, 600, 1.5f},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, 1, 0, 0, 1.0f},  // degenerate screen
  };
  for (const Case& c : cases) {
    // The scaler stands alone here without a game object, so the result rests on its fields and
    // the screen size passed in.
    CanvasScaler s;
    s.uiScaleMode = c.mode;
    s.screenMatchMode = c.match;
    s.matchWidthOrHeight = c.matchWeight;
    s.scaleFactor = c.constant;
    s.referenceResolution = {800, 600};
    EXPECT_NEAR(s.ComputeScaleFactor(c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.matchWeight;
  }

  // On a canvas: canvas units become scaled pixels.
  UiWorld w;
  CanvasScaler* scaler = w.canvas().gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = S::ScaleWithScreenSize;
  scaler->referenceResolution = {400, 300};
  RectTransform& box = w.AddAt("Box", nullptr, {10, 10}, {50, 50});
  RectTransform& full = w.Add("Full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  w.Frame();
  EXPECT_FLOAT_EQ(w.canvas().scaleFactor(), 2.0f);
  // The factor is 800 / 400 = 2, so position 10 becomes pixel 20 and size 50 becomes 100.
  ExpectRect(box.worldRect(), 20, 20, 100, 100, "scaled box");
  // rect() stays in canvas units about the middle pivot, while worldRect() below is in pixels.
  ExpectRect(full.rect(), -200, -150, 400, 300, "canvas is reference-sized");
  ExpectRect(full.worldRect(), 0, 0, 800, 600, "and covers the screen");
}

TEST(UiCanvasScalerTest, CanvasUnderAMovedParentStillCoversTheScreen) {
  UiWorld w;
  GameObject& holder = w.runtime().CreateGameObject("Holder");
  holder.transform().SetLocalPosition({100, 50, 3});
  holder.transform().SetLocalScale({2, 2, 2});
  holder.transform().SetLocalEulerAngles({0, 0, 30});
  GameObject& c = w.runtime().CreateGameObject("Overlay", &holder.transform());
  c.AddComponent<RectTransform>();
  Canvas* canvas = c.AddComponent<Canvas>();
  CanvasScaler* scaler = c.AddComponent<CanvasScaler>();
  // No scale mode is set, and the constant factor applies: 10 becomes 5 and 50 becomes 25. The
  // holder's own position, scale and rotation must not show in the result.
  scaler->scaleFactor = 0.5f;
  RectTransform& box = w.AddAt("Box", &c.transform(), {10, 10}, {50, 50});
  w.Frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(box.worldRect(), 5, 5, 25, 25, "box under a moved, scaled, turned parent");
}

// Two children of min 50 / preferred 100; the second is flexible. Padding 5+5, spacing 10:
// the group needs 120 at least and 220 preferred.
struct RowCase {
  float width;
  float size0, size1, x0, x1;
};

TEST(UiLayoutGroupTest, HorizontalSizesFromMinPreferredFlexible) {
  // At 300, 300 - 10 padding - 10 spacing leaves 280, and the 80 above the preferred 200 go to the
  // second child. At 170, (170 - 120) / (220 - 120) = 0.5, so each child gets 50 + 0.5 * 50 = 75.
  // At 100 the children keep 50 each and run past the row's edge.
  const RowCase cases[] = {
      {300, 100, 180, 5, 115},  // surplus goes to the flexible child
      {170, 75, 75, 5, 90},     // halfway between minimum and preferred
      {100, 50, 50, 5, 65},     // never below the minimum
  };
  for (const RowCase& c : cases) {
    UiWorld w;
    RectTransform& row = w.AddAt("Row", nullptr, {0, 0}, {c.width, 100});
    auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 5, 0, 0};
    group->spacing = 10;
    // With forced expansion off, spare width is shared out by the flexible values alone.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    RectTransform* kids[2];
    for (int i = 0; i < 2; ++i) {
      kids[i] = &w.AddAt("Item" + std::to_string(i), &row.transform(), {0, 0}, {10, 10});
      auto* le = kids[i]->gameObject().AddComponent<LayoutElement>();
      le->minWidthValue = 50;
      le->preferredWidthValue = 100;
      // The negative value leaves the first child without a flexible width, so the group's total
      // is 1.
      le->flexibleWidthValue = i == 1 ? 1.0f : -1.0f;
      le->preferredHeightValue = 40;
    }
    // Ignored children take no space.
    RectTransform& ignored = w.AddAt("Badge", &row.transform(), {0, 0}, {30, 30});
    ignored.gameObject().AddComponent<LayoutElement>()->ignoreLayoutValue = true;
    w.Frame();
    EXPECT_NEAR(group->minWidth(), 120, 0.01f);
    EXPECT_NEAR(group->preferredWidth(), 220, 0.01f);
    EXPECT_NEAR(group->flexibleWidth(), 1, 0.01f);
    EXPECT_NEAR(group->preferredHeight(), 40, 0.01f);
    std::string what = "width " + std::to_string(c.width);
    // The items are 40 high and sit at the top of a row 100 high, hence y = 60.
    ExpectRect(kids[0]->worldRect(), c.x0, 60, c.size0, 40, what + " item 0");
    ExpectRect(kids[1]->worldRect(), c.x1, 60, c.size1, 40, what + " item 1");
    ExpectRect(ignored.worldRect(), 0, 0, 30, 30, what + " ignored badge stays put");
  }
}

TEST(UiLayoutGroupTest, VerticalStacksFromTheTopAndRebuildsOnChanges) {
  UiWorld w;
  RectTransform& col = w.AddAt("Column", nullptr, {0, 0}, {200, 300});
  auto* group = col.gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {0, 0, 10, 0};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  RectTransform* kids[2];
  for (int i = 0; i < 2; ++i) {
    kids[i] = &w.AddAt("Item" + std::to_string(i), &col.transform(), {0, 0}, {10, 10});
    kids[i]->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = i == 0 ? 50.0f : 70.0f;
  }
  w.Frame();
  // Counted down from the top at 300: 10 of padding and 50 of height give 240, then 5 of spacing
  // and 70 of height give 165. The width is stretched to the column's 200.
  ExpectRect(kids[0]->worldRect(), 0, 240, 200, 50, "first");
  ExpectRect(kids[1]->worldRect(), 0, 165, 200, 70, "second");

  // Deactivating the first child closes the gap on the next frame.
  kids[0]->gameObject().SetActive(false);
  w.Frame();
  ExpectRect(kids[1]->worldRect(), 0, 220, 200, 70, "second moves up");
  // A changed layout element re-lays out too.
  kids[1]->GetComponent<LayoutElement>()->SetPreferredHeight(30);
  w.Frame();
  ExpectRect(kids[1]->worldRect(), 0, 260, 200, 30, "second shrinks");
}

TEST(UiLayoutGroupTest, GridWithFixedColumnsAndContentSizeFitter) {
  UiWorld w;
  // Anchors and pivot are at the top left, so the top edge stays at 600 when the fitter replaces
  // the height of 10.
  RectTransform& grid = w.Add("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 10});
  auto* g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 50};
  g->spacing = {10, 10};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  auto* fitter = grid.gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = &w.AddAt("Cell" + std::to_string(i), &grid.transform(), {0, 0}, {1, 1});
  w.Frame();
  // Three rows: 3 * 50 + 2 * 10 = 170, grown downwards from the top-left pivot.
  ExpectRect(grid.worldRect(), 0, 430, 200, 170, "fitted grid");
  ExpectRect(cells[0]->worldRect(), 0, 550, 50, 50, "cell 0");
  ExpectRect(cells[1]->worldRect(), 60, 550, 50, 50, "cell 1");
  // The fifth cell is alone in the third row, 2 * (50 + 10) = 120 below the first: 550 - 120 =
  // 430.
  ExpectRect(cells[4]->worldRect(), 0, 430, 50, 50, "cell 4");

  // Cells are now filled from the bottom right. The two columns stay at the left of the grid, so
  // the first cell is at x = 60, not at the far edge of the 200 wide rectangle.
  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  // The corner was written as a plain field, so the grid is told explicitly that it needs a new
  // layout.
  g->SetDirty();
  w.Frame();
  ExpectRect(cells[0]->worldRect(), 60, 430, 50, 50, "cell 0 from the lower right");
}

}  // namespace
