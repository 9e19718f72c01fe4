/*
 * Flies a single reused aeroplane across the level at random intervals. Awake creates it hidden
 * and draws the first wait; Update then counts down in Idle, calls SpawnAirplane, and in Fly
 * watches for the aeroplane to pass the far border before hiding it and going back to Idle.
 */
#include "scenery/effects/PlaneSpawner.h"

#include "game/course/BorderContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenery/effects/Airplane.h"

namespace kickabout {

void PlaneSpawner::Describe(platform::TypeBuilder<PlaneSpawner>& t) {
  t.Field("borderContainer", &PlaneSpawner::borderContainer)
      .Field("maxUpOffset", &PlaneSpawner::maxUpOffset)
      .Field("horizontalOffset", &PlaneSpawner::horizontalOffset)
      .Field("airplaneTemplate", &PlaneSpawner::airplaneTemplate);
}

void PlaneSpawner::Awake() {
  random_.Seed(ScenerySeed(0xa1e0));
  if (!borderContainer) borderContainer = platform::FindObjectOfType<BorderContainer>();
  timeBeforeSpawn = random_.Range(FIRST_WAIT_MIN, FIRST_WAIT_MAX);
  if (airplaneTemplate.empty()) {
    platform::Log::Error("PlaneSpawner: '" + name() + "' names no aeroplane template");
    return;
  }
  platform::GameObject* go = platform::Instantiate(airplaneTemplate, &transform());
  if (!go) {
    platform::Log::Error("PlaneSpawner: cannot create the aeroplane from '" + airplaneTemplate +
                         "'");
    return;
  }
  airplane = go->GetComponent<Airplane>();
  if (!airplane) {
    platform::Log::Error("PlaneSpawner: template '" + airplaneTemplate + "' has no Airplane");
    platform::Destroy(go);
    // The airplane reference stays null here, which makes Update and SpawnAirplane return early.
    return;
  }
  go->SetActive(false);
}

// Does not change state or the timer; Update does both after calling it.
void PlaneSpawner::SpawnAirplane() {
  Airplane* plane = airplane.get();
  BorderContainer* b = borderContainer.get();
  if (!plane || !b || !b->HasBorders()) return;
  // The integer Range excludes its upper bound, so the speed is a whole number from 5 to 8 or 9
  // metres per second.
  const float flySpeed = static_cast<float>(random_.Range(MIN_SPEED, MAX_SPEED));
  const bool fromLeft = random_.Range(0, 2) == 0;
  platform::Vector3 start = transform().position();
  start.x = fromLeft ? b->borderLeft->position().x - horizontalOffset
                     : b->borderRight->position().x + horizontalOffset;
  start.y += random_.Range(0.0f, maxUpOffset);
  // The sign carries the direction: positive flies right from the left side, negative flies left
  // from the right side.
  plane->Spawn(start, fromLeft ? flySpeed : -flySpeed);
}

void PlaneSpawner::Update() {
  BorderContainer* b = borderContainer.get();
  Airplane* plane = airplane.get();
  // Without borders or an aeroplane the countdown stands still too.
  if (!b || !b->HasBorders() || !plane) return;
  if (state == PlaneState::Idle) {
    timeBeforeSpawn -= platform::Time::deltaTime();
    if (timeBeforeSpawn <= 0.0f && !plane->IsShown()) {
      SpawnAirplane();
      timeBeforeSpawn = random_.Range(NEXT_WAIT_MIN, NEXT_WAIT_MAX);
      state = PlaneState::Fly;
    }
    return;
  }
  const float x = plane->transform().position().x;
  // The direction picks which border counts. With the left border at -40 and an offset of 15, a
  // leftward flight ends once x drops below -55.
  const bool goneLeft = plane->speed < 0.0f && x < b->borderLeft->position().x - horizontalOffset;
  const bool goneRight = plane->speed > 0.0f && x > b->borderRight->position().x + horizontalOffset;
  if (goneLeft || goneRight) {
    plane->Despawn();
    state = PlaneState::Idle;
  }
}

}  // namespace kickabout
