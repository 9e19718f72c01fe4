#pragma once
// Recolours parts of a character through a palette texture. The palette has one column of
// width partsSizeNormalized per part and one row of height colorsSizeNormalized per colour,
// row 0 at the top. The character's mesh is authored against row 0; moving a part's texture
// coordinates down by whole rows (the texture repeats) picks another colour for that part.
//
// Our engine has no skinned meshes: `meshRenderer` is the MeshRenderer of the character's body
// (a figure of primitives on a rig). The recoloured mesh is a copy owned by this component and
// shown through MeshRenderer::SetCustomMesh; the mesh it was copied from is never changed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace platform {
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace kickabout {

class GameEngineAnimatedCharacterMeshUVColorizer : public platform::Component {
  KB_COMPONENT(GameEngineAnimatedCharacterMeshUVColorizer, platform::Component)

 public:
  platform::Ref<platform::MeshRenderer> meshRenderer;
  /// Part names; a part's index is its palette column.
  std::vector<std::string> parts;
  float partsSizeNormalized = 0.2f;   // width of a column, in texture coordinates
  int colorsCount = 4;                // rows in the palette
  float colorsSizeNormalized = 0.2f;  // height of a row, in texture coordinates

  /// The copy shown by the renderer once a colour was chosen (nullptr before).
  std::shared_ptr<platform::Mesh> newMesh;
  /// The renderer's mesh as it was the first time a copy was made, and its texture coordinates.
  std::shared_ptr<const platform::Mesh> originalMesh;
  std::vector<platform::Vector2> originalUvs;

  /// Remembers the renderer's mesh (the first time only) and shows a fresh copy of it, which
  /// undoes every Colorize. Logs and does nothing without a renderer or mesh.
  void CreateResetMesh();
  /// Index of the part in `parts`, or -1.
  int GetPartIndex(const std::string& partName) const;
  /// Moves the part's texture coordinates to colour row `colorIndex`. Out-of-range parts or
  /// colours are ignored. Makes the copy on first use.
  void Colorize(int part, int colorIndex);
  void Colorize(const std::string& partName, int colorIndex) { Colorize(GetPartIndex(partName), colorIndex); }
  /// Paints the palette cell of (part, colorIndex) in the renderer's texture with `color`.
  /// Our textures refresh their GPU copy at the next draw after any change, so the paint shows
  /// whether or not `applyTexture` is set; the flag is kept for callers written that way.
  void ModifyColor(int part, int colorIndex, platform::Color color, bool applyTexture);
  /// Hands the painted texture to the GPU (happens by itself at the next draw; see ModifyColor).
  void ApplyTexture();

  static void Describe(platform::TypeBuilder<GameEngineAnimatedCharacterMeshUVColorizer>& t);

 private:
  bool InRange(int part, int colorIndex) const;
};

}  // namespace kickabout
