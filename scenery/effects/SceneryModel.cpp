/*
 * Builds the scenery models from scaled spheres and boxes. Ball and Block pass a primitive to
 * Placed, which sizes, moves and paints it; the model functions append such parts into one mesh,
 * and Build picks the function for a kind. Awake builds the mesh for the model field once and
 * gives it to the renderer, so a later change of that field has no effect on what is drawn.
 */
#include "scenery/effects/SceneryModel.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kickabout {

using platform::Color;
using platform::Mesh;
using platform::Vector3;

namespace {

constexpr int kSphereSegments = 9;  // low-poly: facets show, as they should
constexpr int kSphereRings = 6;

/// `part` scaled by `size`, moved to `at`, painted `color` (normals follow the scaling).
Mesh Placed(Mesh part, Vector3 at, Vector3 size, Color color) {
  for (size_t i = 0; i < part.positions.size(); ++i) {
    Vector3& p = part.positions[i];
    p = {p.x * size.x + at.x, p.y * size.y + at.y, p.z * size.z + at.z};
    if (i < part.normals.size()) {
      Vector3& n = part.normals[i];
      // Normals divide by the size where positions multiply, which keeps them perpendicular to a
      // stretched surface. For size {4, 1, 1} a normal along {1, 1, 0} becomes {0.25, 1, 0} before
      // it is normalised. No component of size may therefore be zero.
      n = Vector3{n.x / size.x, n.y / size.y, n.z / size.z}.Normalized();
    }
  }
  // One colour per vertex, so the colour list must match the positions in length.
  part.colors.assign(part.positions.size(), color);
  part.MarkChanged();
  return part;
}

Mesh Ball(Vector3 at, Vector3 size, Color color) {
  return Placed(Mesh::Sphere(kSphereSegments, kSphereRings), at, size, color);
}

Mesh Block(Vector3 at, Vector3 size, Color color) { return Placed(Mesh::Box(), at, size, color); }

// Centre x, y, z and width d of one ball; Cloud derives the height and depth from d, so d 10 gives
// a size of 10 by 8 by 7.
struct Puff {
  float x, y, z, d;
};

// A cloud: a few flattened puffs, white on top, greyer towards the belly.
Mesh Cloud(std::span<const Puff> puffs) {
  Mesh m;
  for (const Puff& p : puffs)
    m.Append(Ball({p.x, p.y, p.z}, {p.d, p.d * 0.8f, p.d * 0.7f}, Color::white()));
  // Shading the joined mesh gives all puffs one common gradient over y -5 to 5, instead of one
  // gradient per puff.
  m.ShadeVertically(-5.0f, 5.0f, Color{0.74f, 0.79f, 0.86f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f});
  return m;
}

constexpr Puff kPuff[] = {{-5, 0, 0, 8}, {0, 2, 0, 10}, {5, 0.5f, 0, 8}, {0, -1.5f, 0.5f, 9}};
constexpr Puff kLong[] = {
    {-8, 0, 0, 7}, {-3, 1.5f, 0, 9}, {3, 1.2f, 0, 9}, {8, 0, 0, 7}, {0, -1.5f, 0.5f, 10}};
constexpr Puff kTall[] = {
    {-3, 0, 0, 8}, {1, 3, 0, 9}, {3, 6, 0, 7}, {4, 0, 0, 8}, {0, -1.5f, 0.5f, 9}};

Mesh Aeroplane() {
  const Color cream{0.95f, 0.92f, 0.85f, 1}, red{0.85f, 0.27f, 0.23f, 1},
      glass{0.56f, 0.78f, 0.91f, 1};
  Mesh m;
  m.Append(Ball({0, 0, 0}, {4.0f, 0.85f, 0.85f}, cream));        // fuselage
  m.Append(Ball({-1.95f, 0, 0}, {0.75f, 0.75f, 0.75f}, red));    // nose
  m.Append(Block({-0.3f, 0.05f, 0}, {1.1f, 0.12f, 5.0f}, red));  // wing
  m.Append(Block({1.75f, 0.55f, 0}, {0.6f, 0.9f, 0.1f}, red));   // tail fin
  m.Append(Block({1.8f, 0.1f, 0}, {0.5f, 0.08f, 1.6f}, red));    // stabiliser
  m.Append(Ball({-0.6f, 0.4f, 0}, {0.8f, 0.5f, 0.55f}, glass));  // cockpit
  return m;
}

// Two crossed blades, thin along x and centred on the origin, so a turn about the x axis leaves
// the hub in place.
Mesh Propeller() {
  const Color dark{0.23f, 0.25f, 0.28f, 1};
  Mesh m;
  m.Append(Block({0, 0, 0}, {0.06f, 1.6f, 0.18f}, dark));
  m.Append(Block({0, 0, 0}, {0.06f, 0.18f, 1.6f}, dark));
  m.Append(Ball({0, 0, 0}, {0.25f, 0.25f, 0.25f}, Color{0.72f, 0.74f, 0.78f, 1}));  // spinner
  return m;
}

Mesh Fish() {
  const Color orange{0.94f, 0.54f, 0.17f, 1}, fin{0.88f, 0.38f, 0.16f, 1},
      belly{1.0f, 0.85f, 0.6f, 1};
  Mesh m = Ball({0, 0, 0}, {0.22f, 0.28f, 0.55f}, Color::white());
  // Shaded before the fins and eyes are appended, so those keep their flat colours.
  m.ShadeVertically(-0.14f, 0.1f, belly, orange);
  m.Append(Block({0, 0, -0.33f}, {0.04f, 0.24f, 0.16f}, fin));  // tail
  m.Append(Block({0, 0.15f, 0}, {0.03f, 0.1f, 0.18f}, fin));    // back fin
  const Color eye{0.12f, 0.14f, 0.16f, 1};
  m.Append(Ball({0.09f, 0.05f, 0.18f}, {0.05f, 0.05f, 0.05f}, eye));
  m.Append(Ball({-0.09f, 0.05f, 0.18f}, {0.05f, 0.05f, 0.05f}, eye));
  return m;
}

}  // namespace

Mesh SceneryModel::Build(SceneryModelKind kind) {
  switch (kind) {
    case SceneryModelKind::CloudPuff:
      return Cloud(kPuff);
    case SceneryModelKind::CloudLong:
      return Cloud(kLong);
    case SceneryModelKind::CloudTall:
      return Cloud(kTall);
    case SceneryModelKind::Aeroplane:
      return Aeroplane();
    case SceneryModelKind::Propeller:
      return Propeller();
    case SceneryModelKind::Fish:
      return Fish();
  }
  // Reached only by a value outside the enum, which yields an empty mesh.
  return {};
}

void SceneryModel::Describe(platform::TypeBuilder<SceneryModel>& t) {
  t.Field("model", &SceneryModel::model);
}

void SceneryModel::Awake() {
  auto* renderer = GetComponent<platform::MeshRenderer>();
  if (!renderer) {
    platform::Log::Error("SceneryModel: '" + name() + "' has no MeshRenderer to draw with");
    return;
  }
  renderer->SetCustomMesh(std::make_shared<const Mesh>(Build(model)));
}

}  // namespace kickabout
