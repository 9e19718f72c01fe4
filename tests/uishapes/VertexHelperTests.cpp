// Geometry of the drawn UI shapes: vertex positions, texture coordinates and triangle order.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/UiMesh.h"
#include "ui/shapes/GameEngineUIVertexHelper.h"

namespace kickabout {
namespace {

using platform::Color;
using platform::UiMesh;
using platform::Vector2;
using H = GameEngineUIVertexHelper;

// Wide enough for expected values written to four decimals, such as 7.0711 for 10 * sin 45°.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what, size_t i) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what << " " << i;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what << " " << i;
}

// Signed area of triangle t of the mesh (positive = counter-clockwise).
float SignedArea(const UiMesh& m, size_t t) {
  const Vector2 a = m.vertices[m.indices[t * 3]].position;
  const Vector2 b = m.vertices[m.indices[t * 3 + 1]].position;
  const Vector2 c = m.vertices[m.indices[t * 3 + 2]].position;
  // The order of the corners sets the sign: (0,0), (1,0), (0,1) gives +0.5, and swapping the last
  // two gives -0.5.
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Fan triangle k is (0, k + 2, k + 1), with the centre at index 0 and the rim after it. Strip
// triangle k uses vertices k to k + 2 and swaps the last two when k is odd, which keeps the
// winding the same along the band. A count of zero or less gives no indices; -2 is what 2 * points
// - 2 yields for a line without points.
TEST(UIVertexHelper, TriangleOrders) {
  struct Case {
    const char* what;
    std::vector<uint32_t> actual, expected;
  };
  const Case cases[] = {
      {"fan 3", H::TringleFan(3), {0, 2, 1, 0, 3, 2, 0, 4, 3}},
      {"fan 1", H::TringleFan(1), {0, 2, 1}},
      {"fan 0", H::TringleFan(0), {}},
      {"strip 4", H::TringleStrip(4), {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}},
      {"strip 1", H::TringleStrip(1), {0, 1, 2}},
      {"strip -2", H::TringleStrip(-2), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Channels are clamped to 0..1 and rounded to the nearest of 255 steps: 0.5 * 255 = 127.5 becomes
// 128, and 0.333 * 255 = 84.9 becomes 85.
TEST(UIVertexHelper, VertexColourIsEightBit) {
  const auto v = H::Vertex({3, 4}, {0.25f, 0.75f}, Color(0.5f, 1.2f, -0.1f, 0.333f));
  EXPECT_EQ(v.position, Vector2(3, 4));
  EXPECT_EQ(v.uv, Vector2(0.25f, 0.75f));
  EXPECT_FLOAT_EQ(v.color.r, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(v.color.g, 1.0f);
  EXPECT_FLOAT_EQ(v.color.b, 0.0f);
  EXPECT_FLOAT_EQ(v.color.a, 85.0f / 255.0f);
}

// Every point yields two vertices: the point itself with v = 0, then the point moved by the width
// along its left normal with v = 1. The u coordinate alternates 1, 0, 1 from point to point. At
// the corner the normal is (-1, 1) / sqrt 2, so (10, 0) moves to about (9.293, 0.707).
TEST(UIVertexHelper, LinesLieOnTheLeftOfTheirPoints) {
  struct Case {
    const char* what;
    std::vector<Vector2> points;
    float width;
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
  };
  const Case cases[] = {
      {"to the right: band above",
       {{0, 0}, {10, 0}},
       2,
       {{0, 0}, {0, 2}, {10, 0}, {10, 2}},
       {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
      {"upwards: band to the left",
       {{5, 0}, {5, 8}},
       3,
       {{5, 0}, {2, 0}, {5, 8}, {2, 8}},
       {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
      // The middle point's normal comes from its neighbours (0,0)->(10,10): a 45-degree mitre.
      {"corner: middle follows both neighbours",
       {{0, 0}, {10, 0}, {10, 10}},
       1,
       {{0, 0},
        {0, 1},
        {10, 0},
        {10 - std::numbers::sqrt2_v<float> / 2, std::numbers::sqrt2_v<float> / 2},
        {10, 10},
        {9, 10}},
       {{1, 0}, {1, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiMesh m;
    H::DrawLine(m, c.points, c.width, Color::white());
    ASSERT_EQ(m.vertices.size(), c.positions.size());
    for (size_t i = 0; i < c.positions.size(); ++i) {
      ExpectNear(m.vertices[i].position, c.positions[i], "position", i);
      ExpectNear(m.vertices[i].uv, c.uvs[i], "uv", i);
    }
    // A strip of n triangles needs n + 2 vertices, so three points with six vertices make four
    // triangles.
    EXPECT_EQ(m.indices, H::TringleStrip(2 * static_cast<int>(c.points.size()) - 2));
    for (size_t t = 0; t < m.indices.size() / 3; ++t)
      EXPECT_GT(std::fabs(SignedArea(m, t)), 0.1f) << "triangle " << t << " is not degenerate";
  }
}

// One mesh goes through all the calls. The arc has to fill it first, because an empty result from
// the one-point line shows clearing only if there was something to clear.
TEST(UIVertexHelper, DegenerateLinesDrawNothingAndEveryDrawClearsFirst) {
  UiMesh m;
  H::DrawArc(m, {0, 0}, {5, 5}, 0, 1, 3, Color::white());
  ASSERT_FALSE(m.empty());
  const std::vector<Vector2> one = {{1, 1}};
  H::DrawLine(m, one, 3, Color::white());
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
  H::DrawArc(m, {0, 0}, {5, 5}, 0, 1, 0, Color::white());
  EXPECT_TRUE(m.empty()) << "no steps, no arc";
}

// An arc has steps + 1 rim points after its centre, hence steps + 2 vertices. Each axis uses its
// own radius: at 45° the ellipse gives 100 + 20 * 0.7071 = 114.1421 and 50 + 10 * 0.7071 =
// 57.0711. The texture coordinates ignore the radius and are 0.5 + 0.5 * cos and 0.5 + 0.5 * sin,
// so 0.85355 at that angle.
TEST(UIVertexHelper, ArcsFanOutFromTheirCentre) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    const char* what;
    Vector2 centre, radius;
    float from, to;
    int steps;
    std::vector<Vector2> positions;  // centre first, then the rim
    std::vector<Vector2> uvs;
  };
  const Case cases[] = {
      {"half circle in 4 steps",
       {0, 0},
       {10, 10},
       0,
       pi,
       4,
       {{0, 0}, {10, 0}, {7.0711f, 7.0711f}, {0, 10}, {-7.0711f, 7.0711f}, {-10, 0}},
       {{0.5f, 0.5f}, {1, 0.5f}, {0.85355f, 0.85355f}, {0.5f, 1}, {0.14645f, 0.85355f}, {0, 0.5f}}},
      {"ellipse quarter, offset",
       {100, 50},
       {20, 10},
       0,
       pi / 2,
       2,
       {{100, 50}, {120, 50}, {114.1421f, 57.0711f}, {100, 60}},
       {{0.5f, 0.5f}, {1, 0.5f}, {0.85355f, 0.85355f}, {0.5f, 1}}},
      {"clockwise sweep",
       {0, 0},
       {4, 4},
       pi / 2,
       0,
       1,
       {{0, 0}, {0, 4}, {4, 0}},
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiMesh m;
    H::DrawArc(m, c.centre, c.radius, c.from, c.to, c.steps, Color::white());
    ASSERT_EQ(m.vertices.size(), static_cast<size_t>(c.steps + 2));
    ASSERT_EQ(m.indices.size(), static_cast<size_t>(c.steps * 3));
    for (size_t i = 0; i < c.positions.size(); ++i) {
      ExpectNear(m.vertices[i].position, c.positions[i], "position", i);
      ExpectNear(m.vertices[i].uv, c.uvs[i], "uv", i);
    }
    // The index order does not depend on the sweep direction, so an arc whose end angle is below
    // its start comes out with the opposite winding.
    EXPECT_EQ(m.indices, H::TringleFan(c.steps));
  }
}

TEST(UIVertexHelper, BandsFollowTheRimInside) {
  const float pi = std::numbers::pi_v<float>;
  UiMesh m;
  // A quarter band 2 wide inside radius 10, in 2 steps: outer and inner vertex per angle.
  H::DrawCone(m, {0, 0}, {10, 10}, 2, 0, pi / 2, 2, Color::white());
  const std::vector<Vector2> positions = {{10, 0}, {8, 0}, {7.0711f, 7.0711f}, {5.6569f, 5.6569f},
                                          {0, 10}, {0, 8}};
  // The inner edge lies at radius 10 - 2 = 8, and its coordinates shrink in the same ratio: 0.5 +
  // 0.5 * 8 / 10 = 0.9.
  const std::vector<Vector2> uvs = {
      {1, 0.5f}, {0.9f, 0.5f}, {0.85355f, 0.85355f}, {0.78284f, 0.78284f}, {0.5f, 1}, {0.5f, 0.9f}};
  ASSERT_EQ(m.vertices.size(), positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    ExpectNear(m.vertices[i].position, positions[i], "position", i);
    ExpectNear(m.vertices[i].uv, uvs[i], "uv", i);
  }
  EXPECT_EQ(m.indices, H::TringleStrip(4));
  // The band's triangles cover its area exactly once: the sum of |areas| is the ring sector.
  float area = 0;
  for (size_t t = 0; t < m.indices.size() / 3; ++t) area += std::fabs(SignedArea(m, t));
  // Two straight-edged steps of 45° cover less than the true ring, so the expected area is built
  // from chord triangles of 0.5 * r * r * sin 45°: about 70.71 - 45.25 = 25.46, where the curved
  // sector would have 28.27.
  const float chordRing = 2 * (0.5f * 100 * std::sin(pi / 4)) - 2 * (0.5f * 64 * std::sin(pi / 4));
  EXPECT_NEAR(area, chordRing, 1e-3f);
}

}  // namespace
}  // namespace kickabout
