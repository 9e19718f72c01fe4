// The coloured copy of a mesh is shown while the component is enabled.
#include <memory>

#include "CharToolsFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "util/GameEngineVertexAmbientOcclusionMesh.h"

namespace chartools_test {
namespace {

using kickabout::GameEngineVertexAmbientOcclusionMesh;

/// The mesh's vertex colours when its type has them; nullptr otherwise.
template <class M>
const std::vector<Color>* VertexColorsOf(const M& mesh) {
  // The check depends on M, so a mesh type without a colors member compiles and takes the nullptr
  // branch; outside a template the missing member would be a compile error.
  if constexpr (requires { mesh.colors; })
    return &mesh.colors;
  else
    return nullptr;
}

class VertexAmbientOcclusionMeshTest : public CharToolsFixture {
 protected:
  // The object stays inactive while its components are added, so the colours are already in place
  // when SetActive(true) enables the component. No mesh is set here: the tests rely on a new
  // MeshRenderer showing Mesh::SharedBox().
  GameEngineVertexAmbientOcclusionMesh* Build(size_t colourCount) {
    GameObject& go = Make("Rock");
    go.SetActive(false);
    renderer = go.AddComponent<MeshRenderer>();
    auto* ao = go.AddComponent<GameEngineVertexAmbientOcclusionMesh>();
    ao->colors.assign(colourCount, Color::gray());
    go.SetActive(true);
    return ao;
  }
  MeshRenderer* renderer = nullptr;
};

TEST_F(VertexAmbientOcclusionMeshTest, ShowsTheColouredCopyWhenEnabledAndTheOriginalWhenDisabled) {
  const std::shared_ptr<const Mesh> box = Mesh::SharedBox();
  // One colour per vertex, so the counts match and no mismatch arises.
  auto* ao = Build(box->positions.size());
  ASSERT_NE(ao->coloredMesh, nullptr);
  EXPECT_EQ(ao->originalMesh, box);
  EXPECT_EQ(renderer->GetMesh(), ao->coloredMesh);
  EXPECT_EQ(ao->coloredMesh->positions, box->positions);
  if (const std::vector<Color>* c = VertexColorsOf(*ao->coloredMesh)) {
    EXPECT_EQ(*c, ao->colors);
  }

  ao->SetEnabled(false);
  EXPECT_EQ(renderer->GetMesh(), box);
  ao->SetEnabled(true);
  EXPECT_EQ(renderer->GetMesh(), ao->coloredMesh);

  // Refresh keeps the copy unless a new one is asked for.
  const std::shared_ptr<Mesh> first = ao->coloredMesh;
  ao->Refresh(false);
  EXPECT_EQ(ao->coloredMesh, first);
  ao->Refresh(true);
  // `first` still owns the old copy, so its address cannot be reused and a differing pointer
  // proves that a new mesh was made.
  EXPECT_NE(ao->coloredMesh, first);
  EXPECT_EQ(renderer->GetMesh(), ao->coloredMesh);
  EXPECT_EQ(ao->originalMesh, box);
}

TEST_F(VertexAmbientOcclusionMeshTest, WithoutColoursTheOriginalStaysAndBadCountsAreReported) {
  auto* ao = Build(0);
  EXPECT_EQ(ao->coloredMesh, nullptr);
  EXPECT_EQ(renderer->GetMesh(), Mesh::SharedBox());

  LogCapture log;
  ao->SetColors(std::vector<Color>(3, Color::black()));
  // No copy exists yet, so even Refresh(false) has to build one.
  ao->Refresh(false);
  // The shared box has 24 vertices; the short list is reported, yet a coloured copy is still made
  // and shown.
  EXPECT_TRUE(log.Contains("3 colours for 24 vertices", LogLevel::Warning));
  ASSERT_NE(ao->coloredMesh, nullptr);
  EXPECT_EQ(renderer->GetMesh(), ao->coloredMesh);
}

}  // namespace
}  // namespace chartools_test
