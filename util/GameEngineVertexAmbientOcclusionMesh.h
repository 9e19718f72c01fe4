#pragma once
// Shows a per-object copy of its MeshRenderer's mesh that carries baked ambient-occlusion vertex
// colours, and the untouched mesh again while the component is disabled.
//
// Our engine stores meshes in renderers (there is no separate mesh filter) and has no mesh
// assets, so the coloured copy is made at run time: from `colors` given by content when the
// component is created, or by Refresh. The colours are kept here as well, because a mesh only
// carries them when its type has a `colors` array.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace platform {
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace kickabout {

class GameEngineVertexAmbientOcclusionMesh : public platform::Component {
  KB_COMPONENT(GameEngineVertexAmbientOcclusionMesh, platform::Component)

 public:
  /// The copy with colours, owned here (nullptr until made).
  std::shared_ptr<platform::Mesh> coloredMesh;
  /// The renderer's mesh when the component was first enabled.
  std::shared_ptr<const platform::Mesh> originalMesh;
  /// One colour per vertex of the original mesh.
  std::vector<platform::Color> colors;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetColors(std::vector<platform::Color> newColors) { colors = std::move(newColors); }
  /// Makes a new copy of originalMesh when `newMesh` is set or when there is none yet, shows it
  /// and gives it `colors`. A colour count that does not match the vertices is logged and the
  /// colours are left off.
  void Refresh(bool newMesh);

  static void Describe(platform::TypeBuilder<GameEngineVertexAmbientOcclusionMesh>& t);

 private:
  platform::MeshRenderer* Renderer() const;
  /// Remembers the renderer's mesh once; false when there is none.
  bool RememberOriginal();
  void BuildColoredMesh(bool fresh);
};

}  // namespace kickabout
