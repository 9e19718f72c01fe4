/*
 * Decides when and where the single meteor falls. Start puts it to rest, Step counts its idle time
 * and then draws for a launch each frame, and Meteor itself returns to Idle when the fall ends,
 * which lets the count resume.
 */
#include "scenery/effects/WeatherSky.h"

#include "game/course/BorderContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenery/effects/Meteor.h"

namespace kickabout {

void WeatherSky::Describe(platform::TypeBuilder<WeatherSky>& t) {
  t.Field("borderContainer", &WeatherSky::borderContainer)
      .Field("borderOffsetHorizontal", &WeatherSky::borderOffsetHorizontal)
      .Field("borderOffsetTop", &WeatherSky::borderOffsetTop)
      .Field("borderOffsetBottom", &WeatherSky::borderOffsetBottom)
      .Field("meteorZ", &WeatherSky::meteorZ)
      .Field("meteor", &WeatherSky::meteor);
}

void WeatherSky::Awake() { random_.Seed(ScenerySeed(0x5c1e)); }

void WeatherSky::Start() {
  if (!borderContainer) borderContainer = platform::FindObjectOfType<BorderContainer>();
  if (!meteor) {
    platform::Log::Error("WeatherSky: '" + name() + "' has no meteor");
    return;
  }
  meteor->Rest();
}

void WeatherSky::Step(float dt) {
  Meteor* m = meteor.get();
  BorderContainer* b = borderContainer.get();
  if (!m || !b || !b->HasBorders() || m->state != MeteorState::Idle) return;
  timeMeteorIdle += dt;
  // No number is drawn until the rest time is over. The odds are per frame, so the average further
  // wait depends on the frame rate: about 5.8 seconds at 60 frames per second.
  if (timeMeteorIdle <= IDLE_SECONDS || random_.Range(0, LAUNCH_ODDS) != 0) return;
  const float x = random_.Range(b->borderLeft->position().x - borderOffsetHorizontal,
                                b->borderRight->position().x + borderOffsetHorizontal);
  const float y = b->borderTop->position().y + borderOffsetTop;
  m->ActivateAt({x, y, meteorZ});
  timeMeteorIdle = 0.0f;
}

void WeatherSky::Update() { Step(platform::Time::deltaTime()); }

}  // namespace kickabout
