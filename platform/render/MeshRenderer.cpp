/*
 * Picks the mesh to draw: a custom one comes first, then a shared primitive, then an extrusion
 * cached against the outline and depth it was built from.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

std::shared_ptr<const Mesh> MeshRenderer::GetMesh() {
  if (custom_) return custom_;
  switch (mesh) {
    case MeshKind::Box: return Mesh::SharedBox();
    case MeshKind::Sphere: return Mesh::SharedSphere();
    case MeshKind::Cylinder: return Mesh::SharedCylinder();
    case MeshKind::Capsule: return Mesh::SharedCapsule();
    case MeshKind::Quad: return Mesh::SharedQuad();
    case MeshKind::Extruded:
      // The inputs are recorded before the build, so a failed outline is cached too: further calls
      // with the same outline and depth return the null extruded_ without extruding or warning
      // again. Editing either field triggers a new attempt.
      if (!built_ || builtOutline_ != outline || builtDepth_ != depth) {
        built_ = true;
        builtOutline_ = outline;
        builtDepth_ = depth;
        auto m = std::make_shared<Mesh>(Mesh::Extrude(outline, depth));
        if (m->indices.empty()) {
          Log::Warning("MeshRenderer: \"" + name() + "\" has an outline that makes no polygon (" +
                       std::to_string(outline.size()) + " points)");
          extruded_ = nullptr;
          return nullptr;
        }
        extruded_ = std::move(m);
      }
      return extruded_;
  }
  return nullptr;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("outline", &MeshRenderer::outline)
      .Field("depth", &MeshRenderer::depth)
      .Field("material", &MeshRenderer::material);
}

}  // namespace platform
