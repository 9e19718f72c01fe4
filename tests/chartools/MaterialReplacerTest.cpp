// Swapping the materials of a tree and putting them back.
#include <memory>
#include <set>

#include "CharToolsFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "util/GameEngineMaterialReplacer.h"

namespace chartools_test {
namespace {

using kickabout::GameEngineMaterialReplacer;
using kickabout::GameEngineMaterialReplacerNode;

// Checks that the materials of a tree of renderers can be swapped for a highlight and put back
// from the list of nodes the swap returns. The fixture builds five renderers under one root: three
// share a texture, one has another and one has none. Each test calls Replace, inspects the nodes
// and the renderers, then passes the same nodes to ReplaceReset. The nodes hold the only record of
// the old materials that the reset is given, so they must be kept until then.
class MaterialReplacerTest : public CharToolsFixture {
 protected:
  MaterialReplacerTest() {
    root = &Make("Figure");
    // Both textures are made from the same pixel, so they differ only as objects. Grouping by
    // content instead of by identity would give one copy too few in the first test.
    const uint8_t px[4] = {10, 20, 30, 255};
    texA = Texture::FromPixels(1, 1, px);
    texB = Texture::FromPixels(1, 1, px);
    shirt = Part("Shirt", texA, Color::red());
    shorts = Part("Shorts", texA, Color::blue());
    socks = Part("Socks", texB, Color::green());
    skin = Part("Skin", nullptr, Color::yellow());
    badge = Part("Badge", texA, Color::gray());
    highlight.color = Color::white().WithAlpha(0.5f);
    highlight.transparent = true;
  }
  // Parts become children in the order of these calls, and the tests expect the nodes in that
  // order, with shirt first. A null texture leaves the material without one.
  MeshRenderer* Part(const std::string& name, std::shared_ptr<Texture> texture, Color color) {
    GameObject& go = Make(name, &root->transform());
    auto* r = go.AddComponent<MeshRenderer>();
    r->material.color = color;
    if (texture) r->material.SetTexture(texture);
    return r;
  }

  GameObject* root = nullptr;
  std::shared_ptr<Texture> texA, texB;
  MeshRenderer *shirt = nullptr, *shorts = nullptr, *socks = nullptr, *skin = nullptr, *badge = nullptr;
  Material highlight;
};

TEST_F(MaterialReplacerTest, ExistingTexturesGiveOneCopyPerTextureAndResetRestores) {
  std::vector<GameEngineMaterialReplacerNode> nodes =
      GameEngineMaterialReplacer::Replace(*root, highlight, true, {&badge->gameObject()});
  // Five renderers less the excluded badge. The assertion guards the fixed indices used below.
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].meshRenderer.get(), shirt);
  EXPECT_EQ(nodes[3].meshRenderer.get(), skin);
  // The node keeps the material from before the swap, while the renderer already shows the new
  // one.
  EXPECT_EQ(nodes[0].material.color, Color::red());
  std::set<const Material*> copies;
  for (const auto& n : nodes) copies.insert(n.newMaterial.get());
  EXPECT_EQ(copies.size(), 3u);  // texA's copy, texB's copy, the plain material
  // Shirt and shorts both use texA, so they must share one copy and not merely have equal ones.
  EXPECT_EQ(nodes[0].newMaterial, nodes[1].newMaterial);
  EXPECT_EQ(nodes[0].newMaterial->ResolveTexture(), texA);
  EXPECT_EQ(nodes[2].newMaterial->ResolveTexture(), texB);
  EXPECT_EQ(nodes[3].newMaterial->ResolveTexture(), nullptr);

  for (MeshRenderer* r : {shirt, shorts, socks, skin}) {
    EXPECT_EQ(r->material.color, highlight.color) << r->name();
    EXPECT_TRUE(r->material.transparent) << r->name();
  }
  EXPECT_EQ(shorts->material.ResolveTexture(), texA);
  EXPECT_EQ(socks->material.ResolveTexture(), texB);
  EXPECT_EQ(badge->material.color, Color::gray());  // excluded

  GameEngineMaterialReplacer::ReplaceReset(*root, nodes);
  const std::pair<MeshRenderer*, Color> expected[] = {
      {shirt, Color::red()}, {shorts, Color::blue()}, {socks, Color::green()}, {skin, Color::yellow()}};
  for (const auto& [r, c] : expected) {
    EXPECT_EQ(r->material.color, c) << r->name();
    // The highlight is transparent and the originals are not, so this shows that the whole
    // material came back and not just its color.
    EXPECT_FALSE(r->material.transparent) << r->name();
  }
  EXPECT_EQ(socks->material.ResolveTexture(), texB);
  EXPECT_EQ(skin->material.ResolveTexture(), nullptr);
}

// With the flag off, no copies per texture are made: all five nodes share one material, and the
// renderers lose their textures because the highlight has none.
TEST_F(MaterialReplacerTest, WithoutExistingTexturesEveryRendererGetsTheMaterialItself) {
  auto nodes = GameEngineMaterialReplacer::Replace(*root, highlight, false);
  ASSERT_EQ(nodes.size(), 5u);
  for (const auto& n : nodes) {
    EXPECT_EQ(n.newMaterial, nodes[0].newMaterial);
    EXPECT_EQ(n.meshRenderer->material.ResolveTexture(), nullptr) << n.meshRenderer->name();
  }
  // A renderer destroyed in between is skipped on reset.
  rt.DestroyImmediate(&socks->gameObject());
  GameEngineMaterialReplacer::ReplaceReset(*root, nodes);
  // The shirt had no texture while replaced, so finding texA again proves that the reset went on
  // past the destroyed socks.
  EXPECT_EQ(shirt->material.ResolveTexture(), texA);
  EXPECT_EQ(badge->material.color, Color::gray());
}

}  // namespace
}  // namespace chartools_test
