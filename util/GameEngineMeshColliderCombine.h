#pragma once
// Merges the mesh colliders below an object into one collider on that object, welds vertices
// that lie close together and removes triangles hidden inside the merged volume. The steps are
// separate operations, called by tools or by scene events (by name: "CombineMeshes",
// "MergeVertices", "RemoveHiddenTrianglesFromInside", "ToggleMeshCollider" with 1 or 0).
//
// The combined collider should be static (no Rigidbody above it): the hidden-triangle test moves
// the object far away and relies on the collider following its transform at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {
class Mesh;
class MeshCollider;
class Transform;
}  // namespace platform

namespace kickabout {

class GameEngineMeshColliderCombine : public platform::Component {
  KB_COMPONENT(GameEngineMeshColliderCombine, platform::Component)

 public:
  /// How far the hidden-triangle test moves the object so that its own collider is alone.
  static constexpr float HIDDEN_TEST_OFFSET = 999.0f;
  /// Rays start this far in front of the triangle, in metres.
  static constexpr float HIDDEN_TEST_START_OFFSET = 0.01f;
  static constexpr float HIDDEN_TEST_RAY_LENGTH = 99.0f;
  /// The three outer rays start this far from the centre towards each corner (fraction).
  static constexpr float HIDDEN_TEST_CORNER_FRACTION = 0.9f;
  /// A triangle is hidden when more rays than this end on the inside of the mesh.
  static constexpr int HIDDEN_TEST_MAX_INSIDE_RAYS = 3;

  /// Objects whose colliders went into the combined one (by the last CombineMeshes).
  std::vector<platform::Ref<platform::GameObject>> combinedObjects;
  /// Name of the combined mesh once hidden triangles were removed.
  std::string meshName = "Combined_Meshes";
  /// Where to look for colliders; this object when empty.
  platform::Ref<platform::Transform> searchRoot;
  /// Physics material of a combined collider added by CombineMeshes. When the collider has a
  /// material (a non-empty name), only colliders with the same material name are merged.
  platform::PhysicMaterial material;
  /// Shown by authoring tools only.
  bool debugShowTestPoints = false;
  /// Colliders to leave out (also any collider at the same local position as one of these).
  std::vector<platform::Ref<platform::MeshCollider>> IgnoreMeshColliders;
  /// Vertices closer than this (metres, in this object's space) are welded.
  float mergeVerticesThreshold = 0.1f;

  /// Builds this object's MeshCollider (added when missing) from the active mesh colliders below
  /// searchRoot, in this object's space, and disables the colliders that went in.
  void CombineMeshes();
  /// Welds the combined collider's vertices with mergeVerticesThreshold and logs the saving.
  void MergeVertices();
  /// Keeps a vertex only when no vertex kept before lies within `threshold`; every triangle
  /// corner moves to the first kept vertex within `threshold` of it. Texture coordinates are
  /// dropped and normals recomputed.
  static void MergeVertices(platform::Mesh& mesh, float threshold);
  /// Removes the triangles of the combined collider whose outward rays all end on the inside of
  /// the mesh. False when there is no mesh, the collider is not in the physics world, or nothing
  /// was removed.
  [[nodiscard]] bool RemoveHiddenTrianglesFromInside();
  /// Enables or disables the mesh colliders of combinedObjects.
  void ToggleMeshCollider(bool enabled);

  static void Describe(platform::TypeBuilder<GameEngineMeshColliderCombine>& t);

 private:
  void MergeVerticesByName() { MergeVertices(); }
  void RemoveHiddenTrianglesByName() { (void)RemoveHiddenTrianglesFromInside(); }
  void ToggleMeshColliderByName(int enabled) { ToggleMeshCollider(enabled != 0); }
};

}  // namespace kickabout
