// Flow and full-width layout groups, the parent-floored size fitter, same-size layout elements,
// and the safe-area components at three screen shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScrollUiWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/layout/GameEngineContentSizeFitter.h"
#include "ui/layout/GameEngineFlowLayoutGroup.h"
#include "ui/layout/GameEngineFullWidthLayoutGroup.h"
#include "ui/layout/GameEngineLayoutElementSameSize.h"
#include "ui/safearea/GameEngineSafeArea.h"
#include "ui/safearea/GameEngineSafeAreaAdjustLayoutElement.h"
#include "ui/safearea/GameEngineSafeAreaAdjustPos.h"
#include "ui/safearea/GameEngineSafeAreaAdjustSize.h"
#include "ui/safearea/GameEngineSafeAreaInset.h"

using namespace platform;
using namespace kickabout;
using kickabout::test::ScrollUiWorld;

namespace {

/// A child's rectangle inside its parent: x from the left edge, y from the top edge.
struct Placed {
  float x, y, w, h;
};
// World rectangles have y pointing up, so the distance from the top is the parent's upper edge
// minus the child's. With a parent top at 300 and a child top at 255 the result is y = 45.
Placed PlacedIn(const RectTransform& child, const RectTransform& parent) {
  const Rect c = child.worldRect(), p = parent.worldRect();
  return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

// Adds a child whose wanted size stands only in its LayoutElement. The rectangle itself starts at
// 10 by 10, so a test that still finds this size knows that the layout did not set it.
RectTransform& Child(ScrollUiWorld& w, RectTransform& parent, const std::string& name, float width,
                     float height) {
  RectTransform& r =
      w.Add(name, &parent.transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* le = r.gameObject().AddComponent<LayoutElement>();
  le->preferredWidthValue = width;
  le->preferredHeightValue = height;
  return r;
}

// ---- flow layout ---------------------------------------------------------------------------

struct FlowCase {
  const char* name;
  std::vector<float> widths;  // preferred widths (0: none)
  // A TextAnchor value as a number. In the cases below 0, 1 and 2 are upper left, centre and
  // right, 3 is middle left and 6 is lower left.
  int alignment = 0;
  bool expandSpacing = false, forceExpandWidth = false, forceWidth = false;
  // Matters when forceWidth is set, where it decides how many equal columns share the row.
  int columns = 4;
  std::vector<Placed> expected;  // x, y from the top, width, height
  // The number of children in the fullest row: rows of three and one give 3.
  int columnCount;
  float height;  // reported preferred height
};

// Two children of 100 with a gap of 10 take 210 of the 300; a third would need 320 and so wraps.
// The second row starts at 40 + 5 = 45 and the whole is 85 high. A row may overrun slightly: 145 +
// 10 + 145.4 = 300.4 still fits, while 300.6 wraps. A child wider than the group is cut to 300 and
// takes a row of its own.
TEST(FlowLayoutGroupTest, WrapsLikeTextAndCountsColumns) {
  // Group 300 wide and 200 high, no padding, SpacingX 10, SpacingY 5, children 40 high.
  const FlowCase cases[] = {
      {"rows of two",
       {100, 100, 100},
       0,
       false,
       false,
       false,
       4,
       {{0, 0, 100, 40}, {110, 0, 100, 40}, {0, 45, 100, 40}},
       2,
       85},
      {"exactly full plus 0.4 stays in the row",
       {145, 145.4f},
       0,
       false,
       false,
       false,
       4,
       {{0, 0, 145, 40}, {155, 0, 145.4f, 40}},
       2,
       40},
      {"0.6 over wraps",
       {145, 145.6f},
       0,
       false,
       false,
       false,
       4,
       {{0, 0, 145, 40}, {0, 45, 145.6f, 40}},
       1,
       85},
      {"a child wider than the group is cut to it",
       {350, 50},
       0,
       false,
       false,
       false,
       4,
       {{0, 0, 300, 40}, {0, 45, 50, 40}},
       1,
       85},
      {"centred rows",
       {100, 100, 100},
       1,
       false,
       false,
       false,
       4,
       {{45, 0, 100, 40}, {155, 0, 100, 40}, {100, 45, 100, 40}},
       2,
       85},
      {"right-aligned rows",
       {100, 100, 100},
       2,
       false,
       false,
       false,
       4,
       {{90, 0, 100, 40}, {200, 0, 100, 40}, {200, 45, 100, 40}},
       2,
       85},
      {"spacing spread over the row",
       {60, 60, 60, 200},
       0,
       true,
       false,
       false,
       4,
       {{0, 0, 60, 40}, {120, 0, 60, 40}, {240, 0, 60, 40}, {0, 45, 200, 40}},
       3,
       85},
      {"free width shared out",
       {100, 100, 100},
       0,
       false,
       true,
       false,
       4,
       {{0, 0, 145, 40}, {155, 0, 145, 40}, {0, 45, 300, 40}},
       2,
       85},
      {"columns for children without a width",
       {0, 0, 0, 0},
       0,
       false,
       false,
       true,
       3,
       {{0, 0, 93.33f, 40},
        {103.33f, 0, 93.33f, 40},
        {206.67f, 0, 93.33f, 40},
        {0, 45, 93.33f, 40}},
       3,
       85},
      {"lower alignment fills from the bottom up",
       {100, 100, 100},
       6,
       false,
       false,
       false,
       4,
       {{0, 115, 100, 40}, {0, 160, 100, 40}, {110, 160, 100, 40}},
       2,
       85},
      {"middle alignment centres the rows",
       {100, 100, 100},
       3,
       false,
       false,
       false,
       4,
       {{0, 57.5f, 100, 40}, {110, 57.5f, 100, 40}, {0, 102.5f, 100, 40}},
       2,
       85},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollUiWorld w;
    RectTransform& group = w.AddAt("Group", nullptr, {100, 100}, {300, 200});
    auto* flow = group.gameObject().AddComponent<GameEngineFlowLayoutGroup>();
    flow->SpacingX = 10;
    flow->SpacingY = 5;
    // Alignment shifts whole rows. A row of 210 leaves 90 free, so it starts at 45 when centred
    // and at 90 when right-aligned. Vertically 85 of 200 leaves 115, so middle alignment starts at
    // 57.5. Lower alignment fills rows from the last child: the bottom row at 160 holds children 1
    // and 2, and child 0 stands alone above it at 115.
    flow->SetChildAlignment(static_cast<TextAnchor>(c.alignment));
    // Turns the free width into gaps. Three children of 60 leave 300 - 180 = 120, which makes two
    // gaps of 60 and places them at 0, 120 and 240. The fourth child is alone in its row and stays
    // at the left.
    flow->ExpandHorizontalSpacing = c.expandSpacing;
    // Gives the free width to the children instead. A row of two has 300 - 10 - 200 = 90 to share,
    // so each grows by 45 to 145, and the single child of the last row grows to the full 300.
    flow->ChildForceExpandWidth = c.forceExpandWidth;
    // Lets children without a preferred width get one from ChildColumns. Three columns with two
    // gaps give (300 - 20) / 3 = 93.33 each, so the second starts at 103.33 and the fourth child
    // wraps.
    flow->ChildForceWidth = c.forceWidth;
    flow->ChildColumns = c.columns;
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.widths.size(); ++i)
      children.push_back(&Child(w, group, "C" + std::to_string(i), c.widths[i], 40));
    // Positions are read after whole frames, since layout is applied while a frame runs and not
    // when a component is added.
    w.Frame(2);
    EXPECT_EQ(flow->columnCount, c.columnCount);
    // Axis 1 is the vertical one. The reported height does not depend on the group's own 200, so a
    // fitter can use it.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(group, 1), c.height, 0.01f);
    for (size_t i = 0; i < children.size(); ++i) {
      const Placed got = PlacedIn(*children[i], group);
      // The tolerance covers expected values that are written with two decimals, such as 206.67
      // for 206.666.
      EXPECT_NEAR(got.x, c.expected[i].x, 0.02f) << "child " << i;
      EXPECT_NEAR(got.y, c.expected[i].y, 0.02f) << "child " << i;
      EXPECT_NEAR(got.w, c.expected[i].w, 0.02f) << "child " << i;
      EXPECT_NEAR(got.h, c.expected[i].h, 0.02f) << "child " << i;
    }
  }
}

TEST(FlowLayoutGroupTest, PaddingAndAFitterGiveTheGroupItsHeight) {
  ScrollUiWorld w;
  // The pivot is at the top left, so the group grows downwards when the fitter replaces its height
  // of 10.
  RectTransform& group = w.Add("Group", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -50}, {300, 10});
  auto* flow = group.gameObject().AddComponent<GameEngineFlowLayoutGroup>();
  flow->SetPadding({.left = 20, .right = 20, .top = 12, .bottom = 8});
  flow->SpacingX = 10;
  flow->SpacingY = 10;
  auto* fitter = group.gameObject().AddComponent<GameEngineContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<RectTransform*> children;
  for (int i = 0; i < 5; ++i) children.push_back(&Child(w, group, "C" + std::to_string(i), 80, 30));
  w.Frame(3);
  // 260 inside the padding: rows of three (80+10+80+10+80 = 260), then two.
  EXPECT_EQ(flow->columnCount, 3);
  // Top padding, first row, SpacingY, second row and bottom padding add up to 90.
  EXPECT_NEAR(group.rect().height, 12 + 30 + 10 + 30 + 8, 0.01f);
  // The fourth child opens the second row, so it starts at the left padding of 20 and at 12 + 30 +
  // 10 = 52 from the top.
  const Placed fourth = PlacedIn(*children[3], group);
  EXPECT_NEAR(fourth.x, 20, 0.01f);
  EXPECT_NEAR(fourth.y, 52, 0.01f);
}

// ---- full width --------------------------------------------------------------------------

TEST(FullWidthLayoutGroupTest, EveryChildIsOneViewportWide) {
  struct Case {
    float spacing;
    int children;
    float left;
  } cases[] = {{0, 3, 0}, {20, 3, 0}, {0, 1, 10}, {5, 4, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("spacing " + std::to_string(c.spacing) + ", " + std::to_string(c.children) +
                 " pages");
    ScrollUiWorld w;
    RectTransform& viewport = w.AddAt("Viewport", nullptr, {50, 50}, {400, 300});
    // Stretched to the viewport vertically but not horizontally: the height of 300 comes from the
    // anchors, and the width has to come from the fitter.
    RectTransform& group =
        w.Add("Pages", &viewport.transform(), {0, 0}, {0, 1}, {0, 1}, {0, 0}, {100, 0});
    auto* full = group.gameObject().AddComponent<GameEngineFullWidthLayoutGroup>();
    full->SetSpacing(c.spacing);
    full->SetPadding({.left = c.left});
    auto* fitter = group.gameObject().AddComponent<GameEngineContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> pages;
    // The pages carry no LayoutElement and start 10 wide, so a width of 400 can only come from the
    // viewport.
    for (int i = 0; i < c.children; ++i)
      pages.push_back(&w.Add("P" + std::to_string(i), &group.transform(), {0, 1}, {0, 1},
                             {0.5f, 0.5f}, {0, 0}, {10, 10}));
    w.Frame(3);
    // Each page brings one gap except the last, hence the spacing taken off at the end. Four pages
    // with spacing 5 and left padding 10 give 10 + 4 * 405 - 5 = 1625.
    const float total = c.left + static_cast<float>(c.children) * (400 + c.spacing) - c.spacing;
    EXPECT_NEAR(group.rect().width, total, 0.01f);
    for (int i = 0; i < c.children; ++i) {
      const Placed got = PlacedIn(*pages[static_cast<size_t>(i)], group);
      // With the same numbers page 3 starts at 10 + 3 * 405 = 1225, and its 400 end exactly at the
      // group's width of 1625.
      EXPECT_NEAR(got.x, c.left + static_cast<float>(i) * (400 + c.spacing), 0.01f) << "page " << i;
      EXPECT_NEAR(got.w, 400, 0.01f);
      EXPECT_NEAR(got.h, 300, 0.01f) << "pages fill the group's height";
    }
  }
}

// Resizes only the viewport. The group and its pages are not touched by the test, so they have to
// pick up the new width by themselves.
TEST(FullWidthLayoutGroupTest, PagesFollowTheViewportWhenItResizes) {
  ScrollUiWorld w;
  RectTransform& viewport = w.AddAt("Viewport", nullptr, {0, 0}, {400, 300});
  RectTransform& group =
      w.Add("Pages", &viewport.transform(), {0, 0}, {0, 1}, {0, 1}, {0, 0}, {100, 0});
  group.gameObject().AddComponent<GameEngineFullWidthLayoutGroup>();
  group.gameObject().AddComponent<GameEngineContentSizeFitter>()->SetHorizontalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  // Created before P0 but meant to be the second page, so its place shows that the order of
  // siblings counts and not the order of creation.
  RectTransform& second =
      w.Add("P1", &group.transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  w.Add("P0", &group.transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10})
      .transform()
      .SetAsFirstSibling();
  w.Frame(2);
  viewport.SetSizeDelta({640, 300});
  w.Frame(3);
  // One page of 640 lies before it and there is no spacing or padding; two such pages make the
  // group 1280 wide.
  EXPECT_NEAR(PlacedIn(second, group).x, 640, 0.01f);
  EXPECT_NEAR(group.rect().width, 1280, 0.01f);
}

// ---- size fitter ---------------------------------------------------------------------------

TEST(ContentSizeFitterTest, NeverSmallerThanTheParentWhenAsked) {
  struct Case {
    const char* name;
    float content;
    // Copied to useParentMinHeight, which makes the parent's height of 500 a lower limit. It does
    // not cap the list: content of 700 stays 700.
    bool useParent;
    float expected;
  } cases[] = {{"short list fills the 500-high parent", 200, true, 500},
               {"short list without the floor", 200, false, 200},
               {"long list is its own height", 700, true, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollUiWorld w;
    RectTransform& parent = w.AddAt("Parent", nullptr, {10, 10}, {300, 500});
    // Spans the parent's width with its pivot at the top, so only the height is left for the
    // fitter to decide.
    RectTransform& list =
        w.Add("List", &parent.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    list.gameObject().AddComponent<VerticalLayoutGroup>();
    auto* fitter = list.gameObject().AddComponent<GameEngineContentSizeFitter>();
    fitter->useParentMinHeight = c.useParent;
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The single row makes the list's preferred height equal to the content value of the case.
    Child(w, list, "Row", 300, c.content);
    w.Frame(3);
    EXPECT_NEAR(list.rect().height, c.expected, 0.01f);
  }
}

// The same floor on the horizontal axis, with a parent that changes while the list is in use. The
// result is the larger of the parent's width and the content's minimum: 300, then 450, then 120
// once the parent is down to 80.
TEST(ContentSizeFitterTest, TheFloorFollowsTheParentsSize) {
  ScrollUiWorld w;
  RectTransform& parent = w.AddAt("Parent", nullptr, {10, 10}, {300, 500});
  RectTransform& list =
      w.Add("List", &parent.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
  list.gameObject().AddComponent<VerticalLayoutGroup>();
  auto* fitter = list.gameObject().AddComponent<GameEngineContentSizeFitter>();
  fitter->useParentMinWidth = true;
  // MinSize makes the fitter read the row's minWidthValue of 120; the row's preferred width is 0
  // and adds nothing.
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
  RectTransform& row = Child(w, list, "Row", 0, 50);
  row.GetComponent<LayoutElement>()->minWidthValue = 120;
  w.Frame(3);
  EXPECT_NEAR(list.rect().width, 300, 0.01f);
  // Nothing inside the list changes here, so the fitter has to react to the parent's size alone.
  parent.SetSizeDelta({450, 500});
  w.Frame(3);
  EXPECT_NEAR(list.rect().width, 450, 0.01f);
  parent.SetSizeDelta({80, 500});
  w.Frame(3);
  EXPECT_NEAR(list.rect().width, 120, 0.01f) << "the content's own minimum";
}

// ---- same size -----------------------------------------------------------------------------

TEST(LayoutElementSameSizeTest, CopiesItsSizeIntoTheLayoutElement) {
  struct Case {
    const char* name;
    bool horizontal, vertical, enlargeOnly;
    // Preferred height given to the reference element. It has an effect in the cases with
    // enlargeOnly, where the reference is connected.
    float referenceHeight;
    float width, height;  // expected min = preferred; -1 untouched
  } cases[] = {{"both axes with padding", true, true, false, 0, 130, 50},
               {"height only", false, true, false, 0, -1, 50},
               {"at least the reference's height", false, true, true, 80, -1, 80},
               {"the reference is lower: own height", false, true, true, 20, -1, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollUiWorld w;
    RectTransform& row = w.AddAt("Row", nullptr, {0, 0}, {400, 60});
    auto* rowElement = row.gameObject().AddComponent<LayoutElement>();
    // The label's size of 120 by 40 is the one that gets copied, but it is written to the
    // LayoutElement of its parent row.
    RectTransform& label = w.AddAt("Label", &row.transform(), {0, 0}, {120, 40});
    RectTransform& reference = w.AddAt("Reference", &row.transform(), {200, 0}, {20, 20});
    // The reference's rectangle is 20 high in each case. The expected 80 in the third case
    // therefore shows that its preferred height is what counts.
    reference.gameObject().AddComponent<LayoutElement>()->preferredHeightValue = c.referenceHeight;
    auto* same = label.gameObject().AddComponent<GameEngineLayoutElementSameSize>();
    same->layoutElement = rowElement;
    same->fitHorizontal = c.horizontal;
    same->fitVertical = c.vertical;
    // Padding is added once per axis and not on both sides: 120 + 10 = 130 and 40 + 10 = 50.
    same->horizontalPadding = 10;
    same->verticalPadding = 10;
    if (c.enlargeOnly) {
      same->referenceTransform = &reference;
      // The result becomes the larger of the label's padded height and the reference: 50 against
      // 80 gives 80, and 50 against 20 stays 50.
      same->enlargeOnly = true;
    }
    // Called directly, so the values have to be in place before any frame has run. An axis that is
    // not fitted keeps the -1 of an unset LayoutElement.
    same->Apply();
    EXPECT_FLOAT_EQ(rowElement->minWidth(), c.width);
    EXPECT_FLOAT_EQ(rowElement->preferredWidth(), c.width);
    EXPECT_FLOAT_EQ(rowElement->minHeight(), c.height);
    EXPECT_FLOAT_EQ(rowElement->preferredHeight(), c.height);
    // A change of the label's size is copied on the next canvas update.
    w.Frame();
    label.SetSizeDelta({120, 70});
    w.Frame(2);
    if (c.vertical) {
      // The new height gives 70 + 10 = 80 in the three vertical cases; it equals the reference of
      // 80 and exceeds the one of 20, so a single expected value serves them all.
      EXPECT_FLOAT_EQ(rowElement->minHeight(), 80.0f);
    }
  }
}

// ---- safe area -----------------------------------------------------------------------------

class SafeAreaTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a notch left behind would change the safe
  // area in later tests.
  void TearDown() override { unsetenv(GameEngineSafeArea::kEnvironmentVariable); }
  // Simulates a notch through the environment. The last argument of setenv allows overwriting, so
  // a test can change the notch halfway through.
  static void Notch(const char* spec) { setenv(GameEngineSafeArea::kEnvironmentVariable, spec, 1); }
};

struct Shape {
  const char* name;
  int width, height;
};
// Three aspect ratios that all map to the same reference space of 1136 by 640. The units are not
// square on each: at 1024 by 768 one unit is about 0.9 pixels across and 1.2 pixels high.
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 2520, 1080}};

// Sides that are not named become 0. A text is refused as a whole when a side appears twice or is
// unknown, when a value is negative, too large, missing or not a number, or when other characters
// follow it.
TEST_F(SafeAreaTest, InsetsParseOrAreRefused) {
  struct Case {
    const char* text;
    bool ok;
    SafeAreaInsets insets;
  } cases[] = {{"left=44,right=44,top=0,bottom=21", true, {44, 44, 0, 21}},
               {"bottom=21", true, {0, 0, 0, 21}},
               {"left=12.5", true, {12.5f, 0, 0, 0}},
               {"", false, {}},
               {"left=44,left=10", false, {}},
               {"left=-4", false, {}},
               {"left=600", false, {}},
               {"top=321", false, {}},
               {"middle=4", false, {}},
               {"left=4x", false, {}},
               {"left=", false, {}},
               {"left=nan", false, {}},
               {"left=44;right=44", false, {}}};
  for (const Case& c : cases) {
    // Starts with four different non-zero values, so a refused text that had already written one
    // side would be noticed, and an accepted one has to overwrite the sides it leaves out.
    SafeAreaInsets got{1, 2, 3, 4};
    EXPECT_EQ(GameEngineSafeArea::ParseInsets(c.text, got), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got, c.insets) << c.text;
    } else {
      EXPECT_EQ(got, (SafeAreaInsets{1, 2, 3, 4})) << c.text << " left the output alone";
    }
  }
}

TEST_F(SafeAreaTest, TheSafeAreaIsMeasuredInTheReferenceSpace) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    ScrollUiWorld w(s.width, s.height, 1280);
    EXPECT_EQ(GameEngineSafeArea::GetSafeArea(), (Rect{0, 0, 1136, 640})) << "the whole screen";
    Notch("left=44,right=44,top=0,bottom=21");
    // The origin is at the bottom left, so the bottom inset becomes y. The size is 1136 - 44 - 44
    // = 1048 by 640 - 21 = 619, the same for each shape because insets are given in reference
    // units.
    EXPECT_EQ(GameEngineSafeArea::GetSafeArea(), (Rect{44, 21, 1048, 619}));
    // Removed so that the area reported by the screen is what gets measured next.
    unsetenv(GameEngineSafeArea::kEnvironmentVariable);
    // What the screen itself reports (pixels) is scaled into the same space.
    Screen::SetSafeArea({static_cast<float>(s.width) * 0.05f, 0, static_cast<float>(s.width) * 0.9f,
                         static_cast<float>(s.height)});
    // The margin of 5% and the width of 90% carry over to the reference width: 0.05 * 1136 = 56.8
    // and 0.9 * 1136 = 1022.4.
    const Rect r = GameEngineSafeArea::GetSafeArea();
    EXPECT_NEAR(r.x, 56.8f, 0.01f);
    EXPECT_NEAR(r.width, 1022.4f, 0.01f);
  }
  LogCapture log;
  Notch("left=lots");
  EXPECT_EQ(GameEngineSafeArea::GetSafeArea(), (Rect{0, 0, 1136, 640}));
  // Asked a second time with the same bad value, so that the count below can show that the message
  // is not repeated on each call.
  EXPECT_EQ(GameEngineSafeArea::GetSafeArea(), (Rect{0, 0, 1136, 640}));
  EXPECT_EQ(log.Count("GameEngineSafeArea: ignoring"), 1) << "a bad value is reported once";
}

// Puts a bar under each notch on each screen shape, then takes the notch away and expects the bar
// back where it started. The component has to follow changes both ways while it is running.
TEST_F(SafeAreaTest, InsetKeepsABarInsideTheNotch) {
  // A bar across the whole screen, and a button sticking 20 reference units out on the left.
  struct Case {
    const char* name;
    const char* notch;
    kickabout::GameEngineSafeAreaInset::InsetMode mode;
    float left, right;  // the element's edges afterwards, reference units
  } cases[] = {
      {"bar, notch on both sides", "left=44,right=44", GameEngineSafeAreaInset::InsetMode::Inset,
       44, 1092},
      {"bar, no notch", "", GameEngineSafeAreaInset::InsetMode::Inset, 0, 1136},
      {"bar, notch on the right only", "right=30", GameEngineSafeAreaInset::InsetMode::Inset, 0,
       1106},
  };
  for (const Shape& s : kShapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ", " + c.name);
      ScrollUiWorld w(s.width, s.height, 1280);
      if (*c.notch) Notch(c.notch);
      // Anchored to both screen edges, so its sides are moved through the offsets and it has no
      // fixed width to keep.
      RectTransform& bar = w.Add("Bar", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
      auto* inset = bar.gameObject().AddComponent<GameEngineSafeAreaInset>();
      inset->insetLeft = inset->insetRight = c.mode;
      w.Frame(2);
      // Measured in reference units, so one set of expected edges serves all shapes: 1136 - 44 =
      // 1092 and 1136 - 30 = 1106.
      const Rect r = GameEngineSafeArea::ElementRect(bar);
      EXPECT_NEAR(r.xMin(), c.left, 0.5f);
      EXPECT_NEAR(r.xMax(), c.right, 0.5f);
      // The notch goes away (the phone is turned): the bar returns to full width.
      unsetenv(GameEngineSafeArea::kEnvironmentVariable);
      w.Frame(2);
      const Rect back = GameEngineSafeArea::ElementRect(bar);
      EXPECT_NEAR(back.xMin(), 0, 0.5f);
      EXPECT_NEAR(back.xMax(), 1136, 0.5f);
      // The component remembers the offsets it started with. Returning to exactly these keeps
      // small errors from adding up over repeated changes of the notch.
      EXPECT_NEAR(bar.offsetMin().x, inset->initialOffsetMin().x, 0.01f);
      EXPECT_NEAR(bar.offsetMax().x, inset->initialOffsetMax().x, 0.01f);
    }
  }
}

// The inset has to be worked out from the original offsets and not from the current ones. A bar
// already moved in by 60 would satisfy a notch of 20, so a check of its present place alone would
// leave it at 60.
TEST_F(SafeAreaTest, ASmallerNotchMovesTheEdgeBackOnlyAsFarAsNeeded) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    ScrollUiWorld w(s.width, s.height, 1280);
    RectTransform& bar = w.Add("Bar", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
    bar.gameObject().AddComponent<GameEngineSafeAreaInset>();
    Notch("left=60,right=60");
    w.Frame(2);
    Notch("left=20,right=30");
    w.Frame();  // one frame: settled at once, not back at the screen edge
    Rect r = GameEngineSafeArea::ElementRect(bar);
    EXPECT_NEAR(r.xMin(), 20, 0.5f);
    EXPECT_NEAR(r.xMax(), 1106, 0.5f);
    // More frames with the same notch must not move the bar again, neither further in nor back
    // out.
    w.Frame(3);
    r = GameEngineSafeArea::ElementRect(bar);
    EXPECT_NEAR(r.xMin(), 20, 0.5f);
    EXPECT_NEAR(r.xMax(), 1106, 0.5f);
  }
}

// No notch is set, so the screen edge itself is the limit. The button spans -20 to 180: Move
// shifts it as a whole to 0 and keeps the width of 200, while Inset pulls in only the left edge
// and leaves 200 - 20 = 180.
TEST_F(SafeAreaTest, AnElementStickingOutIsMovedOrShrunkIn) {
  struct Case {
    GameEngineSafeAreaInset::InsetMode mode;
    float left, width;  // reference units afterwards
  } cases[] = {{GameEngineSafeAreaInset::InsetMode::Move, 0, 200},
               {GameEngineSafeAreaInset::InsetMode::Inset, 0, 180}};
  for (const Shape& s : kShapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) +
                   (c.mode == GameEngineSafeAreaInset::InsetMode::Move ? ", move" : ", inset"));
      ScrollUiWorld w(s.width, s.height, 1280);
      RectTransform& button =
          w.Add("Button", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 80});
      // 200 reference units wide, its left edge 20 units off the screen.
      const float toLocal = GameEngineSafeArea::ReferenceToLocal(button, 0);
      // Size and position are converted to the button's own units, so it sticks out by the same 20
      // reference units on each shape.
      button.SetSizeDelta({200 * toLocal, 80});
      button.SetAnchoredPosition({-20 * toLocal, 0});
      auto* inset = button.gameObject().AddComponent<GameEngineSafeAreaInset>();
      inset->insetLeft = c.mode;
      w.Frame(2);
      const Rect r = GameEngineSafeArea::ElementRect(button);
      EXPECT_NEAR(r.xMin(), c.left, 0.5f);
      EXPECT_NEAR(r.width, c.width, 0.5f);
    }
  }
}

// Four components share one world and one notch, and each is attached to an element of its own so
// that their effects do not mix.
TEST_F(SafeAreaTest, SizeAndLayoutElementGrowByTheMargin) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    ScrollUiWorld w(s.width, s.height, 1280);
    Notch("left=44,right=44,top=10,bottom=21");
    // Has a fixed width and stretches vertically, so the left margin of 44 goes into the x of its
    // size delta.
    RectTransform& side = w.Add("Side", nullptr, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, 0});
    auto* size = side.gameObject().AddComponent<GameEngineSafeAreaAdjustSize>();
    size->side = GameEngineSafeAreaAdjustSize::Direction::Left;
    // The same component on the other axis: full width with a fixed height, which grows by the
    // bottom margin of 21.
    RectTransform& footer = w.Add("Footer", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50});
    auto* grow = footer.gameObject().AddComponent<GameEngineSafeAreaAdjustSize>();
    grow->side = GameEngineSafeAreaAdjustSize::Direction::Bottom;
    RectTransform& cell = w.AddAt("Cell", nullptr, {0, 300}, {150, 50});
    // The enlarging component below changes this minimum width, so the margin reaches the cell
    // through the layout system and not through its rectangle.
    cell.gameObject().AddComponent<LayoutElement>()->minWidthValue = 150;
    auto* enlarge = cell.gameObject().AddComponent<GameEngineSafeAreaAdjustLayoutElement>();
    enlarge->insetLeft = GameEngineSafeAreaAdjustLayoutElement::InsetMode::Enlarge;
    RectTransform& nudged = w.AddAt("Nudged", nullptr, {30, 40}, {10, 10});
    // Adds a plain offset to the anchored position: 30 + 5 = 35 and 40 - 7 = 33.
    nudged.gameObject().AddComponent<GameEngineSafeAreaAdjustPos>()->posAdjust = {5, -7};
    w.Frame(2);
    // The margins are in reference units but the sizes are local, and the factor can differ
    // between the axes. It is therefore asked for separately, with 0 for x and 1 for y.
    const float xUnits = GameEngineSafeArea::ReferenceToLocal(side, 0);
    const float yUnits = GameEngineSafeArea::ReferenceToLocal(footer, 1);
    EXPECT_NEAR(side.sizeDelta().x, 100 + 44 * xUnits, 0.01f);
    EXPECT_NEAR(footer.sizeDelta().y, 50 + 21 * yUnits, 0.01f);
    EXPECT_NEAR(cell.GetComponent<LayoutElement>()->minWidth(), 150 + 44 * xUnits, 0.01f);
    EXPECT_EQ(nudged.anchoredPosition(), (Vector2{35, 33}));
    // Applied once, not again every frame.
    w.Frame(3);
    // A component that added its margin to the current size in each frame would have grown well
    // past one margin by now.
    EXPECT_NEAR(side.sizeDelta().x, 100 + 44 * xUnits, 0.01f);
    EXPECT_EQ(nudged.anchoredPosition(), (Vector2{35, 33}));
  }
}

}  // namespace
