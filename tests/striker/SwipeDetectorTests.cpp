// Swipes from finger movement: the distance threshold, the direction rule with its tie, and how
// a long drag is cut into swipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/striker/SwipeDetector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kickabout {
namespace {

using platform::Vector2;

// Scripts finger movement as small step lists and replays them on a SwipeDetector, collecting what
// OnSwipe reports. The table checks only the directions of whole gestures; the last test checks
// the positions inside each report. Together they pin a travel of more than 20 on one axis for a
// swipe, with the longer axis giving the direction and a tie going to the horizontal.
struct Step {
  char op;  // 'S' start, 'U' update, 'E' end, 'R' reset
  Vector2 at;
};

// The trailing flags are filled by position, so a row that sets a later one must spell out those
// before it.
struct SwipeCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<SwipeDirection> expected;
  bool touchUpBetweenSwipes = true;
  bool onlyAfterRelease = false;
  bool report = true;
};

// The updates are evenly spaced and the last one lands on `to`, where the touch also ends. From
// (0,0) to (100,0) with 10 updates the finger is seen at x = 10, 20, up to 100.
std::vector<Step> Drag(Vector2 from, Vector2 to, int updates) {
  std::vector<Step> s{{'S', from}};
  for (int i = 1; i <= updates; ++i) s.push_back({'U', from + (to - from) * (static_cast<float>(i) / updates)});
  s.push_back({'E', to});
  return s;
}

TEST(StrikerSwipes, TheSwipeTable) {
  using D = SwipeDirection;
  // Without lifting, each report restarts the measurement: the ten-step drag passes 20 at x = 30,
  // then at 60 and 90, and the last 10 are too short, hence three swipes.
  const SwipeCase cases[] = {
      {"up", Drag({100, 100}, {100, 150}, 1), {D::Up}},
      {"down", Drag({100, 100}, {105, 40}, 1), {D::Down}},
      {"left", Drag({100, 100}, {60, 110}, 1), {D::Left}},
      {"right", Drag({100, 100}, {150, 80}, 1), {D::Right}},
      {"diagonal tie is horizontal", Drag({100, 100}, {130, 130}, 1), {D::Right}},
      {"diagonal tie backwards", Drag({100, 100}, {70, 70}, 1), {D::Left}},
      {"exactly the minimum on both axes", Drag({100, 100}, {120, 120}, 1), {}},
      {"just over the minimum", Drag({100, 100}, {100, 79.9f}, 1), {D::Down}},
      {"long drag, one swipe per touch", Drag({0, 0}, {100, 0}, 10), {D::Right}},
      {"long drag without lifting between swipes", Drag({0, 0}, {100, 0}, 10),
       {D::Right, D::Right, D::Right}, false},
      {"turning drag without lifting", {{'S', {0, 0}}, {'U', {30, 0}}, {'U', {30, 40}}, {'E', {30, 45}}},
       {D::Right, D::Up}, false},
      {"only after release", Drag({0, 0}, {0, 100}, 10), {D::Up}, true, true},
      {"released where it started", Drag({0, 0}, {0, 0}, 1), {}, true, true},
      {"detection off", Drag({0, 0}, {100, 0}, 4), {}, true, false, false},
      {"reset mid-drag", {{'S', {0, 0}}, {'U', {10, 0}}, {'R', {}}, {'U', {80, 0}}, {'E', {90, 0}}}, {}},
      {"update without a start", {{'U', {80, 0}}, {'E', {90, 0}}}, {}},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime and detector per row keep a touch or flag from leaking into the next.
    platform::Runtime runtime;
    runtime.CreateEmptyScene("Swipes");
    auto& d = *runtime.CreateGameObject("Menu").AddComponent<SwipeDetector>();
    d.touchUpBetweenSwipes = c.touchUpBetweenSwipes;
    d.detectSwipeOnlyAfterRelease = c.onlyAfterRelease;
    d.reportSwipe = c.report;
    std::vector<SwipeDirection> got;
    d.OnSwipe.Add([&](const SwipeData& s) { got.push_back(s.Direction); });
    for (const Step& s : c.steps) {
      switch (s.op) {
        case 'S': d.StartTouch(s.at); break;
        case 'U': d.UpdateTouch(s.at); break;
        case 'E': d.EndTouch(s.at); break;
        default: d.ResetTouch(); break;
      }
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(d.inAction) << "every case ends with the finger lifted";
  }
}

// StartPosition is the newest finger position and EndPosition the point the stretch was measured
// from, the reverse of what the names suggest.
TEST(StrikerSwipes, ReportsTheLatestFingerPositionAndTheStretchStartAndMeasuresOnFromThere) {
  platform::Runtime runtime;
  runtime.CreateEmptyScene("Swipes");
  auto& d = *runtime.CreateGameObject("Menu").AddComponent<SwipeDetector>();
  d.reportSwipe = true;
  d.touchUpBetweenSwipes = false;
  std::vector<SwipeData> got;
  d.OnSwipe.Add([&](const SwipeData& s) { got.push_back(s); });
  d.StartTouch({10, 10});
  d.UpdateTouch({40, 12});
  d.UpdateTouch({50, 14});  // 10 px on from the reported swipe: too short
  // From (40,12) this is 5 across and 38 up, so Up. Measured from (50,14) or (10,10) the direction
  // would be the same, which is why EndPosition is checked too.
  d.UpdateTouch({45, 50});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].StartPosition, (Vector2{40, 12}));
  EXPECT_EQ(got[0].EndPosition, (Vector2{10, 10}));
  EXPECT_EQ(got[1].Direction, SwipeDirection::Up);
  EXPECT_EQ(got[1].EndPosition, (Vector2{40, 12})) << "measured from the last reported swipe";
  EXPECT_EQ(d.fingerUpPosition, (Vector2{45, 50}));
  EXPECT_TRUE(d.inAction);
}

}  // namespace
}  // namespace kickabout
