#pragma once
// A triangle mesh. Static (or kinematic) mesh colliders collide as the exact triangles; on a
// dynamic body, or with `convex` set, the convex hull of the vertices is used instead.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
  KB_COMPONENT(MeshCollider, Collider)

 public:
  /// Local-space corners and three indices per triangle (counter-clockwise seen from the front:
  /// the face normal is (B - A) x (C - A)).
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  bool convex = false;
  /// A name for messages and tools.
  std::string meshName;

  /// Replaces the mesh and rebuilds the collision shape at once. Indices outside the vertex
  /// list drop their triangle (with a warning).
  void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  /// Bumped by SetMesh; the world rebuilds the shape when it changes.
  uint32_t meshVersion() const { return meshVersion_; }

  Bounds bounds() const override;
  void ShapeKey(float out[8]) const override;
  static void Describe(TypeBuilder<MeshCollider>& t);

 private:
  uint32_t meshVersion_ = 0;
};

}  // namespace platform
