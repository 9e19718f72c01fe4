// The line between two UI elements: where it starts and ends, round edges, inactive ends.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "ui/shapes/GameEngineUILineConnection.h"
#include "ui/shapes/RegisterUiShapeTypes.h"

namespace kickabout {
namespace {

using platform::Vector2;

// Holds the UI world and one canvas-sized object for the line. With its pivot in the middle, a
// screen point becomes a local one by subtracting (400, 300).
class LineWorld : public ::testing::Test {
 protected:
  LineWorld() {
    RegisterUiShapeTypes();
    // The line's graphic covers the whole canvas (800 x 600), pivot in the middle.
    lineRect = &ui.Add("Line", ui.root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  }
  // The pivot is in the middle, so the given position is the element's centre. Whether it carries
  // an Image decides if the line stops at its edge or runs to the centre.
  platform::RectTransform& End(const char* name, Vector2 at, Vector2 size, bool image) {
    platform::RectTransform& rt = ui.Add(name, ui.root(), {0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
    if (image) rt.gameObject().AddComponent<platform::Image>();
    return rt;
  }
  // Each call adds its component to the same lineRect object, so a test that loops has to remove
  // the line before asking for the next one.
  template <class L>
  L& Line(platform::RectTransform& from, platform::RectTransform& to) {
    L* line = lineRect->gameObject().AddComponent<L>();
    line->from = &from;
    line->to = &to;
    line->Width = 4;
    return *line;
  }
  uitest::UiWorld ui;
  platform::RectTransform* lineRect = nullptr;
};

TEST_F(LineWorld, StopsAtTheEdgesOfRoundImages) {
  struct Case {
    const char* what;
    bool images;
    Vector2 fromSize, toSize;
    Vector2 start, end;  // in the line's local space: screen point - (400, 300)
  };
  // The centres are at -300 and -200 in local space. An image counts as a circle whose diameter is
  // its smaller side: 40 x 20 gives radius 10 and a start at -290, while 30 x 60 gives radius 15
  // and an end at -215.
  const Case cases[] = {
      {"two images of diameter 20, 100 apart",
       true,
       {20, 20},
       {20, 20},
       {-290, -200},
       {-210, -200}},
      {"the smaller side counts", true, {40, 20}, {30, 60}, {-290, -200}, {-215, -200}},
      {"plain rectangles: centre to centre", false, {20, 20}, {20, 20}, {-300, -200}, {-200, -200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = End("A", {100, 100}, c.fromSize, c.images);
    auto& b = End("B", {200, 100}, c.toSize, c.images);
    auto& line = Line<GameEngineUILineConnection>(a, b);
    ui.Frame();
    // Asked for before the positions are read, so that they are checked after the mesh has been
    // built.
    const platform::UiMesh& mesh = line.mesh();
    ASSERT_EQ(line.positions.size(), 2u);
    EXPECT_NEAR(line.positions[0].x, c.start.x, 1e-3f);
    EXPECT_NEAR(line.positions[0].y, c.start.y, 1e-3f);
    EXPECT_NEAR(line.positions[1].x, c.end.x, 1e-3f);
    EXPECT_NEAR(line.positions[1].y, c.end.y, 1e-3f);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The first two vertices are the two sides of the line at its start, as far apart as its Width
    // of 4.
    EXPECT_NEAR(mesh.vertices[1].position.y - mesh.vertices[0].position.y, 4, 1e-3f)
        << "width on the left";
    // Both ends and the line go before the next case, which adds a new line to the same object.
    platform::Destroy(&line);
    platform::Destroy(&a.gameObject());
    platform::Destroy(&b.gameObject());
    ui.Frame();
  }
}

TEST_F(LineWorld, FollowsMovingEndsAndScalesScreenPointsToTheCanvas) {
  // A canvas that scales with the screen: reference 1600 x 1200 on an 800 x 600 screen is half
  // size, so one screen pixel is two canvas units.
  auto* scaler = ui.canvas().gameObject().AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1600, 1200};
  ui.Frame();
  auto& a = End("A", {100, 100}, {20, 20}, false);
  auto& b = End("B", {200, 100}, {20, 20}, false);
  auto& line = Line<GameEngineUILineConnection>(a, b);
  ui.Frame();
  (void)line.mesh();
  EXPECT_EQ(line.ScreenScale(), Vector2(2, 2));
  const Vector2 bl = line.BottomLeft;
  // The canvas is 1600 x 1200 units with its origin in the middle, so its lower-left corner is at
  // minus half of that.
  EXPECT_EQ(bl, Vector2(-800, -600));
  const platform::Vector3 aw = a.transform().position();
  // The end's position 100 is in canvas units, which is pixel 50 on screen; 50 * 2 - 800 = -700 is
  // its place in the line's space.
  EXPECT_NEAR(line.positions[0].x, aw.x * 2 + bl.x, 1e-3f);
  EXPECT_NEAR(line.positions[0].y, aw.y * 2 + bl.y, 1e-3f);

  const platform::Vector3 before = b.transform().position();
  b.SetAnchoredPosition({300, 250});
  ui.Frame();
  (void)line.mesh();
  const platform::Vector3 after = b.transform().position();
  // Makes sure that the end has really moved, since otherwise a line left unchanged would pass the
  // checks below.
  ASSERT_NE(before.x, after.x);
  EXPECT_NEAR(line.positions[1].x, after.x * 2 + bl.x, 1e-3f) << "rebuilt every frame";
  EXPECT_NEAR(line.positions[1].y, after.y * 2 + bl.y, 1e-3f);
}

TEST_F(LineWorld, MissingOrInactiveEndsDrawNothing) {
  // The group covers the whole canvas, so a position under it means the same as one directly under
  // the root.
  auto& parent = ui.Add("Group", ui.root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& a = End("A", {100, 100}, {20, 20}, true);
  auto& b = ui.Add("B", &parent.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 100}, {20, 20});
  b.gameObject().AddComponent<platform::Image>();
  auto& plain = Line<GameEngineUILineConnection>(a, b);
  ui.Frame();
  EXPECT_FALSE(plain.mesh().empty());

  struct Case {
    const char* what;
    bool toSelf, toParent;
    bool plainDraws, circleDraws;
  };
  // The plain line needs its end to be active together with its parents. The circle variant looks
  // only at the end's own flag and still draws when just the parent is off.
  const Case cases[] = {
      {"both active", true, true, true, true},
      {"end inactive itself", false, true, false, false},
      {"end's parent inactive", true, false, false, true},
  };
  auto* circleObj = &ui.Add("Circle", ui.root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* circle = circleObj->gameObject().AddComponent<GameEngineUILineConnectionForCircle>();
  circle->from = &a;
  circle->to = &b;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both flags are set in each case, so no state carries over from the case before.
    b.gameObject().SetActive(c.toSelf);
    parent.gameObject().SetActive(c.toParent);
    ui.Frame();
    EXPECT_EQ(!plain.mesh().empty(), c.plainDraws);
    EXPECT_EQ(!circle->mesh().empty(), c.circleDraws);
  }

  // Both are switched on again so that the missing end is the one reason left for an empty mesh.
  b.gameObject().SetActive(true);
  parent.gameObject().SetActive(true);
  plain.to = nullptr;
  ui.Frame();
  EXPECT_TRUE(plain.mesh().empty()) << "no end, no line";
}

// The centres are 30 apart but the radii add up to 40. The start would be at 120 and the end at
// 110, past each other, so no line is drawn.
TEST_F(LineWorld, OverlappingRoundImagesLeaveNothingToConnect) {
  auto& a = End("A", {100, 100}, {40, 40}, true);
  auto& b = End("B", {130, 100}, {40, 40}, true);
  auto& line = Line<GameEngineUILineConnection>(a, b);
  ui.Frame();
  EXPECT_TRUE(line.mesh().empty());
}

}  // namespace
}  // namespace kickabout
