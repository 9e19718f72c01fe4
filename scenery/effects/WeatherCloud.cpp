/*
 * Keeps a fixed pool of clouds drifting leftwards. Start creates the pool hidden and then
 * activates all of it at once with isPopulating set; afterwards Update looks for Deactivated
 * clouds and sends them out again through ActivateCloud. NextCloudPosition chooses the place from
 * the level borders, the isPopulating flag and the height of the cloud sent before.
 */
#include "scenery/effects/WeatherCloud.h"

#include <cmath>

#include "game/course/BorderContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "scenery/effects/Cloud.h"

namespace kickabout {

using platform::Vector3;

void WeatherCloud::Describe(platform::TypeBuilder<WeatherCloud>& t) {
  t.Field("cloudTemplates", &WeatherCloud::cloudTemplates)
      .Field("maxClouds", &WeatherCloud::maxClouds)
      .Field("borderOffsetHorizontal", &WeatherCloud::borderOffsetHorizontal)
      .Field("borderOffsetTop", &WeatherCloud::borderOffsetTop)
      .Field("borderOffsetBottom", &WeatherCloud::borderOffsetBottom)
      .Field("cloudZ", &WeatherCloud::cloudZ)
      .Field("minDistanceY", &WeatherCloud::minDistanceY)
      .Field("borderContainer", &WeatherCloud::borderContainer)
      .Field("startScale", &WeatherCloud::startScale);
}

void WeatherCloud::Awake() { random_.Seed(ScenerySeed(0xc10d)); }

void WeatherCloud::Start() {
  if (!borderContainer) borderContainer = platform::FindObjectOfType<BorderContainer>();
  if (!borderContainer || !borderContainer->HasBorders())
    platform::Log::Warning("WeatherCloud: '" + name() +
                           "' finds no level borders; clouds start at the origin");
  if (maxClouds > 0 && cloudTemplates.empty()) {
    platform::Log::Error("WeatherCloud: '" + name() + "' has no cloud templates; no clouds");
    return;
  }
  for (int i = 0; i < maxClouds; ++i) {
    // Templates are taken in turn: two templates and six clouds give 0, 1, 0, 1, 0, 1. The empty
    // check above keeps the modulo from dividing by zero.
    const std::string& tpl = cloudTemplates[static_cast<size_t>(i) % cloudTemplates.size()];
    platform::GameObject* go = platform::Instantiate(tpl, &transform());
    if (!go) {
      platform::Log::Error("WeatherCloud: cannot create a cloud from template '" + tpl + "'");
      continue;
    }
    Cloud* cloud = go->GetComponent<Cloud>();
    if (!cloud) {
      platform::Log::Warning("WeatherCloud: template '" + tpl + "' has no Cloud; one is added");
      cloud = go->AddComponent<Cloud>();
    }
    // Update picks clouds by this state, so a new one must carry it to count as free.
    cloud->state = CloudState::Deactivated;
    go->SetActive(false);
    clouds.emplace_back(cloud);
  }
  isPopulating = true;
  for (auto& c : clouds)
    if (Cloud* cloud = c.get()) ActivateCloud(*cloud);
  isPopulating = false;
}

void WeatherCloud::Update() {
  for (auto& c : clouds) {
    Cloud* cloud = c.get();
    if (cloud && cloud->state == CloudState::Deactivated) {
      ActivateCloud(*cloud);
      // One cloud per frame: if three are free together, they leave over three frames.
      break;
    }
  }
}

Vector3 WeatherCloud::NextCloudPosition() {
  BorderContainer* b = borderContainer.get();
  if (!b || !b->HasBorders()) return Vector3::zero();
  const float left = b->borderLeft->position().x;
  const float right = b->borderRight->position().x;
  const float top = b->borderTop->position().y;
  const float bottom = b->borderBottom->position().y;
  float x = right + borderOffsetHorizontal;
  // With borders at -20 and 20 and an offset of 10, a cloud normally starts at x 30; while
  // populating it starts anywhere from -10 to 30.
  if (isPopulating) x -= random_.Range(0.0f, right - left);
  float y = random_.Range(bottom + borderOffsetBottom, top - borderOffsetTop);
  // The first cloud skips this test, because lastActivatePosition does not hold a real height yet.
  if (totalCloudsActivated > 0 && std::fabs(y - lastActivatePosition.y) < minDistanceY)
    y += minDistanceY;
  return {x, y, cloudZ};
}

void WeatherCloud::ActivateCloud(Cloud& cloud) {
  // The order of the random draws here and in NextCloudPosition is part of the result: changing it
  // changes the sky for a given seed.
  const float drift = -random_.Range(MIN_DRIFT, MAX_DRIFT);
  float deactivateX = -borderOffsetHorizontal;
  if (BorderContainer* b = borderContainer.get(); b && b->HasBorders())
    deactivateX = b->borderLeft->position().x - borderOffsetHorizontal;
  const float sx = random_.Range(2.5f, 3.5f);
  const float sy = random_.Range(2.5f, 3.0f);
  const float sz = random_.Range(2.0f, 3.0f);
  // The x scale, for example, ends up between 0.375 and 0.525.
  const Vector3 largest = Vector3{sx, sy, sz} * SIZE_FACTOR;
  const Vector3 position = NextCloudPosition();
  cloud.Activate(position, drift, deactivateX, startScale, largest, isPopulating);
  // Stored only after NextCloudPosition has compared against the previous cloud.
  lastActivatePosition = position;
  ++totalCloudsActivated;
}

}  // namespace kickabout
