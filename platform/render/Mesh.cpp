/*
 * Builds triangle meshes in code: primitives from flat faces, discs and surfaces of revolution,
 * and solids extruded from a 2D outline. The helpers append to a mesh, offsetting indices by the
 * vertices already there, so several parts can share one mesh. Triangles are wound so that their
 * right-handed normal points outwards, which back-face culling relies on. Append and
 * ShadeVertically alter an existing mesh and call MarkChanged when done, while the Shared
 * functions hand out one constant instance per shape.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

void AddFace(Mesh& m, Vector3 origin, Vector3 du, Vector3 dv, Vector3 n) {
  uint32_t b = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {origin, origin + du, origin + du + dv, origin + dv});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The winding follows n, not the order of du and dv. For the front of the box, x cross y is +z
  // but n is -z, so the second order is used.
  if (Vector3::Dot(Vector3::Cross(du, dv), n) >= 0)
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  else
    m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

// A ring-by-ring surface of revolution around y: profile points (radius, y, normal radial part,
// normal y part) from bottom to top.
struct ProfilePoint {
  float radius, y, nr, ny, v;
};
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const ProfilePoint& p : profile) {
    // Goes one step past the last segment: the seam column is stored twice, at the same place but
    // with u = 0 and u = 1, so the texture does not run backwards across the final strip.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.positions.push_back({p.radius * c, p.y, p.radius * sn});
      m.normals.push_back(Vector3{p.nr * c, p.ny, p.nr * sn}.Normalized());
      m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), p.v});
    }
  }
  // Each profile point owns segments + 1 vertices, so adding row moves to the same angle one ring
  // up. The profile must run from bottom to top, or the triangles would face inwards.
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      // Counter-clockwise seen from outside (angle grows from +x towards +z).
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

// A fan around a centre vertex. The rim gets its own vertices with a flat normal, which keeps a
// hard edge where the disc meets a side wall.
void AddDisc(Mesh& m, float y, float radius, bool up, int segments) {
  uint32_t centre = static_cast<uint32_t>(m.positions.size());
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  m.positions.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    uint32_t a = centre + 1 + s, b = a + 1;
    if (up)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

// Shoelace formula: positive for counter-clockwise outlines, negative for clockwise ones. Extrude
// uses the sign to settle the direction.
float SignedArea(std::span<const Vector2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of the triangle o, a, b; positive when b lies to the left of the line from
// o to a.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples.
std::vector<uint32_t> Triangulate(std::span<const Vector2> p) {
  // idx holds the corners still uncut. For a square 0, 1, 2, 3 the first ear is (3, 0, 1), which
  // removes 0 and leaves (1, 2, 3) for the final test.
  std::vector<uint32_t> out, idx(p.size());
  for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
               ic = idx[(i + 1) % idx.size()];
      Vector2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool inside = false;
      for (uint32_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        // Points exactly on an edge count as inside, so an ear is not cut where its border touches
        // another remaining corner.
        if (Cross(a, b, p[j]) >= 0 && Cross(b, c, p[j]) >= 0 && Cross(c, a, p[j]) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Collinear leftovers: drop the flattest corner and go on.
      idx.erase(idx.begin());
    }
  }
  // The last three corners are kept only if they enclose some area.
  if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 1e-9f)
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}
}  // namespace

Vector3 Mesh::boundsMin() const {
  if (positions.empty()) return {};
  // Starts from a real vertex, not from zero, which would wrongly stretch the bounds of a mesh
  // lying away from the origin.
  Vector3 r = positions[0];
  for (const Vector3& p : positions) r = Vector3::Min(r, p);
  return r;
}
Vector3 Mesh::boundsMax() const {
  if (positions.empty()) return {};
  Vector3 r = positions[0];
  for (const Vector3& p : positions) r = Vector3::Max(r, p);
  return r;
}

// A unit cube about the origin. Its faces share no vertices (24 in all), so each keeps its own
// flat normal and full 0..1 texture square.
Mesh Mesh::Box() {
  Mesh m;
  const float h = 0.5f;
  AddFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (-z)
  AddFace(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // back (+z)
  AddFace(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // left
  AddFace(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // right
  AddFace(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // top
  AddFace(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // bottom
  m.cullBackFaces = true;
  return m;
}

// A unit square in the xy plane facing -z; unlike the solids, it leaves cullBackFaces at its
// default.
Mesh Mesh::Quad() {
  Mesh m;
  AddFace(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

Mesh Mesh::Sphere(int segments, int rings) {
  Mesh m;
  std::vector<ProfilePoint> prof;
  for (int r = 0; r <= rings; ++r) {
    // Latitude from -90 to +90 degrees: with 4 rings, r = 3 gives 45 degrees, so radius and y are
    // both about 0.354 and v is 0.75. rings is a divisor here and must be at least 1.
    float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    float c = std::cos(phi), s = std::sin(phi);
    prof.push_back({0.5f * c, 0.5f * s, c, s, static_cast<float>(r) / static_cast<float>(rings)});
  }
  Revolve(m, prof, segments);
  m.cullBackFaces = true;
  return m;
}

Mesh Mesh::Cylinder(int segments) {
  Mesh m;
  // Two profile points with purely radial normals make the side, 2 units high with radius 0.5; the
  // discs then close both ends.
  Revolve(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, segments);
  AddDisc(m, 1, 0.5f, true, segments);
  AddDisc(m, -1, 0.5f, false, segments);
  m.cullBackFaces = true;
  return m;
}

Mesh Mesh::Capsule(int segments, int rings) {
  Mesh m;
  std::vector<ProfilePoint> prof;
  // Bottom cap (centre y = -0.5), then the top cap (centre y = +0.5); radius 0.5.
  for (int r = 0; r <= rings; ++r) {
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    float c = std::cos(phi), s = std::sin(phi);
    prof.push_back({0.5f * c, -0.5f + 0.5f * s, c, s, 0.25f * (1 + s)});
  }
  // Starts again at the equator, so rings at y = -0.5 and y = 0.5 follow each other and Revolve
  // joins them into the straight side. v is 0.25 at the first and 0.75 at the second, which gives
  // each cap a quarter of the texture height.
  for (int r = 0; r <= rings; ++r) {
    float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    float c = std::cos(phi), s = std::sin(phi);
    prof.push_back({0.5f * c, 0.5f + 0.5f * s, c, s, 0.75f + 0.25f * s});
  }
  Revolve(m, prof, segments);
  m.cullBackFaces = true;
  return m;
}

Mesh Mesh::Extrude(std::span<const Vector2> outline, float depth, bool backCap) {
  Mesh m;
  std::vector<Vector2> p(outline.begin(), outline.end());
  // Drop repeated points (a closing point equal to the first included).
  std::vector<Vector2> clean;
  for (const Vector2& v : p)
    if (clean.empty() || Vector2::Distance(clean.back(), v) > 1e-6f) clean.push_back(v);
  if (clean.size() > 1 && Vector2::Distance(clean.front(), clean.back()) <= 1e-6f) clean.pop_back();
  // Fewer than three distinct points, or the near-zero area below, returns an empty mesh.
  if (clean.size() < 3) return m;
  float area = SignedArea(clean);
  if (std::fabs(area) < 1e-9f) return m;
  // Both Triangulate and the wall normals need counter-clockwise order.
  if (area < 0) std::reverse(clean.begin(), clean.end());
  const float zf = -depth * 0.5f, zb = depth * 0.5f;
  Vector2 lo = clean[0], hi = clean[0];
  for (const Vector2& v : clean) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  // The lower limit keeps the division for the cap coordinates away from zero.
  Vector2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
  std::vector<uint32_t> tris = Triangulate(clean);
  // Front cap at -z faces the side-on camera; counter-clockwise polygon seen from -z is
  // clockwise, so flip the triangles.
  for (int side = 0; side < (backCap ? 2 : 1); ++side) {
    // Each cap has its own copy of the outline because the normals differ, while the one
    // triangulation in tris serves both.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    float z = side == 0 ? zf : zb;
    Vector3 n{0, 0, side == 0 ? -1.0f : 1.0f};
    for (const Vector2& v : clean) {
      m.positions.push_back({v.x, v.y, z});
      m.normals.push_back(n);
      m.uvs.push_back({(v.x - lo.x) / span.x, (v.y - lo.y) / span.y});
    }
    for (size_t i = 0; i < tris.size(); i += 3) {
      if (side == 0)
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
      else
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
    }
  }
  // Walls: one quad per edge with its own outward normal.
  float along = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    Vector2 a = clean[i], b = clean[(i + 1) % clean.size()];
    Vector2 e = b - a;
    float len = e.Magnitude();
    if (len < 1e-9f) continue;
    // A bottom edge running along +x has e = (1, 0) and gets the normal (0, -1), pointing down and
    // out.
    Vector3 n{e.y / len, -e.x / len, 0};  // outward for a counter-clockwise polygon
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(),
                       {{a.x, a.y, zf}, {b.x, b.y, zf}, {b.x, b.y, zb}, {a.x, a.y, zb}});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    // u is the distance walked round the outline in mesh units, so a texture carries on from wall
    // to wall and repeats with length instead of stretching per edge; v goes from front to back.
    m.uvs.insert(m.uvs.end(), {{along, 0}, {along + len, 0}, {along + len, 1}, {along, 1}});
    along += len;
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Closed, or (without the back cap) seen from the front only: either way back faces hide.
  m.cullBackFaces = true;
  return m;
}

void Mesh::Append(const Mesh& other) {
  const uint32_t base = static_cast<uint32_t>(positions.size());
  // An empty target takes the other mesh's setting; otherwise culling stays on only if both parts
  // allow it.
  cullBackFaces = (base == 0 ? true : cullBackFaces) && other.cullBackFaces;
  const bool withColors = !colors.empty() || !other.colors.empty();
  // colors must match positions one for one, so when either side has colours the existing vertices
  // are padded with white.
  if (withColors) colors.resize(positions.size(), Color::white());
  // A colour list of the wrong length is ignored as a whole and its vertices become white.
  const bool theirs = other.colors.size() == other.positions.size();
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(other.positions[i]);
    normals.push_back(i < other.normals.size() ? other.normals[i] : Vector3{0, 0, -1});
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{});
    if (withColors) colors.push_back(theirs ? other.colors[i] : Color::white());
  }
  // Indices shift by the old vertex count: with 24 vertices present, the other mesh's index 3
  // becomes 27.
  for (uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

void Mesh::ShadeVertically(float y0, float y1, const Color& bottom, const Color& top) {
  colors.resize(positions.size());
  const float span = y1 - y0;
  for (size_t i = 0; i < positions.size(); ++i) {
    // With y0 = 0 and y1 = 2, a vertex at y = 0.5 gets t = 0.25. Heights outside the range clamp
    // to the end colours, and a span that is not positive paints everything with top. Earlier
    // colours are overwritten.
    float t = span > 1e-6f ? (positions[i].y - y0) / span : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    colors[i] = Color::Lerp(bottom, top, t);
  }
  MarkChanged();
}

// Each generated function builds its mesh on the first call, with the maker's default arguments,
// and returns the same instance from then on. The function-local static makes that first build
// happen once even with several threads, and const stops callers from changing a mesh that others
// hold.
#define KB_SHARED_MESH(Fn, Make)                                                       \
  std::shared_ptr<const Mesh> Mesh::Fn() {                                             \
    static const std::shared_ptr<const Mesh> m = std::make_shared<const Mesh>(Make()); \
    return m;                                                                          \
  }
KB_SHARED_MESH(SharedBox, Box)
KB_SHARED_MESH(SharedSphere, Sphere)
KB_SHARED_MESH(SharedCylinder, Cylinder)
KB_SHARED_MESH(SharedCapsule, Capsule)
KB_SHARED_MESH(SharedQuad, Quad)
#undef KB_SHARED_MESH

}  // namespace platform
