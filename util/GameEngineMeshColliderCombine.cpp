/*
 * Three steps share this object's MeshCollider as their only working copy: one fills it from the
 * colliders below a root, one welds its vertices, one casts rays to drop triangles enclosed by the
 * mesh. Each step reads the collider's vertices and triangles and writes the result back with
 * SetMesh, so combining has to come first and the others refine whatever is there. CombineMeshes
 * also disables its sources and records their objects, which is the list ToggleMeshCollider works
 * from. The hidden-triangle step temporarily changes the object's position and a global physics
 * setting, and puts both back before it writes its result.
 */
#include "util/GameEngineMeshColliderCombine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"

namespace kickabout {

using namespace platform;

namespace {

constexpr const char* kCombinedInstanceName = "MeshCollider Combine Instance";
constexpr uint32_t kFirst16Layers = 0xffffu;

Mesh MeshFromCollider(const MeshCollider& c) {
  Mesh m;
  m.positions = c.vertices;
  m.indices.reserve(c.triangles.size());
  // A negative index becomes 0, because the unsigned cast would otherwise wrap it into a huge one.
  for (int i : c.triangles) m.indices.push_back(static_cast<uint32_t>(std::max(i, 0)));
  return m;
}

std::vector<int> TrianglesOf(const Mesh& m) {
  std::vector<int> out;
  out.reserve(m.indices.size());
  for (uint32_t i : m.indices) out.push_back(static_cast<int>(i));
  return out;
}

/// Area-weighted vertex normals from the triangles.
void RecalculateNormals(Mesh& m) {
  m.normals.assign(m.positions.size(), Vector3::zero());
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
    // The cross product is left unnormalized: its length is twice the triangle's area, which gives
    // large triangles their greater weight in the sum.
    Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    m.normals[a] += n;
    m.normals[b] += n;
    m.normals[c] += n;
  }
  for (Vector3& n : m.normals) n = n.Normalized();
}

/// Spatial hash of kept vertices for the weld: cells of the threshold's size, so every vertex
/// within the threshold lies in one of the 27 cells around a point.
class WeldGrid {
 public:
  // The cell size must be positive; MergeVertices substitutes 1 when its threshold cannot serve.
  explicit WeldGrid(float cell) : inv_(1.0f / cell) {}

  /// Lowest kept index within `threshold` of `p`, or -1.
  int64_t FindFirst(Vector3 p, float threshold, const std::vector<Vector3>& kept) const {
    const float limit = threshold * threshold;
    // Cells are not visited in index order, so the smallest match is tracked across all 27. The
    // answer is then the same as a plain scan of `kept` from the front, whatever the order inside
    // the hash map.
    int64_t best = -1;
    const Key k = KeyOf(p);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find(Hash({k.x + dx, k.y + dy, k.z + dz}));
          if (it == cells_.end()) continue;
          for (uint32_t idx : it->second) {
            if (best >= 0 && idx >= best) continue;
            if ((kept[idx] - p).SqrMagnitude() <= limit) best = idx;
          }
        }
    return best;
  }
  void Add(Vector3 p, uint32_t index) { cells_[Hash(KeyOf(p))].push_back(index); }

 private:
  struct Key {
    int64_t x, y, z;
  };
  Key KeyOf(Vector3 p) const {
    auto cell = [this](float v) {
      // Floor rather than truncation keeps the cells equally wide around zero: with a threshold of
      // 0.1, x = 0.25 falls in cell 2 and x = -0.05 in cell -1, where truncation would put it in
      // cell 0.
      double c = std::floor(static_cast<double>(v) * inv_);
      // Huge or infinite coordinates are held within what int64_t can represent, with room left
      // for the neighbour offsets.
      c = std::clamp(c, -1e15, 1e15);
      return static_cast<int64_t>(c);
    };
    return {cell(p.x), cell(p.y), cell(p.z)};
  }
  // Distinct cells may share a hash; that only means a few more distance checks.
  static uint64_t Hash(Key k) {
    // The casts make negative cell numbers wrap as unsigned values, so the multiplications cannot
    // overflow a signed type.
    return static_cast<uint64_t>(k.x) * 73856093ull ^ static_cast<uint64_t>(k.y) * 19349663ull ^
           static_cast<uint64_t>(k.z) * 83492791ull;
  }
  double inv_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

/// Face normal of triangle `t` of world-space corners, or zero when degenerate or invalid.
Vector3 FaceNormal(const std::vector<Vector3>& world, const std::vector<int>& tris, int t) {
  // The last corner of the triangle must exist: with 6 indices, t = 1 needs index 5 and passes,
  // while t = 2 needs index 8 and gives zero. An index of -1 from NearestTriangle ends here too.
  if (t < 0 || static_cast<size_t>(t) * 3 + 2 >= tris.size()) return Vector3::zero();
  size_t i = static_cast<size_t>(t) * 3;
  int a = tris[i], b = tris[i + 1], c = tris[i + 2];
  int n = static_cast<int>(world.size());
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return Vector3::zero();
  const Vector3 &A = world[static_cast<size_t>(a)], &B = world[static_cast<size_t>(b)],
                &C = world[static_cast<size_t>(c)];
  return Vector3::Cross(B - A, C - A).Normalized();
}

/// The triangle nearest to a point on the mesh, for hits that do not say which one they struck.
int NearestTriangle(const std::vector<Vector3>& world, const std::vector<int>& tris, Vector3 p) {
  // Stays -1 when no triangle lies under the point; FaceNormal turns that into a zero normal,
  // which the inside count ignores.
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  const int count = static_cast<int>(tris.size() / 3);
  for (int t = 0; t < count; ++t) {
    Vector3 n = FaceNormal(world, tris, t);
    if (n == Vector3::zero()) continue;
    const size_t i = static_cast<size_t>(t) * 3;
    const Vector3 A = world[static_cast<size_t>(tris[i])], B = world[static_cast<size_t>(tris[i + 1])],
                  C = world[static_cast<size_t>(tris[i + 2])];
    // The distance to the triangle's plane is cheap to get, so it rules out candidates before the
    // three edge tests. On a tie the earlier triangle stays.
    float planeDistance = std::fabs(Vector3::Dot(p - A, n));
    if (planeDistance >= bestDistance) continue;
    // Inside test on the plane, with a little slack for hits on edges.
    const float slack = -1e-4f;
    // The point is dropped onto the plane; it lies in the triangle when it is on the inner side of
    // all three edges, meaning each cross product points the same way as the normal.
    Vector3 q = p - n * Vector3::Dot(p - A, n);
    if (Vector3::Dot(Vector3::Cross(B - A, q - A), n) < slack) continue;
    if (Vector3::Dot(Vector3::Cross(C - B, q - B), n) < slack) continue;
    if (Vector3::Dot(Vector3::Cross(A - C, q - C), n) < slack) continue;
    best = t;
    bestDistance = planeDistance;
  }
  return best;
}

}  // namespace

// The names are the ones scene events call. MergeVertices has two overloads and cannot be bound by
// address alone, so a private wrapper stands in; the other two wrappers drop a bool result and
// turn an int into a bool.
void GameEngineMeshColliderCombine::Describe(TypeBuilder<GameEngineMeshColliderCombine>& t) {
  using C = GameEngineMeshColliderCombine;
  t.Field("combinedObjects", &C::combinedObjects)
      .Field("meshName", &C::meshName)
      .Field("searchRoot", &C::searchRoot)
      .Field("material", &C::material)
      .Field("debugShowTestPoints", &C::debugShowTestPoints)
      .Field("IgnoreMeshColliders", &C::IgnoreMeshColliders)
      .Field("mergeVerticesThreshold", &C::mergeVerticesThreshold)
      .Method("CombineMeshes", &C::CombineMeshes)
      .Method("MergeVertices", &C::MergeVerticesByName)
      .Method("RemoveHiddenTrianglesFromInside", &C::RemoveHiddenTrianglesByName)
      .Method("ToggleMeshCollider", &C::ToggleMeshColliderByName);
}

void GameEngineMeshColliderCombine::CombineMeshes() {
  MeshCollider* combined = GetComponent<MeshCollider>();
  if (!combined) {
    combined = gameObject().AddComponent<MeshCollider>();
    // Only a newly added collider takes the configured material; an existing one keeps its own,
    // and its name then decides the filter below.
    combined->material = material;
  }
  Transform& root = searchRoot ? *searchRoot : transform();
  const bool matchMaterial = !combined->material.name.empty();

  combinedObjects.clear();
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<MeshCollider*> merged;
  // Source vertices go from their own space through world space into this object's space, so the
  // combined mesh fits however the sources are moved, rotated or scaled.
  const Matrix4x4 toLocal = transform().worldToLocalMatrix();
  for (MeshCollider* c : root.gameObject().GetComponentsInChildren<MeshCollider>()) {
    if (c == combined) continue;  // its own mesh is what is being rebuilt
    // With a material name set, convex colliders are left out as well, even when their material
    // matches.
    if (matchMaterial && (c->convex || c->material.name != combined->material.name)) continue;
    // Local positions are relative to each collider's own parent, so colliders under different
    // parents count as the same here when their offsets are equal. Empty references match nothing.
    // An ignored collider stays enabled and is not recorded.
    const bool ignored = std::any_of(IgnoreMeshColliders.begin(), IgnoreMeshColliders.end(),
                                     [c](const Ref<MeshCollider>& r) {
                                       return r && (r.get() == c ||
                                                    r->transform().localPosition() == c->transform().localPosition());
                                     });
    if (ignored) continue;  // contributes an empty mesh
    const Matrix4x4 m = toLocal * c->transform().localToWorldMatrix();
    // Indices are shifted by the vertices already collected: after a first collider with 8
    // vertices, triangle 0, 1, 2 of the next becomes 8, 9, 10.
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& v : c->vertices) vertices.push_back(m.MultiplyPoint3x4(v + c->center));
    const int count = static_cast<int>(c->vertices.size());
    for (size_t i = 0; i + 2 < c->triangles.size(); i += 3) {
      int a = c->triangles[i], b = c->triangles[i + 1], d = c->triangles[i + 2];
      // Checked against this collider's own vertex count before the shift; afterwards a bad index
      // could point into another collider's vertices unnoticed.
      if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
      triangles.insert(triangles.end(), {base + a, base + b, base + d});
    }
    // One entry per collider, so an object with two merged colliders is listed twice.
    combinedObjects.emplace_back(&c->gameObject());
    merged.push_back(c);
  }
  // Sources are switched off only once all of them have been read.
  for (MeshCollider* c : merged) c->SetEnabled(false);
  combined->meshName = kCombinedInstanceName;
  combined->SetMesh(std::move(vertices), std::move(triangles));
}

void GameEngineMeshColliderCombine::MergeVertices() {
  MeshCollider* combined = GetComponent<MeshCollider>();
  if (!combined) {
    Log::Warning("GameEngineMeshColliderCombine: \"" + name() + "\" has no MeshCollider to weld");
    return;
  }
  Mesh mesh = MeshFromCollider(*combined);
  const size_t before = mesh.positions.size();
  MergeVertices(mesh, mergeVerticesThreshold);
  const size_t after = mesh.positions.size();
  const size_t removed = before - after;
  // Whole percent, rounded down, with an empty mesh reported as 0: going from 3 vertices to 2 logs
  // 33%.
  const size_t percent = before ? removed * 100 / before : 0;
  Log::Info("Verts reduced from " + std::to_string(before) + " to " + std::to_string(after) + "\nRemoved " +
            std::to_string(removed) + " Verts (" + std::to_string(percent) + "%)");
  // Only positions and triangles return to the collider; the normals computed by the weld stay
  // behind in the temporary mesh.
  combined->SetMesh(std::move(mesh.positions), TrianglesOf(mesh));
}

void GameEngineMeshColliderCombine::MergeVertices(Mesh& mesh, float threshold) {
  // A threshold of 0 still needs a usable cell size, since the grid divides by it. The distance
  // limit stays 0, so only coinciding vertices weld.
  const float cell = threshold > 0.0f && std::isfinite(threshold) ? threshold : 1.0f;
  WeldGrid grid(cell);
  std::vector<Vector3> kept;
  std::vector<uint32_t> remap(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i];
    // Comparing with kept vertices only stops chains from collapsing: with a threshold of 0.1 and
    // x = 0, 0.08 and 0.16, the second welds to the first, but the third is 0.16 away from it and
    // is kept.
    int64_t found = grid.FindFirst(p, threshold, kept);
    if (found < 0) {
      found = static_cast<int64_t>(kept.size());
      kept.push_back(p);
      grid.Add(p, static_cast<uint32_t>(found));
    }
    remap[i] = static_cast<uint32_t>(found);
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= remap.size() || b >= remap.size() || c >= remap.size()) continue;  // broken corner
    // A triangle whose corners weld together stays in the list with repeated indices. It has no
    // area, so it adds nothing to the normals, and the hidden-triangle test keeps it.
    indices.insert(indices.end(), {remap[a], remap[b], remap[c]});
  }
  mesh.positions = std::move(kept);
  mesh.indices = std::move(indices);
  // Texture coordinates were indexed by the old vertices and no longer line up with the kept ones.
  mesh.uvs.clear();
  RecalculateNormals(mesh);
  mesh.MarkChanged();
}

bool GameEngineMeshColliderCombine::RemoveHiddenTrianglesFromInside() {
  MeshCollider* combined = GetComponent<MeshCollider>();
  if (!combined || combined->triangles.empty() || combined->vertices.empty()) {
    Log::Warning("GameEngineMeshColliderCombine: \"" + name() + "\" has no mesh to clean");
    return false;
  }
  // A collider outside the physics world cannot be hit, so the test would find nothing hidden.
  // This and the check above return before any state is changed, so neither has anything to
  // restore.
  if (!combined->isRegistered()) {
    Log::Warning("GameEngineMeshColliderCombine: the collider of \"" + name() +
                 "\" is not in the physics world (disabled or inactive); nothing removed");
    return false;
  }
  std::vector<Vector3> vertices = combined->vertices;
  const std::vector<int> triangles = combined->triangles;
  const int before = static_cast<int>(triangles.size() / 3);

  // From inside a volume a ray meets the back of its faces, which queries must report for this
  // test. The setting is global, so the old value is saved for the end.
  const bool hitBackfaces = Physics::queriesHitBackfaces();
  Physics::SetQueriesHitBackfaces(true);
  const Vector3 home = transform().position();
  transform().SetPosition(home + Vector3::one() * HIDDEN_TEST_OFFSET);
  // Rebuilding the shape places it at the moved transform at once.
  combined->meshName = meshName + " (Temp)";
  combined->SetMesh(vertices, triangles);

  std::vector<Vector3> world;
  world.reserve(vertices.size());
  // Taken after the move, so these corners share the space of the hit points returned by the rays.
  for (const Vector3& v : vertices) world.push_back(transform().TransformPoint(v + combined->center));

  std::vector<int> keptTriangles;
  keptTriangles.reserve(triangles.size());
  for (int t = 0; t < before; ++t) {
    const size_t i = static_cast<size_t>(t) * 3;
    const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
    const int n = static_cast<int>(world.size());
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;  // SetMesh dropped it too
    const Vector3 A = world[static_cast<size_t>(ia)], B = world[static_cast<size_t>(ib)],
                  C = world[static_cast<size_t>(ic)];
    const Vector3 normal = Vector3::Cross(B - A, C - A).Normalized();
    const Vector3 centre = (A + B + C) / 3.0f;
    // One ray starts at the centre and three start nine tenths of the way to the corners, so a
    // triangle that is only partly covered can still show an open spot.
    const Vector3 starts[4] = {centre, centre + (A - centre) * HIDDEN_TEST_CORNER_FRACTION,
                               centre + (B - centre) * HIDDEN_TEST_CORNER_FRACTION,
                               centre + (C - centre) * HIDDEN_TEST_CORNER_FRACTION};
    int inside = 0;
    // A triangle without area has no direction to cast in; its count stays 0 and it is kept.
    if (!(normal == Vector3::zero())) {
      for (const Vector3& start : starts) {
        // The small offset along the normal lifts the start off the triangle, so that the ray does
        // not strike the face it comes from.
        std::vector<RaycastHit> hits =
            Physics::RaycastAll(start + normal * HIDDEN_TEST_START_OFFSET, normal, HIDDEN_TEST_RAY_LENGTH,
                                kFirst16Layers, QueryTriggerInteraction::Ignore);
        for (const RaycastHit& hit : hits) {
          if (hit.collider != combined) continue;  // only the mesh itself says what is inside
          int hitTriangle = hit.triangleIndex >= 0 ? hit.triangleIndex : NearestTriangle(world, triangles, hit.point);
          Vector3 hitNormal = FaceNormal(world, triangles, hitTriangle);
          // The ray runs along the face normal, so a positive product means it met the other face
          // from behind, leaving a volume that encloses the start. For a small box inside a larger
          // one, the rays of the small box reach the large walls from within and count; those of
          // the large box go out into the open and do not.
          if (Vector3::Dot(hit.point - start, hitNormal) > 0.0f) ++inside;
        }
      }
    }
    // With a limit of 3, a count of 3 keeps the triangle and 4 removes it, so one clear ray out of
    // four is enough when the others count once each.
    if (inside <= HIDDEN_TEST_MAX_INSIDE_RAYS) keptTriangles.insert(keptTriangles.end(), {ia, ib, ic});
  }

  Physics::SetQueriesHitBackfaces(hitBackfaces);
  // The object returns home before the last SetMesh, so the final shape is built at its real
  // position.
  transform().SetPosition(home);

  // Keep only the vertices the surviving triangles use, in their old order.
  std::vector<int> remap(vertices.size(), -1);
  // The first pass only marks used vertices with 0; the loop below replaces the marks with new
  // indices. If the survivors use vertices 0, 2 and 5, these become 0, 1 and 2.
  for (int v : keptTriangles) remap[static_cast<size_t>(v)] = 0;
  std::vector<Vector3> keptVertices;
  for (size_t v = 0; v < vertices.size(); ++v) {
    if (remap[v] < 0) continue;
    remap[v] = static_cast<int>(keptVertices.size());
    keptVertices.push_back(vertices[v]);
  }
  for (int& v : keptTriangles) v = remap[static_cast<size_t>(v)];
  const int after = static_cast<int>(keptTriangles.size() / 3);
  combined->meshName = meshName;
  combined->SetMesh(std::move(keptVertices), std::move(keptTriangles));
  Log::Info("Triangles reduced from " + std::to_string(before) + " to " + std::to_string(after));
  // Triangles with broken indices count in `before` but are never kept, so dropping one of them
  // alone also gives true.
  return after < before;
}

void GameEngineMeshColliderCombine::ToggleMeshCollider(bool enabled) {
  MeshCollider* combined = GetComponent<MeshCollider>();
  for (const Ref<GameObject>& ref : combinedObjects) {
    GameObject* go = ref.get();
    if (!go) continue;
    // Every mesh collider on a recorded object is switched, including one that was not merged. The
    // combined collider is skipped, since it may sit on one of these objects itself.
    for (MeshCollider* c : go->GetComponents<MeshCollider>())
      if (c != combined) c->SetEnabled(enabled);
  }
}

}  // namespace kickabout
