#include "scenery/TerrainDressing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/SceneryMeshes.h"

namespace kickabout {

using platform::Color;
using platform::Mesh;
using scenery::Rect2;

namespace {

/// A child carrying one custom mesh, drawn white so its vertex colours show as they are.
platform::GameObject& AddMeshChild(platform::GameObject& parent, const std::string& name,
                                   Mesh mesh) {
  platform::GameObject& child =
      platform::Runtime::Current().CreateGameObject(name, &parent.transform());
  child.SetLayer(parent.layer());
  child.transform().SetLocalPosition({0, 0, 0});
  child.transform().SetLocalRotation(platform::Quaternion::identity());
  child.transform().SetLocalScale({1, 1, 1});
  auto* mr = child.AddComponent<platform::MeshRenderer>();
  mr->material.color = Color::white();
  mr->SetCustomMesh(std::make_shared<const Mesh>(std::move(mesh)));
  return child;
}

bool IsUnrotated(const platform::Transform& t) {
  const platform::Vector3 e = t.eulerAngles();
  auto near0 = [](float a) {
    float m = std::fmod(std::fabs(a), 360.0f);
    return m < 0.01f || m > 359.99f;
  };
  return near0(e.x) && near0(e.y) && near0(e.z);
}

}  // namespace

void TerrainDressing::Describe(platform::TypeBuilder<TerrainDressing>& t) {
  t.Field("grassTop", &TerrainDressing::grassTop)
      .Field("grassSide", &TerrainDressing::grassSide)
      .Field("grassEdge", &TerrainDressing::grassEdge)
      .Field("soilTop", &TerrainDressing::soilTop)
      .Field("soilDeep", &TerrainDressing::soilDeep)
      .Field("wallTop", &TerrainDressing::wallTop)
      .Field("wallDeep", &TerrainDressing::wallDeep)
      .Field("wallEdge", &TerrainDressing::wallEdge)
      .Field("lipHeight", &TerrainDressing::lipHeight)
      .Field("lipOverhang", &TerrainDressing::lipOverhang)
      .Field("bevel", &TerrainDressing::bevel)
      .Field("edgeWidth", &TerrainDressing::edgeWidth)
      .Field("belowBorder", &TerrainDressing::belowBorder)
      .Field("soilShadeDepth", &TerrainDressing::soilShadeDepth)
      .Field("props", &TerrainDressing::props)
      .Field("propSpacing", &TerrainDressing::propSpacing)
      .Field("propNearZ", &TerrainDressing::propNearZ)
      .Field("propFarZ", &TerrainDressing::propFarZ)
      .Field("propClearance", &TerrainDressing::propClearance);
}

void TerrainDressing::Dress() {
  if (dressed_) return;
  dressed_ = true;
  groundCount_ = wallCount_ = 0;
  Level* level = platform::FindObjectOfType<Level>();
  if (!level) {
    platform::Log::Warning("TerrainDressing: no Level in the scene, nothing to dress");
    return;
  }
  // Lowest point the solid below raised ground reaches: under the bottom border, or under the
  // lowest box when the level has no border marker.
  std::vector<platform::BoxCollider*> boxes =
      level->gameObject().GetComponentsInChildren<platform::BoxCollider>(true);
  float bottom = 0;
  bool haveBottom = false;
  if (level->borderBottom) {
    bottom = level->borderBottom->position().y;
    haveBottom = true;
  }
  for (platform::BoxCollider* b : boxes) {
    const float y = b->bounds().min().y;
    bottom = haveBottom ? std::min(bottom, y) : y;
    haveBottom = true;
  }
  bottom -= belowBorder;

  std::vector<platform::GameObject*> grounds;
  for (platform::BoxCollider* box : boxes) {
    if (box->isTrigger) continue;
    platform::GameObject& go = box->gameObject();
    if (go.GetComponentInParent<Goal>()) continue;  // the goal dressing's work
    auto* mr = go.GetComponent<platform::MeshRenderer>();
    if (!mr || mr->mesh != platform::MeshKind::Extruded) continue;  // devices bring their own look
    if (IsGroundMaterial(box->material.name)) {
      DressGround(go, *mr, *box, bottom);
      grounds.push_back(&go);
      ++groundCount_;
    } else {
      DressWall(go, *mr, *box);
      ++wallCount_;
    }
  }
  ScatterProps(*level, grounds);
}

void TerrainDressing::DressGround(platform::GameObject& go, platform::MeshRenderer& mr,
                                  const platform::BoxCollider& box, float bottomWorldY) {
  const platform::Transform& t = go.transform();
  const platform::Vector3 s = t.lossyScale();
  const float sy = std::fabs(s.y) > 1e-6f ? std::fabs(s.y) : 1.0f;
  const float hw = box.size.x * 0.5f, hh = box.size.y * 0.5f, hd = box.size.z * 0.5f;
  const float cx = box.center.x, cy = box.center.y;
  const float top = cy + hh;
  float low = cy - hh;
  // Raised ground standing upright reaches down past the view; tilted planks keep their shape.
  if (IsUnrotated(t)) low = std::min(low, (bottomWorldY - t.position().y) / sy);

  const float lip = std::min(lipHeight / sy, box.size.y * 0.6f);
  const float shade = soilShadeDepth / sy;
  Mesh soil = scenery::ShadedBlock({cx - hw, low, cx + hw, top - lip * 0.5f}, -hd, hd, 0, soilDeep,
                                   soilTop);
  // Soil darkens over the first metres, then stays deep.
  soil.ShadeVertically(top - shade, top, soilDeep, soilTop);
  mr.material.color = Color::white();
  mr.SetCustomMesh(std::make_shared<const Mesh>(std::move(soil)));
  AddSoilDetail(go, {cx - hw, low, cx + hw, top - lip}, -hd, sy);

  const float o = lipOverhang;
  Mesh lipMesh = scenery::ShadedBlock({cx - hw - o, top - lip, cx + hw + o, top}, -hd - o, hd + o,
                                      bevel, grassSide, grassTop);
  // A dark seam just under the lip: the grass casts a soft shadow on the soil face.
  const float seam = std::min(0.14f / sy, lip * 0.5f);
  Mesh seamMesh =
      scenery::ShadedBlock({cx - hw - o * 0.5f, top - lip - seam, cx + hw + o * 0.5f, top - lip},
                           -hd - o * 0.5f, hd + o * 0.5f, 0, soilTop, grassEdge);
  lipMesh.Append(seamMesh);
  AddMeshChild(go, "Lip", std::move(lipMesh));
}

void TerrainDressing::AddSoilDetail(platform::GameObject& go, const scenery::Rect2& face,
                                    float frontZ, float sy) {
  // Low-poly pebbles and a strata line just in front of the soil's front face, placed from the
  // box's own position so a level always looks the same.
  const platform::Vector3 at = go.transform().position();
  scenery::Scatter rng(static_cast<unsigned>(std::lround(at.x * 13.0f + at.y * 71.0f + 5000.0f)));
  Mesh detail;
  const float z0 = frontZ - 0.03f, z1 = frontZ + 0.01f;
  const float visibleDepth = std::min(face.height(), 14.0f / sy);
  const Color pebble = Color::Lerp(soilDeep, soilTop, 0.35f);
  const Color pebbleLight = Color::Lerp(soilTop, grassTop, 0.15f);
  const float area = face.width() * visibleDepth * sy;
  const int count = std::clamp(static_cast<int>(area / 6.0f), 0, 400);
  for (int i = 0; i < count; ++i) {
    const float w = rng.Range(0.25f, 0.7f), h = rng.Range(0.15f, 0.4f) / sy;
    const float x = rng.Range(face.x0 + w, face.x1 - w);
    const float y = face.y1 - rng.Range(0.5f / sy, visibleDepth);
    if (face.x1 - face.x0 < 2 * w) break;
    detail.Append(scenery::ShadedBlock({x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f}, z0,
                                       z1, std::min(w, h) * 0.4f, pebble, pebbleLight));
  }
  // A darker stratum a little under the grass.
  const float band = face.y1 - 1.6f / sy;
  if (band - 0.2f / sy > face.y0)
    detail.Append(scenery::ShadedBlock({face.x0, band - 0.18f / sy, face.x1, band}, z0, z1, 0,
                                       soilDeep, Color::Lerp(soilDeep, soilTop, 0.5f)));
  if (!detail.positions.empty()) AddMeshChild(go, "SoilDetail", std::move(detail));
}

void TerrainDressing::DressWall(platform::GameObject& go, platform::MeshRenderer& mr,
                                const platform::BoxCollider& box) {
  const float hw = box.size.x * 0.5f, hh = box.size.y * 0.5f, hd = box.size.z * 0.5f;
  const float cx = box.center.x, cy = box.center.y;
  const Rect2 outer{cx - hw, cy - hh, cx + hw, cy + hh};
  // The body shows on the sides the perspective reveals: mid tone, darker towards its foot.
  const Color bodyTop = Color::Lerp(wallDeep, wallTop, 0.45f);
  Mesh body = scenery::ShadedBlock(outer, -hd, hd, 0, wallDeep, bodyTop);
  body.ShadeVertically(std::max(outer.y0, outer.y1 - 10.0f), outer.y1, wallDeep, bodyTop);
  // The dark outline: a frame just in front of the body, around the lighter face.
  const float e0 = std::min(edgeWidth, std::min(hw, hh) * 0.4f);
  if (e0 > 0) {
    Mesh frame = scenery::ShadedBlock({outer.x0, outer.y0, outer.x1, outer.y1}, -hd - 0.02f,
                                      -hd + 0.01f, 0, wallEdge, wallEdge);
    body.Append(frame);
  }
  mr.material.color = Color::white();
  mr.SetCustomMesh(std::make_shared<const Mesh>(std::move(body)));
  // A lighter face panel just in front of the body leaves a dark outline around it.
  const float e = std::min(edgeWidth, std::min(hw, hh) * 0.4f);
  const Rect2 inner{outer.x0 + e, outer.y0 + e, outer.x1 - e, outer.y1 - e};
  if (inner.width() <= 0 || inner.height() <= 0) return;
  Mesh face = scenery::ShadedBlock(inner, -hd - 0.04f, -hd + 0.02f, bevel, wallDeep, wallTop);
  // Shade over at most the top 10 m, so tall rock keeps its lighter colour where it is seen.
  face.ShadeVertically(std::max(inner.y0, inner.y1 - 10.0f), inner.y1, wallDeep, wallTop);
  AddMeshChild(go, "Face", std::move(face));
}

void TerrainDressing::ScatterProps(Level& lv, const std::vector<platform::GameObject*>& grounds) {
  if (props.empty() || propSpacing <= 0.5f) return;
  const platform::Vector3 start = lv.GetStartPosition();
  const bool hasGoal = static_cast<bool>(lv.goal);
  const platform::Vector3 goal = hasGoal ? lv.goal->transform().position() : platform::Vector3{};
  float left = -1e9f, right = 1e9f;
  if (lv.borderLeft) left = lv.borderLeft->position().x - 20.0f;
  if (lv.borderRight) right = lv.borderRight->position().x + 20.0f;

  platform::GameObject& holder =
      platform::Runtime::Current().CreateGameObject("Props", &transform());
  int placed = 0;
  for (platform::GameObject* g : grounds) {
    if (!IsUnrotated(g->transform())) continue;
    auto* box = g->GetComponent<platform::BoxCollider>();
    const platform::Bounds b = box->bounds();
    if (b.max().x - b.min().x < 4.0f) continue;
    // Seeded by the box's place: the same level always gets the same props.
    scenery::Scatter rng(
        static_cast<unsigned>(std::lround(b.min().x * 7.0f + b.max().y * 131.0f + 1000.0f)));
    for (float x = std::max(b.min().x, left) + rng.Range(1.0f, propSpacing);
         x < std::min(b.max().x, right) - 1.0f; x += propSpacing * rng.Range(0.6f, 1.4f)) {
      if (std::fabs(x - start.x) < propClearance) continue;
      if (hasGoal && std::fabs(x - goal.x) < propClearance) continue;
      const std::string& name =
          props[static_cast<size_t>(rng.Next() * static_cast<float>(props.size())) % props.size()];
      const float z = rng.Range(propNearZ, propFarZ);
      platform::GameObject* p = platform::Runtime::Current().Instantiate(name, &holder.transform());
      if (!p) continue;  // Instantiate logged the missing template
      p->transform().SetPosition({x, b.max().y, z});
      const float scale = rng.Range(0.8f, 1.25f);
      p->transform().SetLocalScale(p->transform().localScale() * scale);
      p->transform().SetLocalEulerAngles({0, rng.Range(-25.0f, 25.0f), 0});
      ++placed;
    }
  }
  (void)placed;
}

}  // namespace kickabout
