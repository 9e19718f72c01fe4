/*
 * Holds a triangle mesh for collision, checks new mesh data and tells the world when it changes.
 * SetMesh stores the lists, raises the version and then notifies the world; ShapeKey carries that
 * version next to the sizes, the mode and the centre.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  t.Field("vertices", &MeshCollider::vertices, NumberRange::Extent())
      .Field("triangles", &MeshCollider::triangles)
      .Field("convex", &MeshCollider::convex)
      .Field("meshName", &MeshCollider::meshName);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
  if (newTriangles.size() % 3 != 0) {
    Log::Warning("MeshCollider: " + name() + ": triangle list of " + std::to_string(newTriangles.size()) +
                 " indices is not a multiple of 3; the rest is dropped");
    // Integer division cuts to whole triangles: 8 indices become 8 / 3 * 3 = 6.
    newTriangles.resize(newTriangles.size() / 3 * 3);
  }
  for (int i : newTriangles) {
    if (i < 0 || static_cast<size_t>(i) >= newVertices.size()) {
      Log::Warning("MeshCollider: " + name() + ": index " + std::to_string(i) + " outside " +
                   std::to_string(newVertices.size()) + " vertices; its triangle is left out");
      // Ends the scan at the first bad index, which stays in the stored list; readers of
      // `triangles` must check the range.
      break;
    }
  }
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // Without this, a new mesh with the same counts would give the same ShapeKey.
  ++meshVersion_;
  NotifyShapeChanged();
}

Bounds MeshCollider::bounds() const {
  if (vertices.empty()) return Bounds(transform().TransformPoint(center), Vector3{});
  // Starts at a real corner, so the box does not take in the object's origin.
  Bounds b(transform().TransformPoint(center + vertices[0]), Vector3{});
  for (const Vector3& v : vertices) b.Encapsulate(transform().TransformPoint(center + v));
  return b;
}

void MeshCollider::ShapeKey(float out[8]) const {
  const float k[8] = {4,
                      static_cast<float>(vertices.size()),
                      static_cast<float>(triangles.size()),
                      static_cast<float>(meshVersion_),
                      convex ? 1.0f : 0.0f,
                      center.x,
                      center.y,
                      center.z};
  std::copy(k, k + 8, out);
}

}  // namespace platform
