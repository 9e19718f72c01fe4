#pragma once
// Draws a mesh with a material at its object's transform: one of the primitives, or a 2D outline
// (in the object's local xy plane) extruded along z for side-on ground and walls. Content:
//   {"type": "MeshRenderer", "mesh": "Extruded", "outline": [[0,0],[10,0],[10,1],[0,1]],
//    "depth": 4, "material": {"color": "#40a040"}}
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshKind.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
  KB_COMPONENT(MeshRenderer, Renderer)

 public:
  MeshKind mesh = MeshKind::Box;
  std::vector<Vector2> outline;  // Extruded only
  float depth = 1.0f;            // Extruded only: thickness along z
  Material material;

  /// The mesh to draw (rebuilt when the outline or depth changed); nullptr for an empty outline.
  std::shared_ptr<const Mesh> GetMesh();
  /// Draw a mesh of your own instead of `mesh` (nullptr returns to the field).
  void SetCustomMesh(std::shared_ptr<const Mesh> m) { custom_ = std::move(m); }

  /// Meshes append nothing: the backend draws them from GetMesh().
  void AppendGeometry(const Camera&, WorldBatch&) override {}

  static void Describe(TypeBuilder<MeshRenderer>& t);

 private:
  std::shared_ptr<const Mesh> custom_;
  std::shared_ptr<const Mesh> extruded_;
  std::vector<Vector2> builtOutline_;
  float builtDepth_ = 0;
  bool built_ = false;
};

}  // namespace platform
