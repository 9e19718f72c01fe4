/*
 * Spreads a spray of small stars over several frames. Throw only stores the point and the count;
 * Update then rolls each frame and has ThrowOne clone the template below the thrower. A new Throw
 * replaces whatever was left of the previous one.
 */
#include "presentation/scoreboard/StarThrower.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/scoreboard/ThrowStar.h"

namespace kickabout {

void StarThrower::Describe(platform::TypeBuilder<StarThrower>& t) {
  t.Field("starTemplate", &StarThrower::starTemplate);
}

void StarThrower::Throw(platform::Vector3 position, int maxStars) {
  throwPosition = position;
  starsTodo = maxStars;
  isThrowing = true;
}

void StarThrower::Update() {
  if (!isThrowing) return;
  if (platform::Random::Range(0, 5) == 1) {
    ThrowOne();
    // Counts down even if ThrowOne made nothing, so a missing template still lets the throw end.
    --starsTodo;
  }
  if (starsTodo <= 0) isThrowing = false;
}

void StarThrower::ThrowOne() {
  if (!starTemplate) {
    platform::Log::Warning("StarThrower: no star template; nothing is thrown");
    return;
  }
  platform::GameObject* go = platform::Runtime::Current().Instantiate(*starTemplate, &transform());
  if (!go) return;
  // Comes before startOffset is read below, because ThrowStar::Awake draws that offset.
  go->SetActive(true);
  platform::Transform& t = go->transform();
  platform::Vector3 local = transform().InverseTransformPoint(throwPosition);
  if (ThrowStar* star = go->GetComponent<ThrowStar>())
    local = local + platform::Vector3{star->startOffset.x, star->startOffset.y, 0};
  t.SetLocalPosition({local.x, local.y, 1.0f});
}

void StarThrower::Reset() {
  // The template is spared because ThrowStar::Update destroys a star whose image is off.
  for (ThrowStar* star : gameObject().GetComponentsInChildren<ThrowStar>(true))
    if (&star->gameObject() != starTemplate.get()) star->Hide();
}

}  // namespace kickabout
