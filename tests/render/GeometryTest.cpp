// CPU-side geometry: mesh generators, the overlay draw list, line and trail ribbons, textures.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldBatch.h"

using namespace platform;

namespace {

// Sum of triangle areas projected on the xy plane, for faces whose normal is ±z.
float CapArea(const Mesh& m, float normalZ) {
  float area = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (m.normals[a].z != normalZ) continue;
    Vector3 ab = m.positions[b] - m.positions[a], ac = m.positions[c] - m.positions[a];
    Vector3 cr = Vector3::Cross(ab, ac);
    EXPECT_GT(cr.z * normalZ, 0) << "cap triangle faces inwards";
    area += std::fabs(cr.z) * 0.5f;
  }
  return area;
}

TEST(RenderMeshTest, ExtrudedOutlineHasBothCapsWithThePolygonArea) {
  // An L-shaped (concave) outline of area 3, in both windings and with a repeated closing point.
  std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<Vector2> reversed(l.rbegin(), l.rend());
  std::vector<Vector2> closed = l;
  closed.push_back(l.front());
  for (const auto& outline : {l, reversed, closed}) {
    Mesh m = Mesh::Extrude(outline, 4);
    ASSERT_FALSE(m.indices.empty());
    EXPECT_NEAR(CapArea(m, -1), 3.0f, 1e-4f);
    EXPECT_NEAR(CapArea(m, 1), 3.0f, 1e-4f);
    EXPECT_EQ(m.boundsMin(), Vector3(0, 0, -2));
    EXPECT_EQ(m.boundsMax(), Vector3(2, 2, 2));
    // Side walls point away from the polygon.
    for (size_t i = 0; i < m.positions.size(); ++i) {
      Vector3 n = m.normals[i];
      if (n.z != 0) continue;
      Vector3 out = m.positions[i] + n * 0.01f;
      bool inside = out.x > 0 && out.y > 0 && (out.x < 1 ? out.y < 2 : out.x < 2 && out.y < 1);
      EXPECT_FALSE(inside) << "wall normal points inwards at " << i;
    }
  }
}

TEST(RenderMeshTest, ExtrudedWithoutBackCapKeepsTheFrontCapAndEveryWall) {
  // The same L outline with and without its +z cap: only that cap's triangles go.
  std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const Mesh both = Mesh::Extrude(l, 4);
  const Mesh front = Mesh::Extrude(l, 4, /*backCap=*/false);
  ASSERT_FALSE(front.indices.empty());
  EXPECT_NEAR(CapArea(front, -1), 3.0f, 1e-4f);
  EXPECT_NEAR(CapArea(front, 1), 0.0f, 1e-6f);
  auto walls = [](const Mesh& m) {
    int n = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
      if (m.normals[m.indices[t]].z == 0) ++n;
    return n;
  };
  EXPECT_EQ(walls(front), walls(both));
  EXPECT_EQ(walls(front), 12);  // two triangles for each of the six edges
  // Every index still names a vertex of the smaller mesh.
  for (uint32_t i : front.indices) EXPECT_LT(i, front.positions.size());
  // The bounds still reach the back: the walls run the full depth.
  EXPECT_EQ(front.boundsMax(), Vector3(2, 2, 2));
}

TEST(RenderMeshTest, DegenerateOutlinesGiveEmptyMeshes) {
  std::vector<Vector2> two = {{0, 0}, {1, 0}};
  std::vector<Vector2> line = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_TRUE(Mesh::Extrude(two, 1).indices.empty());
  EXPECT_TRUE(Mesh::Extrude(line, 1).indices.empty());
}

TEST(RenderMeshTest, PrimitivesHaveTheirUsualSizesAndUnitNormals) {
  struct Case {
    Mesh mesh;
    Vector3 half;
  };
  const Case cases[] = {{Mesh::Box(), {0.5f, 0.5f, 0.5f}},
                        {Mesh::Sphere(), {0.5f, 0.5f, 0.5f}},
                        {Mesh::Cylinder(), {0.5f, 1, 0.5f}},
                        {Mesh::Capsule(), {0.5f, 1, 0.5f}},
                        {Mesh::Quad(), {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    EXPECT_NEAR(c.mesh.boundsMax().x, c.half.x, 1e-4f);
    EXPECT_NEAR(c.mesh.boundsMax().y, c.half.y, 1e-4f);
    EXPECT_NEAR(c.mesh.boundsMax().z, c.half.z, 1e-4f);
    EXPECT_NEAR(c.mesh.boundsMin().y, -c.half.y, 1e-4f);
    ASSERT_EQ(c.mesh.normals.size(), c.mesh.positions.size());
    for (const Vector3& n : c.mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    for (uint32_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.positions.size());
  }
}

TEST(RenderOverlayDrawListTest, BatchesByTextureAndClipAndNestsClips) {
  auto tex = Texture::FromPixels(1, 1, std::vector<uint8_t>{1, 2, 3, 4}.data());
  OverlayDrawList list;
  list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::red(), nullptr);
  list.AddQuad({10, 0, 10, 10}, {0, 0, 1, 1}, Color::green(), nullptr);
  list.AddQuad({20, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), tex);
  list.PushClip({0, 0, 100, 50});
  list.PushClip({50, 10, 100, 100});
  list.AddQuad({60, 20, 5, 5}, {0, 0, 1, 1}, Color::white(), tex);
  list.PopClip();
  list.PopClip();
  list.AddQuad({0, 0, 1, 1}, {0, 0, 1, 1}, Color::white(), tex);

  const auto& cmds = list.commands();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].indexCount, 12u);  // the two plain quads share one draw
  EXPECT_EQ(cmds[1].texture, tex);
  EXPECT_FALSE(cmds[1].clipped);
  EXPECT_TRUE(cmds[2].clipped);
  EXPECT_EQ(cmds[2].clip, Rect::MinMax(50, 10, 100, 50));  // intersection of both clips
  EXPECT_FALSE(cmds[3].clipped);
  EXPECT_EQ(list.vertices().size(), 20u);
  EXPECT_EQ(list.indices().size(), 30u);
  EXPECT_EQ(list.vertices()[4].color, Color::green());
  // Indices are absolute into vertices().
  EXPECT_EQ(list.indices()[cmds[1].indexOffset], 8u);

  LogCapture log;
  const OverlayVertex v[2] = {};
  const uint32_t bad[3] = {0, 1, 2};
  list.AddTriangles(v, bad, nullptr);
  EXPECT_EQ(list.indices().size(), 30u);
  EXPECT_TRUE(log.Contains("out of range", LogLevel::Warning));
  list.PopClip();
  EXPECT_TRUE(log.Contains("PopClip", LogLevel::Warning));
  list.Clear();
  EXPECT_TRUE(list.commands().empty());
}

TEST(RenderTextureTest, UpdateClipsToTheImageAndGrowsTheRevision) {
  std::vector<uint8_t> zero(4 * 4 * 4, 0);
  auto t = Texture::FromPixels(4, 4, zero.data());
  ASSERT_TRUE(t);
  uint64_t rev = t->revision();
  std::vector<uint8_t> ones(3 * 3 * 4, 255);
  t->Update(2, 2, 3, 3, ones.data());  // only the top-right 2x2 lies inside
  EXPECT_GT(t->revision(), rev);
  int set = 0;
  for (size_t i = 0; i < t->pixels().size(); i += 4) set += t->pixels()[i] == 255;
  EXPECT_EQ(set, 4);
  EXPECT_EQ(t->pixels()[(3 * 4 + 3) * 4], 255);
  EXPECT_EQ(t->pixels()[(1 * 4 + 1) * 4], 0);
  t->Resize(8, 8);
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(t->pixels()[(3 * 8 + 3) * 4], 255);  // old pixels stay at the bottom-left

  LogCapture log;
  EXPECT_EQ(Texture::FromPixels(0, 4, zero.data()), nullptr);
  EXPECT_EQ(Texture::Load("assets/no-such-image.png"), nullptr);
  EXPECT_EQ(log.Count("Texture:", LogLevel::Error), 2);
}

class RenderRibbonTest : public rendertest::RenderFixture {};

TEST_F(RenderRibbonTest, LineColourAndWidthRunFromStartToEndAlongItsLength) {
  StartNull();
  Camera& cam = AddCamera();
  auto& go = runtime_->CreateGameObject("Line");
  auto* line = go.AddComponent<LineRenderer>();
  // Uneven spacing: colour follows distance, not point index.
  line->positions = {{-2, 0, 0}, {-1, 0, 0}, {2, 0, 0}};
  line->startColor = Color::red();
  line->endColor = Color::blue();
  line->startWidth = 0.2f;
  line->endWidth = 1.0f;
  WorldBatch batch;
  line->AppendGeometry(cam, batch);
  ASSERT_EQ(batch.items().size(), 1u);
  ASSERT_EQ(batch.vertices().size(), 6u);
  const auto& v = batch.vertices();
  EXPECT_EQ(v[0].color, Color::red());
  EXPECT_EQ(v[5].color, Color::blue());
  EXPECT_NEAR(v[2].color.r, 0.75f, 1e-4f);  // a quarter of the way along
  EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 0.2f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(v[4].position, v[5].position), 1.0f, 1e-4f);
  // The ribbon faces the camera: its width lies across the view, not along it.
  EXPECT_NEAR((v[1].position - v[0].position).z, 0.0f, 1e-4f);
}

TEST_F(RenderRibbonTest, TrailDropsPointsWhileMovingAndForgetsThemAfterItsTime) {
  StartNull();
  auto& go = runtime_->CreateGameObject("Trail");
  auto* trail = go.AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    go.transform().SetPosition({i * 0.2f, 0, 0});
    trail->Step(i * 0.125f);
  }
  // At t = 1.125 the points dropped before 0.625 are older than 0.5 s: five remain.
  ASSERT_EQ(trail->points().size(), 5u);
  EXPECT_NEAR(trail->points().front().position.x, 1.0f, 1e-4f);
  trail->Step(1.2f);  // not moved: no new point, one more expired
  EXPECT_EQ(trail->points().size(), 4u);
  trail->emitting = false;
  trail->Step(2.0f);
  EXPECT_TRUE(trail->points().empty());
}

}  // namespace

namespace {

TEST(RenderFontTest, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(Font::DecodeUtf8("A\xC3\x84\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xC4, 0x20AC}));
  EXPECT_EQ(Font::DecodeUtf8("\xFF"
                             "b"),
            (std::vector<uint32_t>{0xFFFD, 'b'}));
  EXPECT_EQ(Font::DecodeUtf8("\xE2\x82"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // cut short
}

class RenderTextTest : public rendertest::RenderFixture {};

TEST_F(RenderTextTest, WorldTextSitsOnItsAnchorAndScalesWithCharacterSize) {
  if (!Font::Default(64)) GTEST_SKIP() << "no system font";
  StartNull();
  Camera& cam = AddCamera();
  auto& go = runtime_->CreateGameObject("Sign");
  go.transform().SetPosition({3, 1, 0});
  auto* text = go.AddComponent<TextMesh>();
  text->text = "Par 3\nHole 1";
  text->characterSize = 0.5f;
  auto bounds = [&](Vector3& lo, Vector3& hi) {
    WorldBatch batch;
    text->AppendGeometry(cam, batch);
    ASSERT_FALSE(batch.vertices().empty());
    lo = hi = batch.vertices()[0].position;
    for (const auto& v : batch.vertices()) {
      lo = Vector3::Min(lo, v.position);
      hi = Vector3::Max(hi, v.position);
    }
  };
  Vector3 lo, hi;
  bounds(lo, hi);
  // Centred on the object; two lines of 0.5 make at most a unit of height.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 3.0f, 0.05f);
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 1.0f, 0.1f);
  EXPECT_LE(hi.y - lo.y, 1.0f);
  EXPECT_GT(hi.y - lo.y, 0.6f);
  float width = hi.x - lo.x;

  text->anchor = TextAnchor::LowerLeft;
  text->characterSize = 1.0f;
  bounds(lo, hi);
  EXPECT_NEAR(lo.x, 3.0f, 0.1f);
  EXPECT_GE(lo.y, 1.0f - 0.01f);
  EXPECT_NEAR(hi.x - lo.x, width * 2, 0.02f);
}

}  // namespace
