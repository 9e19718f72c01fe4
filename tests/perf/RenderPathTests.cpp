// The frame path: one clear, no copies at scale 1, overlays as one batch, offscreen pacing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/FrameTimings.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WorldBatch.h"
#include "render/RenderFixture.h"

using namespace platform;

namespace {

// Checks what a rendered frame costs and what it leaves on screen. The fixture tests start an
// offscreen renderer with timings on, run a few frames, then compare the counters of the last
// frame and single pixels with expected values, and they skip where no GL context exists. The
// remaining tests build their own draw list or runtime to check overlay culling, frame pacing and
// text layout.
void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 0.02f);
  EXPECT_NEAR(got.g, want.g, 0.02f);
  EXPECT_NEAR(got.b, want.b, 0.02f);
}

class RenderPathTest : public rendertest::RenderFixture {
 protected:
  // False means there is nothing to draw with, and callers then skip. The runtime comes from the
  // fixture, so cameras and overlays are added after this call.
  bool StartTimed(float scale = 1.0f) {
    RenderOptions o;
    o.mode = RenderOptions::Mode::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    o.renderScale = scale;
    o.frameTimings = true;
    return StartRendering(*runtime_, o) && RenderSystem::Get()->hasGL();
  }
};

// Full-screen passes and the pixels they leave, for the camera set-ups the game uses and the
// odd ones (part-screen first camera, depth-only first camera, no camera at all).
TEST_F(RenderPathTest, ClearsOnceAndCopiesOnlyToScale) {
  const Color bg{0, 0, 1, 1}, black{0, 0, 0, 1};
  struct Case {
    const char* name;
    float scale;
    bool camera;
    Rect rect;
    CameraClearFlags flags;
    // One pass is the clear. Drawing at half scale adds a second one, which brings the image up to
    // full size.
    int passes;
    Color left, right;  // pixels in the left and right halves
  } cases[] = {
      {"full camera", 1.0f, true, {0, 0, 1, 1}, CameraClearFlags::SolidColor, 1, bg, bg},
      {"scaled", 0.5f, true, {0, 0, 1, 1}, CameraClearFlags::SolidColor, 2, bg, bg},
      {"left half camera", 1.0f, true, {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, 1, bg, black},
      {"depth-only camera", 1.0f, true, {0, 0, 1, 1}, CameraClearFlags::Depth, 1, black, black},
      {"no camera", 1.0f, false, {0, 0, 1, 1}, CameraClearFlags::SolidColor, 1, black, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture by hand, so that the camera and render scale of the previous case are
    // gone.
    TearDown();
    SetUp();
    if (!StartTimed(c.scale)) GTEST_SKIP() << "no GL context";
    if (c.camera) {
      Camera& cam = AddCamera(bg);
      cam.rect = c.rect;
      cam.clearFlags = c.flags;
    }
    for (int i = 0; i < 3; ++i) runtime_->RunFrame();
    const FrameTimings* ft = RenderSystem::Get()->lastFrameTimings();
    ASSERT_NE(ft, nullptr);
    EXPECT_EQ(ft->fullScreenPasses, c.passes);
    // One probe in the middle of each half. For the left half camera the first shows its blue
    // background and the second the black that the frame's clear left.
    ExpectColor(RenderSystem::Get()->ReadPixel(kWidth / 4, kHeight / 2), c.left);
    ExpectColor(RenderSystem::Get()->ReadPixel(kWidth * 3 / 4, kHeight / 2), c.right);
  }
}

// Two overlay sources: drawn in sort order as one batch, and a clip the first leaves pushed
// does not cut into the second.
class QuadSource : public OverlaySource {
 public:
  QuadSource(int order, Rect px, Color c, bool leaveClip)
      : order_(order), px_(px), c_(c), leaveClip_(leaveClip) {}
  int overlaySortOrder() const override { return order_; }
  void BuildOverlay(OverlayDrawList& list) override {
    // Pushed and deliberately not popped, so the list has to drop the clip itself before the next
    // source draws.
    if (leaveClip_) list.PushClip({0, 0, 10, 10});
    list.AddQuad(px_, {0, 0, 1, 1}, c_, nullptr);
  }

 private:
  int order_;
  Rect px_;
  Color c_;
  bool leaveClip_;
};

TEST_F(RenderPathTest, OverlaySourcesShareOneBatchInOrder) {
  if (!StartTimed()) GTEST_SKIP() << "no GL context";
  AddCamera({0, 0, 1, 1});
  // Added in the order 2, 1, 3, so drawing by order of adding would put the green quad on top of
  // the red one.
  QuadSource top(2, {0, 0, 80, 120}, Color::red(), false);
  QuadSource under(1, {0, 0, 160, 120}, Color::green(), true);
  QuadSource invisible(3, {0, 0, 160, 120}, Color(1, 1, 1, 0), false);
  RenderSystem::Get()->AddOverlay(&top);
  RenderSystem::Get()->AddOverlay(&under);
  RenderSystem::Get()->AddOverlay(&invisible);
  runtime_->RunFrame();
  runtime_->RunFrame();
  // under: clipped to its own 10x10 corner; top: left half, above it; invisible: nothing.
  ExpectColor(RenderSystem::Get()->ReadPixel(5, 5), Color::red());
  // Outside the leftover 10x10 clip but inside the red quad: if the clip carried over, the blue
  // background would show here.
  ExpectColor(RenderSystem::Get()->ReadPixel(40, 60), Color::red());
  // Inside the green quad's rectangle but outside its clip, so the camera's background remains.
  ExpectColor(RenderSystem::Get()->ReadPixel(120, 60), {0, 0, 1, 1});
  const FrameTimings* ft = RenderSystem::Get()->lastFrameTimings();
  ASSERT_NE(ft, nullptr);
  EXPECT_EQ(ft->drawCalls, 2);  // one per source that shows something; the clip splits them
  // The renderer was given pointers to objects local to this test, so they are taken out before
  // they go out of scope.
  RenderSystem::Get()->RemoveOverlay(&top);
  RenderSystem::Get()->RemoveOverlay(&under);
  RenderSystem::Get()->RemoveOverlay(&invisible);
}

TEST(OverlayDrawListTest, LeavesOutTrianglesThatChangeNoPixel) {
  OverlayDrawList list;
  // With alpha 0 at all corners neither an index nor an empty command may remain.
  list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color(1, 1, 1, 0), nullptr);
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(list.indices().empty());
  // A gradient quad fading to nothing on one corner keeps both triangles (each has a visible
  // corner); a fully faded triangle beside a visible one goes.
  const OverlayVertex v[4] = {{{0, 0}, {0, 0}, Color(1, 1, 1, 0)},
                              {{10, 0}, {1, 0}, Color(1, 1, 1, 0)},
                              {{10, 10}, {1, 1}, Color(1, 1, 1, 1)},
                              {{0, 10}, {0, 1}, Color(1, 1, 1, 0)}};
  // Corner 2 is the visible one, and both triangles use it.
  const uint32_t both[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(v, both, nullptr);
  EXPECT_EQ(list.indices().size(), 6u);
  // Empties the list so that the counts below belong to the second call alone.
  list.Clear();
  // Triangle 0, 1, 3 has alpha 0 at all its corners and goes. Triangle 1, 2, 3 stays, so three
  // indices remain and the first of them is 1.
  const uint32_t withFaded[6] = {0, 1, 3, 1, 2, 3};
  list.AddTriangles(v, withFaded, nullptr);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].indexCount, 3u);
  EXPECT_EQ(list.indices()[0], 1u);
}

// Offscreen runs pace like a window unless a fixed frame time asks for a flat-out run.
TEST(RenderPacingTest, OffscreenPacesToTheTargetUnlessTheFrameTimeIsFixed) {
  struct Case {
    const char* name;
    RenderOptions::Mode mode;
    float fixedDt;
    int target;
    const char* env;
    // The expected frame rate, where 0 means that the run is not held back.
    int paced;
  } cases[] = {
      {"offscreen at the game's 60", RenderOptions::Mode::Offscreen, 0, 60, nullptr, 60},
      {"offscreen with KICKABOUT_FPS", RenderOptions::Mode::Offscreen, 0, 60, "30", 30},
      {"offscreen with a fixed dt", RenderOptions::Mode::Offscreen, 0.02f, 60, nullptr, 0},
      {"offscreen unpaced target", RenderOptions::Mode::Offscreen, 0, -1, nullptr, 0},
      {"headless", RenderOptions::Mode::Null, 0, 60, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set or removed for each case, so that neither the previous case nor the caller's environment
    // decides the result. In the second case the variable's 30 wins over the target of 60.
    if (c.env)
      setenv("KICKABOUT_FPS", c.env, 1);
    else
      unsetenv("KICKABOUT_FPS");
    RegisterRenderTypes();
    Runtime rt(RuntimeOptions{.fixedFrameTime = c.fixedDt});
    rt.CreateEmptyScene("Pacing");
    // Set before rendering starts, on this case's own runtime.
    Time::SetTargetFrameRate(c.target);
    RenderOptions o;
    o.mode = c.mode;
    o.width = 32;
    o.height = 32;
    (void)StartRendering(rt, o);
    RenderSystem* rs = RenderSystem::Get();
    ASSERT_NE(rs, nullptr);
    // The headless case needs no GL, so a missing context matters for the offscreen cases alone.
    if (c.mode == RenderOptions::Mode::Offscreen && !rs->hasGL()) GTEST_SKIP() << "no GL context";
    EXPECT_EQ(rs->pacedFrameRate(), c.paced);
  }
  unsetenv("KICKABOUT_FPS");
}

TEST_F(RenderPathTest, WritesATimingSummaryPerStage) {
  if (!StartTimed()) GTEST_SKIP() << "no GL context";
  AddCamera();
  for (int i = 0; i < 8; ++i) runtime_->RunFrame();
  std::string path = ::testing::TempDir() + "/frame-timings.txt";
  ASSERT_TRUE(RenderSystem::Get()->WriteTimingSummary(path));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The space after a stage name ends it, so a longer name with the same beginning does not match.
  // The last entry checks its value as well.
  for (const char* stage : {"cpu_cameras ", "cpu_overlay_build ", "cpu_pace_sleep ",
                            "gpu_clear_and_cameras ", "gpu_overlay ", "full_screen_passes 1"})
    EXPECT_NE(text.str().find(stage), std::string::npos) << stage;
  // A file that cannot be opened must be reported through the result.
  EXPECT_FALSE(RenderSystem::Get()->WriteTimingSummary("/nonexistent-folder/x.txt"));
}

// World text keeps its layout between frames and follows its object.
TEST(TextMeshTest, LaysOutOnceAndFollowsItsObject) {
  RegisterRenderTypes();
  Runtime rt(RuntimeOptions{.fixedFrameTime = 0.02f});
  rt.CreateEmptyScene("Sign");
  GameObject& camGo = rt.CreateGameObject("Camera");
  camGo.transform().SetPosition({0, 0, -10});
  Camera* cam = camGo.AddComponent<Camera>();
  GameObject& sign = rt.CreateGameObject("Sign");
  TextMesh* tm = sign.AddComponent<TextMesh>();
  tm->text = "Par 3\nHole 1";
  // Collects the geometry in a new batch at each call, so the vertex counts of two builds can be
  // compared directly.
  auto build = [&] {
    WorldBatch b;
    tm->AppendGeometry(*cam, b);
    return b.vertices();
  };
  std::vector<WorldVertex> first = build();
  ASSERT_FALSE(first.empty());
  std::vector<WorldVertex> again = build();
  ASSERT_EQ(again.size(), first.size());
  sign.transform().SetPosition({2, 1, 0});
  std::vector<WorldVertex> moved = build();
  ASSERT_EQ(moved.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Nothing changed between the first two builds, so the positions must match exactly. The moved
    // build is compared with a tolerance, since the shift goes through float sums.
    EXPECT_EQ(again[i].position, first[i].position);
    EXPECT_NEAR(moved[i].position.x - first[i].position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(moved[i].position.y - first[i].position.y, 1.0f, 1e-4f);
    // Moving the sign shifts its corners by (2, 1) but must not touch the glyphs' places in the
    // font texture.
    EXPECT_EQ(moved[i].uv, first[i].uv);
  }
  tm->text = "Par 3";
  // A kept layout must be dropped when the text changes. The shorter text needs fewer glyphs and
  // so fewer vertices.
  EXPECT_LT(build().size(), first.size());
}

}  // namespace
