#include "scenery/GoalDressing.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/course/Goal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/SceneryMeshes.h"

namespace kickabout {

using platform::Color;
using platform::Mesh;
using scenery::Rect2;

namespace {

/// A box from (x0, y0, z0) to (x1, y1, z1), one colour.
Mesh Block(float x0, float y0, float z0, float x1, float y1, float z1, const Color& c) {
  return scenery::ShadedBlock({x0, y0, x1, y1}, z0, z1, 0, c, c);
}

platform::MeshRenderer& AddPart(platform::GameObject& parent, const char* name, Mesh mesh, bool lit,
                                bool transparent) {
  platform::GameObject& child =
      platform::Runtime::Current().CreateGameObject(name, &parent.transform());
  child.SetLayer(parent.layer());
  auto* mr = child.AddComponent<platform::MeshRenderer>();
  mr->material.color = Color::white();
  mr->material.lit = lit;
  mr->material.transparent = transparent;
  mr->SetCustomMesh(std::make_shared<const Mesh>(std::move(mesh)));
  return *mr;
}

}  // namespace

void GoalDressing::Describe(platform::TypeBuilder<GoalDressing>& t) {
  t.Field("postColor", &GoalDressing::postColor)
      .Field("netColor", &GoalDressing::netColor)
      .Field("veilColor", &GoalDressing::veilColor)
      .Field("shadowColor", &GoalDressing::shadowColor)
      .Field("postWidth", &GoalDressing::postWidth)
      .Field("cordWidth", &GoalDressing::cordWidth)
      .Field("mesh", &GoalDressing::mesh);
}

int GoalDressing::Dress() {
  if (dressed_) return count_;
  dressed_ = true;
  for (Goal* g : platform::FindObjectsOfType<Goal>(true))
    if (DressGoal(*g)) ++count_;
  return count_;
}

bool GoalDressing::DressGoal(Goal& goal) {
  platform::Transform& root = goal.transform();
  platform::Transform* bar = root.Find("Crossbar");
  platform::Transform* net = root.Find("Net");
  auto* barBox = bar ? bar->gameObject().GetComponent<platform::BoxCollider>() : nullptr;
  auto* netBox = net ? net->gameObject().GetComponent<platform::BoxCollider>() : nullptr;
  if (!barBox || !netBox) {
    platform::Log::Warning("GoalDressing: goal '" + goal.name() +
                           "' has no Crossbar or Net, left as it is");
    return false;
  }
  // Goal space: the roof spans x in [-depth/2, depth/2]; the back wall lies on the side of s.
  const float s = net->localPosition().x >= 0 ? 1.0f : -1.0f;
  const float depth = barBox->size.x;
  const float top = bar->localPosition().y + barBox->size.y * 0.5f;  // top of the roof
  const float h = bar->localPosition().y - barBox->size.y * 0.5f;    // underside: mouth height
  const float mouth = -s * depth * 0.5f;
  const float back = net->localPosition().x;
  const float zHalf = barBox->size.z * 0.5f - 0.1f;
  const float pw = postWidth, cw = cordWidth;

  for (platform::Transform* part : {bar, net})
    if (auto* mr = part->gameObject().GetComponent<platform::MeshRenderer>()) mr->SetEnabled(false);

  platform::GameObject& look = platform::Runtime::Current().CreateGameObject("GoalLook", &root);
  look.SetLayer(goal.gameObject().layer());
  look.transform().SetLocalPosition({0, 0, 0});

  // Frame: mouth posts front and back (in z), the bar across the mouth, the back posts and the
  // roof's side bars. The front mouth post stands in front of the level's plane; it is thin so
  // the ball stays visible through the mouth.
  Mesh frame;
  const float mx0 = mouth - s * pw, mx1 = mouth;
  const float bx0 = back - pw * 0.5f, bx1 = back + pw * 0.5f;
  for (float z : {-zHalf, zHalf - pw}) {
    frame.Append(Block(std::min(mx0, mx1), 0, z, std::max(mx0, mx1), top, z + pw, postColor));
    frame.Append(Block(bx0, 0, z, bx1, top, z + pw, postColor));
    frame.Append(
        Block(std::min(mouth, back), top - pw, z, std::max(mouth, back), top, z + pw, postColor));
  }
  frame.Append(
      Block(std::min(mx0, mx1), top - pw, -zHalf, std::max(mx0, mx1), top, zHalf, postColor));
  frame.Append(Block(bx0, top - pw, -zHalf, bx1, top, zHalf, postColor));
  // Posts darken towards the ground (baked contact shadow).
  for (size_t i = 0; i < frame.positions.size(); ++i) {
    const float k = 0.7f + 0.3f * std::clamp(frame.positions[i].y / std::max(h, 0.5f), 0.0f, 1.0f);
    frame.colors[i] = {frame.colors[i].r * k, frame.colors[i].g * k, frame.colors[i].b * k, 1};
  }
  AddPart(look, "Frame", std::move(frame), true, false);

  // Net: vertical and horizontal cords on the back wall, cords along the roof, and the far side.
  Mesh cords;
  const float x0 = std::min(mouth, back), x1 = std::max(mouth, back);
  const float zBack = zHalf - pw * 0.5f;
  for (float z = -zHalf; z <= zHalf + 1e-3f; z += mesh)  // back wall, columns
    cords.Append(Block(back - cw, 0, z - cw * 0.5f, back + cw, top, z + cw * 0.5f, netColor));
  for (float y = mesh; y < top; y += mesh) {
    cords.Append(
        Block(back - cw, y - cw * 0.5f, -zHalf, back + cw, y + cw * 0.5f, zHalf, netColor));
    // far side (z = +zHalf): rows
    cords.Append(Block(x0, y - cw * 0.5f, zBack - cw, x1, y + cw * 0.5f, zBack + cw, netColor));
  }
  for (float x = x0 + mesh; x < x1; x += mesh) {
    cords.Append(
        Block(x - cw * 0.5f, 0, zBack - cw, x + cw * 0.5f, top, zBack + cw, netColor));  // far side
    cords.Append(
        Block(x - cw * 0.5f, top - cw, -zHalf, x + cw * 0.5f, top, zHalf, netColor));  // roof
  }
  AddPart(look, "Net", std::move(cords), false, false);

  // A faint veil behind the cords makes the goal's inside read as enclosed.
  // See-through: both of its faces show, so its blocks keep their back caps.
  Mesh veil = scenery::ShadedBlock({x0, 0, x1, top}, zBack, zBack + 0.02f, 0, veilColor, veilColor,
                                   /*backCap=*/true);
  veil.Append(scenery::ShadedBlock({back - 0.01f, 0, back + 0.01f, top}, -zHalf, zHalf, 0,
                                   veilColor, veilColor, /*backCap=*/true));
  AddPart(look, "Veil", std::move(veil), false, true);

  // Soft shadow on the ground: a dark band that fades out to both ends.
  Mesh shadow =
      Mesh::Extrude(scenery::BevelledOutline({x0 - 0.6f, 0.005f, x1 + 0.6f, 0.03f}, 0, false),
                    barBox->size.z + 0.4f);
  shadow.colors.assign(shadow.positions.size(), shadowColor);
  for (size_t i = 0; i < shadow.positions.size(); ++i) {
    const float px = shadow.positions[i].x;
    if (px < x0 - 0.3f || px > x1 + 0.3f) shadow.colors[i].a = 0;
  }
  AddPart(look, "Shadow", std::move(shadow), false, true);
  return true;
}

}  // namespace kickabout
