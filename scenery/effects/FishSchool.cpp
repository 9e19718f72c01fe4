/*
 * Stocks the scene's water with circling fish. Awake seeds the random sequence, then Start hands
 * every Water found to FillWater, which works out the box in world space, splits its x extent into
 * one slot per fish and gives each new Fish its radius, speed and seed.
 */
#include "scenery/effects/FishSchool.h"

#include <algorithm>

#include "game/obstacles/Water.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "scenery/effects/Fish.h"

namespace kickabout {

using platform::Vector3;

void FishSchool::Describe(platform::TypeBuilder<FishSchool>& t) {
  t.Field("fishTemplate", &FishSchool::fishTemplate)
      .Field("fishPerWater", &FishSchool::fishPerWater)
      .Field("minSpeed", &FishSchool::minSpeed)
      .Field("maxSpeed", &FishSchool::maxSpeed)
      .Field("maxRadius", &FishSchool::maxRadius);
}

void FishSchool::Awake() { random_.Seed(ScenerySeed(0xf15c)); }

void FishSchool::Start() {
  if (fishTemplate.empty()) {
    platform::Log::Error("FishSchool: '" + name() + "' names no fish template");
    return;
  }
  for (Water* w : platform::FindObjectsOfType<Water>()) FillWater(*w);
}

void FishSchool::FillWater(Water& water) {
  platform::BoxCollider* box = water.boxCollider.get();
  if (!box) box = water.GetComponent<platform::BoxCollider>();
  // Leaving on a count of zero or less also keeps the slot division below from dividing by zero.
  if (!box || fishPerWater <= 0) return;
  const platform::Transform& wt = box->transform();
  const Vector3 centre = wt.TransformPoint(box->center);
  const Vector3 s = wt.lossyScale();
  const Vector3 half{std::abs(box->size.x * s.x) * 0.5f, std::abs(box->size.y * s.y) * 0.5f,
                     std::abs(box->size.z * s.z) * 0.5f};
  // Each fish circles in its own slot along the water's length.
  const float slotHalf = half.x / static_cast<float>(fishPerWater);
  // With half.x 6 and three fish, slotHalf is 2; less MARGIN that is 1.65, which the default
  // maxRadius cuts to 1.5 if half.z is at least 1.85.
  const float radius = std::min({slotHalf - MARGIN, half.z - MARGIN, maxRadius});
  // The height test also keeps bottom from rising above top.
  if (radius < MIN_RADIUS || half.y < 2.0f * MARGIN) {
    platform::Log::Info("FishSchool: water '" + water.name() + "' is too small for fish");
    return;
  }
  const float top = centre.y + half.y - MARGIN;
  const float bottom = centre.y - half.y + MARGIN;
  for (int i = 0; i < fishPerWater; ++i) {
    platform::GameObject* go = platform::Instantiate(fishTemplate, &transform());
    if (!go) {
      platform::Log::Error("FishSchool: cannot create a fish from '" + fishTemplate + "'");
      return;
    }
    Fish* f = go->GetComponent<Fish>();
    if (!f) {
      platform::Log::Error("FishSchool: template '" + fishTemplate + "' has no Fish");
      platform::Destroy(go);
      return;
    }
    // Slot centres: with half.x 6 and three fish they lie at -4, 0 and 4 from the centre.
    const float x = centre.x - half.x + slotHalf * (2.0f * static_cast<float>(i) + 1.0f);
    go->transform().SetPosition({x, random_.Range(bottom, top), centre.z});
    f->radius = radius;
    f->speed = random_.Range(minSpeed, maxSpeed);
    // Each fish gets its own sequence, seeded from the school's, so a fixed school seed repeats
    // them all.
    f->random().Seed(static_cast<uint32_t>(random_.Range(1, 1 << 30)));
    fish.emplace_back(f);
  }
}

}  // namespace kickabout
