// Palette recolouring: which texture coordinates move, and which texels get painted.
#include <memory>

#include "CharToolsFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "util/GameEngineAnimatedCharacterMeshUVColorizer.h"

namespace chartools_test {
namespace {

using kickabout::GameEngineAnimatedCharacterMeshUVColorizer;

class UVColorizerTest : public CharToolsFixture {
 protected:
  UVColorizerTest() {
    GameObject& go = Make("Kicker");
    renderer = go.AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    // One vertex per texture coordinate of interest; palette cells are 0.2 wide and high.
    mesh->uvs = {{0.1f, 0.9f},    // column 0 (Shirt), row 0
                 {0.3f, 0.85f},   // column 1 (Shorts), row 0
                 {0.35f, 0.99f},  // column 1, row 0
                 {0.3f, 0.7f},    // column 1 but row 1: not authored against row 0
                 {0.5f, 0.95f},   // column 2 (Socks), row 0
                 {0.4f, 0.81f}};  // on column 2's left edge: inside its cell
    mesh->positions.assign(mesh->uvs.size(), Vector3{});
    original = mesh;
    renderer->SetCustomMesh(mesh);
    colorizer = go.AddComponent<GameEngineAnimatedCharacterMeshUVColorizer>();
    colorizer->meshRenderer = renderer;
    colorizer->parts = {"Shirt", "Shorts", "Socks"};
  }
  MeshRenderer* renderer = nullptr;
  GameEngineAnimatedCharacterMeshUVColorizer* colorizer = nullptr;
  std::shared_ptr<const Mesh> original;
};

TEST_F(UVColorizerTest, OutOfRangeIndicesChangeNothing) {
  const int bad[][2] = {{1, 4 /* == colorsCount */}, {1, -1}, {-1, 0}, {3, 0}};
  for (const auto& b : bad) {
    colorizer->Colorize(b[0], b[1]);
    EXPECT_EQ(colorizer->newMesh, nullptr) << b[0] << "," << b[1];
    EXPECT_EQ(renderer->GetMesh(), original);
  }
  colorizer->Colorize("Gloves", 1);
  EXPECT_EQ(colorizer->newMesh, nullptr);
  EXPECT_EQ(colorizer->GetPartIndex("Socks"), 2);
  EXPECT_EQ(colorizer->GetPartIndex("Gloves"), -1);
}

TEST_F(UVColorizerTest, AValidColourShiftsExactlyThePartsCoordinates) {
  colorizer->Colorize("Shorts", 2);
  ASSERT_NE(colorizer->newMesh, nullptr);
  EXPECT_EQ(renderer->GetMesh(), colorizer->newMesh);
  const std::vector<Vector2>& before = original->uvs;
  const std::vector<Vector2>& after = colorizer->newMesh->uvs;
  ASSERT_EQ(after.size(), before.size());
  const float shift = 1.0f - 0.2f * 2;
  for (size_t i = 0; i < before.size(); ++i) {
    const bool moves = i == 1 || i == 2;
    EXPECT_NEAR(after[i].x, before[i].x, 1e-6f) << i;
    EXPECT_NEAR(after[i].y, before[i].y + (moves ? shift : 0.0f), 1e-6f) << i;
  }
  EXPECT_EQ(original->uvs[1], (Vector2{0.3f, 0.85f}));  // the shared mesh is untouched

  // A second part keeps the first one's colour; a new colour for a part starts from row 0.
  colorizer->Colorize(2, 0);
  colorizer->Colorize(1, 1);
  EXPECT_NEAR(after[1].y, 0.85f + 0.8f, 1e-6f);
  EXPECT_NEAR(after[4].y, 0.95f + 1.0f, 1e-6f);
  EXPECT_NEAR(after[5].y, 0.81f + 1.0f, 1e-6f);
  EXPECT_NEAR(after[0].y, 0.9f, 1e-6f);

  colorizer->CreateResetMesh();
  EXPECT_EQ(renderer->GetMesh(), colorizer->newMesh);
  EXPECT_EQ(colorizer->newMesh->uvs, original->uvs);
  EXPECT_EQ(colorizer->originalMesh, original);
}

TEST_F(UVColorizerTest, ModifyColorPaintsTheCellOfThatRowCountedFromTheTop) {
  std::vector<uint8_t> white(10 * 10 * 4, 255);
  auto texture = Texture::FromPixels(10, 10, white.data());
  ASSERT_NE(texture, nullptr);
  renderer->material.SetTexture(texture);
  const uint64_t revision = texture->revision();
  colorizer->ModifyColor(1, 2, Color::red(), false);
  EXPECT_GT(texture->revision(), revision);
  // Cells are 2 x 2 texels: Shorts is columns 2-3; row 2 from the top is texel rows 4-5
  // counted from the bottom.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const uint8_t* p = texture->pixels().data() + (y * 10 + x) * 4;
      const bool painted = x >= 2 && x <= 3 && y >= 4 && y <= 5;
      EXPECT_EQ(p[1], painted ? 0 : 255) << x << "," << y;
      EXPECT_EQ(p[0], 255) << x << "," << y;
    }
  colorizer->ModifyColor(1, 4, Color::black(), true);  // no such row: ignored
  EXPECT_EQ(texture->pixels()[0], 255);
}

}  // namespace
}  // namespace chartools_test
