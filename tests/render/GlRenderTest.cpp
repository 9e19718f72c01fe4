// Real GL drawing into the offscreen framebuffer, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "RenderFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

// Draws small scenes into an offscreen frame and compares what is read back with colours worked
// out by hand. A test builds its scene with AddCamera, AddBox and AddSprite, lets
// runtime_->RunFrame draw it, then reads through rs_, at fixed pixels or at a world point by way
// of PixelAt. A change to the scene shows in the pixels after the next RunFrame, so the two must
// come in that order. The last two tests compare whole frames with each other instead. The camera
// sits at z -10, so a unit box at the origin has its front face at z -0.5, 9.5 units away.
class RenderGlTest : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The base SetUp has to come first, because StartGl uses the runtime_ it creates. GTEST_SKIP
    // returns from here with rs_ still null, and the test body is then not run.
    if (!StartGl(renderScale_)) GTEST_SKIP() << "no GL context on this machine";
    rs_ = RenderSystem::Get();
  }
  // Boxes are unlit unless asked otherwise, so the pixel read back can be compared directly with
  // the material colour.
  MeshRenderer& AddBox(Vector3 pos, Color color, bool lit = false) {
    auto& go = runtime_->CreateGameObject("Box");
    go.transform().SetPosition(pos);
    auto* mr = go.AddComponent<MeshRenderer>();
    mr->mesh = MeshKind::Box;
    mr->material.color = color;
    mr->material.lit = lit;
    return *mr;
  }
  SpriteRenderer& AddSprite(Vector3 pos, Color color, int order) {
    auto& go = runtime_->CreateGameObject("Sprite");
    go.transform().SetPosition(pos);
    auto* s = go.AddComponent<SpriteRenderer>();
    s->color = color;
    s->sortingOrder = order;
    s->size = {2, 2};
    return *s;
  }
  // Projects with the camera as it is now and truncates to whole pixels. It reads whatever was
  // drawn there, so a point hidden behind something gives the colour of the thing in front.
  Color PixelAt(Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return rs_->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The default tolerance is about 5 steps of 255, room for rounding to bytes. Alpha is not
  // compared.
  static void ExpectColor(const Color& got, const Color& want, float eps = 0.02f) {
    EXPECT_NEAR(got.r, want.r, eps);
    EXPECT_NEAR(got.g, want.g, eps);
    EXPECT_NEAR(got.b, want.b, eps);
  }

  // Read once, in SetUp, so a derived fixture must set it before calling this class's SetUp.
  float renderScale_ = 1.0f;
  RenderSystem* rs_ = nullptr;
};

TEST_F(RenderGlTest, RedBoxShowsAtTheCentreAndTheBackgroundElsewhere) {
  Camera& cam = AddCamera({0, 0, 1, 1});
  AddBox({0, 0, 0}, Color::red());
  runtime_->RunFrame();
  EXPECT_EQ(rs_->frameWidth(), kWidth);
  ExpectColor(rs_->ReadPixel(kWidth / 2, kHeight / 2), Color::red());
  ExpectColor(rs_->ReadPixel(2, 2), Color::blue());
  ExpectColor(rs_->ReadPixel(kWidth - 3, kHeight - 3), Color::blue());
  // The box's silhouette lands where the camera's projection says.
  ExpectColor(PixelAt(cam, {0.45f, 0.45f, -0.5f}), Color::red());
  // The box ends at x 0.5: 0.45 above is just inside the edge and 0.6 just outside, so a
  // projection that is slightly off fails one of the two.
  ExpectColor(PixelAt(cam, {0.6f, 0.0f, -0.5f}), Color::blue());
}

TEST_F(RenderGlTest, LightingDarkensFacesTurnedAwayAndFogTintsFarThings) {
  Camera& cam = AddCamera({0, 0, 0, 1});
  auto& lightGo = runtime_->CreateGameObject("Sun");
  auto* light = lightGo.AddComponent<Light>();
  lightGo.transform().SetEulerAngles({0, 0, 0});  // shines along +z: straight at the front face
  light->color = Color::white();
  AddBox({-1, 0, 0}, Color::white(), true);
  runtime_->RunFrame();
  Color lit = PixelAt(cam, {-1, 0, -0.5f});
  lightGo.transform().SetEulerAngles({0, 180, 0});  // from behind: ambient only
  runtime_->RunFrame();
  Color dark = PixelAt(cam, {-1, 0, -0.5f});
  EXPECT_GT(lit.r, 0.95f);
  ExpectColor(dark, RenderSettings::ambientLight(), 0.03f);

  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::green());
  RenderSettings::SetFogDistances(1, 5);  // the box at 9.5 is deep in the fog
  runtime_->RunFrame();
  // The light still comes from behind, but past the fog's end distance the fog colour replaces the
  // shaded colour completely.
  ExpectColor(PixelAt(cam, {-1, 0, -0.5f}), Color::green());
}

// The sample point lies under both sprites. The near one spans x -0.5 to 1.5, and the ray through
// x 0.2 at z 0 reaches x 0.24 at z 2, inside the far one's -1 to 1. The colour read therefore
// tells which was drawn last.
TEST_F(RenderGlTest, SpritesDrawInSortingOrderWhateverTheirDistance) {
  Camera& cam = AddCamera();
  struct Case {
    int nearOrder, farOrder;
    Color want;
  };
  // A higher order wins even from further away (0 against 1 gives the far red). With equal orders
  // the nearer sprite is expected on top.
  const Case cases[] = {{0, 1, Color::red()}, {1, 0, Color::green()}, {2, 2, Color::green()}};
  for (const Case& c : cases) {
    SpriteRenderer& farSprite = AddSprite({0, 0, 2}, Color::red(), c.farOrder);
    SpriteRenderer& nearSprite = AddSprite({0.5f, 0, 0}, Color::green(), c.nearOrder);
    runtime_->RunFrame();
    ExpectColor(PixelAt(cam, {0.2f, 0, 0}), c.want);
    // Removed at once, so that the next case's frame holds just its own pair.
    runtime_->DestroyImmediate(&farSprite.gameObject());
    runtime_->DestroyImmediate(&nearSprite.gameObject());
  }
}

TEST_F(RenderGlTest, LineGradientRunsFromStartToEndColour) {
  Camera& cam = AddCamera({0, 0, 0, 1});
  auto& go = runtime_->CreateGameObject("Line");
  auto* line = go.AddComponent<LineRenderer>();
  line->positions = {{-4, 0, 0}, {4, 0, 0}};
  line->startWidth = line->endWidth = 0.6f;
  line->startColor = Color::red();
  line->endColor = Color::blue();
  runtime_->RunFrame();
  // Sampled 0.1 inside the ends: that is 0.1 / 8 = 0.0125 of the way along, so the colour is still
  // almost pure and fits the 0.05 tolerance.
  Color start = PixelAt(cam, {-3.9f, 0, 0}), mid = PixelAt(cam, {0, 0, 0}),
        end = PixelAt(cam, {3.9f, 0, 0});
  ExpectColor(start, Color::red(), 0.05f);
  ExpectColor(end, Color::blue(), 0.05f);
  ExpectColor(mid, {0.5f, 0, 0.5f}, 0.05f);
  ExpectColor(PixelAt(cam, {0, 1, 0}), Color::black());  // off the line
}

TEST_F(RenderGlTest, OverlaysDrawOnTopInSortOrderInsideTheirClip) {
  AddCamera();
  AddBox({0, 0, 0}, Color::red());
  // Clips are x, y, width and height in frame pixels, counted from the bottom left as in
  // ReadPixel.
  struct Square : OverlaySource {
    int order;
    Color color;
    Rect clip;
    Square(int o, Color c, Rect r) : order(o), color(c), clip(r) {}
    int overlaySortOrder() const override { return order; }
    // The quad is larger than the frame, so what shows is exactly the clip rectangle. The pop
    // pairs with the push, leaving the clip stack as it was found.
    void BuildOverlay(OverlayDrawList& list) override {
      list.PushClip(clip);
      list.AddQuad({0, 0, 1000, 1000}, {0, 0, 1, 1}, color, nullptr);
      list.PopClip();
    }
  };
  Square top(5, Color::white(), {40, 20, 20, 20});
  Square under(1, Color::green(), {30, 10, 20, 20});
  // Added in the reverse of their sort order: if drawing followed the order of adding, green would
  // cover white at (45, 25).
  rs_->AddOverlay(&top);
  rs_->AddOverlay(&under);
  runtime_->RunFrame();
  ExpectColor(rs_->ReadPixel(45, 25), Color::white());  // both cover it; the higher order wins
  ExpectColor(rs_->ReadPixel(32, 12), Color::green());
  ExpectColor(rs_->ReadPixel(kWidth / 2, kHeight / 2), Color::red());  // outside both clips
  ExpectColor(rs_->ReadPixel(65, 45), Color::blue());
  // The system was handed pointers to objects on this stack, so they are taken off before the test
  // returns. The next frame then shows the background again where both had been.
  rs_->RemoveOverlay(&top);
  rs_->RemoveOverlay(&under);
  runtime_->RunFrame();
  ExpectColor(rs_->ReadPixel(45, 25), Color::blue());
}

TEST_F(RenderGlTest, ScreenshotIsAPngOfTheFrame) {
  AddCamera();
  auto& go = runtime_->CreateGameObject("Sign");
  auto* text = go.AddComponent<TextMesh>();
  text->text = "Hole 1";
  runtime_->RunFrame();
  std::string path = ::testing::TempDir() + "render_shot.png";
  // A file left by an earlier run must not pass for this one's output.
  std::remove(path.c_str());
  ASSERT_TRUE(rs_->SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  // Unsigned bytes matter for the size below: 160 held in a signed char would be -96.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // The stream fails if fewer than 24 bytes could be read.
  ASSERT_TRUE(in);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // A PNG has an 8-byte signature, then the IHDR chunk's length and name, so width and height
  // start at bytes 16 and 20, high byte first. A width of 160 is stored as 0, 0, 0, 160.
  int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
  int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(rs_->SaveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(RenderGlTest, ScreenshotLoadsBackAsATextureTheRightWayUp) {
  // Bottom-left quarter red, the rest blue: a picture whose orientation shows.
  Camera& full = AddCamera(Color::blue());
  // Drawn before the corner camera; the other way round its full-frame clear would wipe out the
  // red quarter.
  full.depth = -1;
  Camera& corner = AddCamera(Color::red());
  corner.rect = {0, 0, 0.5f, 0.5f};
  runtime_->RunFrame();
  std::string dir = ::testing::TempDir();
  ASSERT_TRUE(rs_->SaveScreenshot(dir + "render_corner.png"));
  std::string oldRoot = Resources::contentRoot();
  Resources::SetContentRoot(dir);
  auto tex = Texture::Load("render_corner.png");
  // The root is shared by the whole process, so it is put back before the ASSERT below, which
  // leaves the test on failure.
  Resources::SetContentRoot(oldRoot);
  ASSERT_TRUE(tex);
  ASSERT_EQ(tex->width(), kWidth);
  // Pixels are four bytes each, row after row with the bottom row first: (5, 5) starts at byte (5
  // * 160 + 5) * 4 = 3220.
  auto at = [&](int x, int y) {
    const uint8_t* p = &tex->pixels()[(static_cast<size_t>(y) * kWidth + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  };
  ExpectColor(at(5, 5), Color::red());
  ExpectColor(at(kWidth - 5, kHeight - 5), Color::blue());
  // This is the check for height: in a picture loaded upside down, the top left would be red.
  ExpectColor(at(5, kHeight - 5), Color::blue());
}

TEST_F(RenderGlTest, SpriteTexturesMapLeftToLeftAndBottomToBottom) {
  Camera& cam = AddCamera();
  // 2x2 texels: bottom row red | green, top row white | black.
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  SpriteRenderer& s = AddSprite({0, 0, 0}, Color::white(), 0);
  s.SetTexture(Texture::FromPixels(2, 2, px, false));
  runtime_->RunFrame();
  // The sprite is 2 by 2 units, so its four texels have their centres at plus and minus 0.5.
  ExpectColor(PixelAt(cam, {-0.5f, -0.5f, 0}), Color::red());
  ExpectColor(PixelAt(cam, {0.5f, -0.5f, 0}), Color::green());
  ExpectColor(PixelAt(cam, {-0.5f, 0.5f, 0}), Color::white());
  ExpectColor(PixelAt(cam, {0.5f, 0.5f, 0}), Color::black());
  s.flipX = true;
  s.color = {1, 1, 1, 0.5f};  // half see-through over the blue background
  runtime_->RunFrame();
  // Flipped, the lower left shows the green texel; half of it over half of the blue gives (0, 0.5,
  // 0.5).
  ExpectColor(PixelAt(cam, {-0.5f, -0.5f, 0}), {0, 0.5f, 0.5f});
}

TEST_F(RenderGlTest, FollowsScreenSizeChanges) {
  AddCamera();
  AddBox({0, 0, 0}, Color::red());
  // The new size takes effect with the next frame. Its 2:1 shape differs from the fixture's 4:3,
  // and the box must still land in the middle.
  Screen::SetSize(200, 100);
  runtime_->RunFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(rs_->ReadPixels(px, w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  ExpectColor(rs_->ReadPixel(100, 50), Color::red());
}

TEST_F(RenderGlTest, SkyGradientRunsFromBottomToTopBehindEverythingAndTakesNoFog) {
  Camera& cam = AddCamera({0, 0, 0, 1});
  cam.skyGradient = true;
  cam.skyTop = {0.1f, 0.2f, 0.9f, 1};
  cam.skyBottom = {0.9f, 0.8f, 0.1f, 1};
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::green());
  RenderSettings::SetFogDistances(2.0f, 3.0f);  // anything fogged past 3 units would turn green
  AddBox({0, 0, -8.5f}, Color::red());          // 1 unit from the camera: clear of the fog
  runtime_->RunFrame();
  // Column 3 passes beside the box, so these three reads see bare sky. Had fog been applied to it,
  // they would be green.
  ExpectColor(rs_->ReadPixel(3, kHeight - 1), cam.skyTop, 0.03f);
  ExpectColor(rs_->ReadPixel(3, 0), cam.skyBottom, 0.03f);
  // Halfway up, each channel is the mean of its two ends, here 0.5 for all three.
  ExpectColor(rs_->ReadPixel(3, kHeight / 2), Color::Lerp(cam.skyBottom, cam.skyTop, 0.5f), 0.04f);
  ExpectColor(PixelAt(cam, {0, 0, -9}), Color::red());  // the scene draws over the sky
  // Only with a solid-colour clear: a depth-only camera keeps what lies below it.
  cam.clearFlags = CameraClearFlags::Depth;
  runtime_->RunFrame();
  // No other camera has drawn below this one, so the colour left is black.
  ExpectColor(rs_->ReadPixel(3, kHeight - 1), Color::black());
  RenderSettings::SetFog(false);
}

TEST_F(RenderGlTest, VertexColoursShadeAMesh) {
  Camera& cam = AddCamera({0, 0, 0, 1});
  MeshRenderer& box = AddBox({0, 0, 0}, Color::white());
  box.gameObject().transform().SetLocalScale({4, 4, 1});
  // A mesh of its own, so that the colours written into it belong to this box alone.
  auto shaded = std::make_shared<Mesh>(Mesh::Box());
  // The range is in the mesh's own coordinates, before the object's scale of 4.
  shaded->ShadeVertically(-0.5f, 0.5f, Color::black(), Color::white());
  box.SetCustomMesh(shaded);
  box.material.color = {1, 0.5f, 0.5f, 1};  // multiplied with the vertex colour
  runtime_->RunFrame();
  // World y 1.8 is 0.45 in the mesh, 95% of the way from black to white: red is about 0.95, and
  // green, halved by the material, about 0.475. At -1.8 just 5% is left.
  const Color top = PixelAt(cam, {0, 1.8f, -0.5f}), bottom = PixelAt(cam, {0, -1.8f, -0.5f});
  const Color mid = PixelAt(cam, {0, 0, -0.5f});
  EXPECT_GT(top.r, 0.9f);
  EXPECT_NEAR(top.g, 0.45f, 0.05f);
  EXPECT_LT(bottom.r, 0.1f);
  EXPECT_NEAR(mid.r, 0.5f, 0.05f);
}

TEST_F(RenderGlTest, BackdropSpriteCoversTheViewBehindTheSceneWithoutFog) {
  Camera& cam = AddCamera({0, 0, 1, 1});
  // 4x1 texels red, red, green, green: wider than the view, so both sides are cropped alike.
  const uint8_t px[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  SpriteRenderer& s =
      AddSprite({0, 0, -9}, Color::white(), 100);  // near the camera, on top by order
  // Overrides both the position and the order: at z -9 with order 100 the sprite would otherwise
  // hide the box.
  s.background = true;
  s.SetTexture(Texture::FromPixels(4, 1, px, false));
  AddBox({0, 0, 0}, Color::white());
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::black());
  // Fog is complete at 1 unit, the sprite's own distance, so a fogged backdrop would read black.
  RenderSettings::SetFogDistances(0.5f, 1.0f);
  runtime_->RunFrame();
  // The picture is 4:1 and the view 4:3, so filling the height leaves the middle third in sight:
  // the second red texel on the left, the first green one on the right.
  ExpectColor(rs_->ReadPixel(1, 1), Color::red());
  ExpectColor(rs_->ReadPixel(kWidth - 2, kHeight - 2), Color::green());
  // The box in front of it is drawn (fogged to black here), the backdrop stays unfogged.
  ExpectColor(PixelAt(cam, {0, 0, -0.5f}), Color::black());
  // A see-through sprite blends over the backdrop, not over the clear colour.
  RenderSettings::SetFog(false);
  SpriteRenderer& glass = AddSprite({-1.0f, -0.7f, -8}, {1, 1, 1, 0.5f}, 0);
  glass.size = {0.4f, 0.4f};
  runtime_->RunFrame();
  // Half white over the backdrop's red gives (1, 0.5, 0.5); over the blue clear colour it would be
  // (0.5, 0.5, 1).
  ExpectColor(PixelAt(cam, {-1.0f, -0.7f, -8}), {1, 0.5f, 0.5f}, 0.04f);
}

// The same fixture with the scene drawn at half size.
class RenderScaledGlTest : public RenderGlTest {
 protected:
  void SetUp() override {
    renderScale_ = 0.5f;
    RenderGlTest::SetUp();
  }
};

TEST_F(RenderScaledGlTest, HalfResolutionIsScaledUpToTheFullFrame) {
  AddCamera();
  AddBox({0, 0, 0}, Color::red());
  runtime_->RunFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // Both ways of reading work in the full 160 by 120 frame, though at scale 0.5 the scene is 80 by
  // 60.
  ASSERT_TRUE(rs_->ReadPixels(px, w, h));
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  ExpectColor(rs_->ReadPixel(kWidth / 2, kHeight / 2), Color::red());
  ExpectColor(rs_->ReadPixel(3, 3), Color::blue());
}

}  // namespace

TEST_F(RenderGlTest, SolidsWithoutTheirBackCapLookTheSameToACameraInFront) {
  // A bevelled, shaded block and a concave ridge, drawn closed and then without their +z cap,
  // from cameras in front of them above, below and to the side (so walls show): every pixel of
  // the frame must match. Dropping the wrong cap or a wall would show the clear colour through.
  Camera& cam = AddCamera({0, 0, 1, 1});
  // A light shining along +z: the front cap is lit, a cap facing away would show dark.
  auto& sun = runtime_->CreateGameObject("Sun");
  sun.transform().SetEulerAngles({20, 10, 0});
  sun.AddComponent<Light>();
  // Both outlines run counter-clockwise with x to the right and y up, and the last point joins the
  // first. The ridge repeats no point; its dip at (0, -0.5) makes it concave.
  const std::vector<Vector2> block = {{-2, -1},  {2, -1},    {2, 0.6f},
                                      {1.6f, 1}, {-1.6f, 1}, {-2, 0.6f}};
  const std::vector<Vector2> ridge = {{3, -3},       {3, -1},  {1.5f, 0.5f}, {0, -0.5f},
                                      {-1.5f, 1.5f}, {-3, -1}, {-3, -3}};
  struct Shape {
    // Points at the vectors above, which outlive the shapes.
    const std::vector<Vector2>* outline;
    Vector3 at;
    float depth;
  };
  const Shape shapes[] = {{&block, {0, 0.5f, 0}, 2.0f}, {&ridge, {0, -0.5f, 4}, 3.0f}};
  // Kept in the order of shapes, since draw pairs the two by index.
  std::vector<MeshRenderer*> renderers;
  for (const Shape& s : shapes) {
    MeshRenderer& mr = AddBox(s.at, Color::white(), true);
    renderers.push_back(&mr);
  }
  // Gives every renderer a newly built mesh, draws one frame and returns its bytes. Camera and
  // light stay as they are, so two calls in a row differ in the cap alone.
  auto draw = [&](bool backCap) {
    for (size_t i = 0; i < renderers.size(); ++i) {
      auto m = std::make_shared<Mesh>(Mesh::Extrude(*shapes[i].outline, shapes[i].depth, backCap));
      m->ShadeVertically(-1, 1, {0.3f, 0.2f, 0.1f, 1}, {0.9f, 0.8f, 0.5f, 1});
      renderers[i]->SetCustomMesh(m);
    }
    runtime_->RunFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns the
    // pixels.
    EXPECT_TRUE(rs_->ReadPixels(px, w, h));
    return px;
  };
  const Vector3 eyes[] = {{0, 0, -7}, {0, 3, -6}, {0, -3, -6}, {4, 1, -5}, {-4, -2, -5}};
  for (const Vector3& eye : eyes) {
    cam.transform().SetPosition(eye);
    cam.transform().LookAt({0, 0, 2});
    const std::vector<uint8_t> closed = draw(true), open = draw(false);
    ASSERT_EQ(closed.size(), open.size());
    size_t differing = 0, blue = 0;
    // Steps by whole RGBA pixels and leaves alpha out of the comparison.
    for (size_t i = 0; i + 3 < closed.size(); i += 4) {
      if (closed[i] != open[i] || closed[i + 1] != open[i + 1] || closed[i + 2] != open[i + 2])
        ++differing;
      if (closed[i] == 0 && closed[i + 1] == 0 && closed[i + 2] == 255) ++blue;
    }
    EXPECT_EQ(differing, 0u) << "eye at " << eye.x << "," << eye.y << "," << eye.z;
    // The shapes fill part of the view, not all of it, so a missing face would show.
    EXPECT_GT(blue, closed.size() / 4 / 10) << "eye at " << eye.x << "," << eye.y;
    // The frame has 19200 pixels, so between 1920 and 17280 of them must still show the clear
    // colour.
    EXPECT_LT(blue, closed.size() / 4 * 9 / 10) << "eye at " << eye.x << "," << eye.y;
  }
}

TEST_F(RenderGlTest, CullingTheBackFacesOfSolidsChangesNoPixel) {
  // Every solid primitive and a concave extrusion, lit, one of them mirrored by a negative
  // scale, drawn with culling and then with both sides: the frames must match from several
  // camera positions. A wrong winding or a missed mirror would cull the visible side instead.
  Camera& cam = AddCamera({0, 0, 1, 1});
  auto& sun = runtime_->CreateGameObject("Sun");
  sun.transform().SetEulerAngles({30, 20, 0});
  sun.AddComponent<Light>();
  const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  struct Solid {
    Mesh mesh;
    Vector3 at, scale;
  };
  std::vector<Solid> solids;
  solids.push_back({Mesh::Box(), {-3, 1.5f, 0}, {1.5f, 1, 1}});
  solids.push_back({Mesh::Sphere(), {0, 1.5f, 1}, {1.5f, 1.5f, 1.5f}});
  solids.push_back({Mesh::Cylinder(), {3, 1.5f, 0}, {1, 0.8f, 1}});
  // A negative scale on one axis reverses the winding of the triangles on screen, so the choice of
  // which side to cull has to be reversed with it.
  solids.push_back({Mesh::Capsule(), {-2, -1.5f, 0}, {-1, 1, 1}});  // mirrored
  solids.push_back({Mesh::Extrude(ell, 1.5f), {1, -2.5f, 0}, {1, 1, 1}});
  std::vector<MeshRenderer*> renderers;
  for (const Solid& s : solids) {
    // Solids must come with culling already on; the flag is overridden in draw.
    ASSERT_TRUE(s.mesh.cullBackFaces);
    MeshRenderer& mr = AddBox(s.at, {0.9f, 0.7f, 0.4f, 1}, true);
    mr.gameObject().transform().SetLocalScale(s.scale);
    // Tilted so that more than one side of each solid faces the camera.
    mr.gameObject().transform().SetEulerAngles({15, 25, 0});
    renderers.push_back(&mr);
  }
  auto draw = [&](bool cull) {
    for (size_t i = 0; i < renderers.size(); ++i) {
      // Copies the stored mesh, so solids keeps its own flag and both passes start from the same
      // geometry.
      auto m = std::make_shared<Mesh>(solids[i].mesh);
      m->cullBackFaces = cull;
      renderers[i]->SetCustomMesh(m);
    }
    runtime_->RunFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(rs_->ReadPixels(px, w, h));
    return px;
  };
  const Vector3 eyes[] = {{0, 0, -10}, {0, 6, -8}, {-7, -3, -6}};
  for (const Vector3& eye : eyes) {
    cam.transform().SetPosition(eye);
    cam.transform().LookAt({0, 0, 0});
    const std::vector<uint8_t> both = draw(false), culled = draw(true);
    ASSERT_EQ(both.size(), culled.size());
    size_t differing = 0;
    // Counts bytes, alpha included, so one wrong pixel can add up to four.
    for (size_t i = 0; i < both.size(); ++i) differing += both[i] != culled[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "eye at " << eye.x << "," << eye.y << "," << eye.z;
  }
}
