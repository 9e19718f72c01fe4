#pragma once
// Triangle meshes on the CPU: positions, normals, texture coordinates and indices, plus the
// generators for the primitive shapes. The render backend uploads a mesh lazily and re-uploads
// when revision() changes. Sizes follow the usual primitives: a unit box and quad, a sphere of
// diameter 1, a cylinder and a capsule of height 2 and diameter 1, all centred on the origin.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace platform {

class Mesh {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  /// Optional vertex colours, multiplied with the material colour (baked shading, ambient
  /// occlusion). Used only when there is one per position; otherwise every vertex is white.
  std::vector<Color> colors;
  /// Faces turned away from the camera never show: the mesh is a closed solid wound
  /// counter-clockwise seen from outside (the primitives and closed extrusions), or an open one
  /// only ever seen from the side of its front faces. The backend then culls them instead of
  /// rasterising faces the depth test would reject anyway.
  bool cullBackFaces = false;

  /// Call after changing the arrays so the GPU copy is refreshed.
  void MarkChanged() { ++revision_; }
  uint64_t revision() const { return revision_; }
  /// Axis-aligned bounds of the positions (both zero when empty).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  static Mesh Box();
  static Mesh Sphere(int segments = 24, int rings = 16);
  static Mesh Cylinder(int segments = 24);
  static Mesh Capsule(int segments = 24, int rings = 8);
  /// Unit square in the xy plane facing -z (towards a camera that looks along +z).
  static Mesh Quad();
  /// A simple polygon in the xy plane (either winding, at least 3 points, not self-crossing)
  /// extruded from z = -depth/2 to z = +depth/2, with both caps. Side-on ground and walls.
  /// Fewer than 3 points, or a degenerate polygon, gives an empty mesh.
  /// `backCap` false leaves out the +z cap: for solids only ever seen from the -z side (scenery
  /// in front of a side-on camera) that cap is always hidden behind the front cap or a side
  /// wall, so drawing it costs fill and shows nothing.
  static Mesh Extrude(std::span<const Vector2> outline, float depth, bool backCap = true);

  /// Appends `other`'s triangles (and colours, white where it has none) to this mesh. The
  /// result culls back faces only when both did (an empty mesh takes `other`'s choice).
  void Append(const Mesh& other);
  /// Gives every vertex a colour from `bottom` (at y <= y0) to `top` (at y >= y1), linear in
  /// between: a baked vertical shading (soil darkening with depth, a lit grass top).
  void ShadeVertically(float y0, float y1, const Color& bottom, const Color& top);

  /// Shared, immutable primitives (built on first use).
  static std::shared_ptr<const Mesh> SharedBox();
  static std::shared_ptr<const Mesh> SharedSphere();
  static std::shared_ptr<const Mesh> SharedCylinder();
  static std::shared_ptr<const Mesh> SharedCapsule();
  static std::shared_ptr<const Mesh> SharedQuad();

 private:
  uint64_t revision_ = 1;
};

}  // namespace platform
