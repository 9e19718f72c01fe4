/*
 * Moves one small star from creation to removal. Awake fills in missing references and draws the
 * random speed, offset, size and spin; Update integrates the fall and destroys the object when it
 * is done. Hide only switches the image off and leaves the removal to the next Update.
 */
#include "presentation/scoreboard/ThrowStar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void ThrowStar::Describe(platform::TypeBuilder<ThrowStar>& t) {
  t.Field("rcTransform", &ThrowStar::rcTransform).Field("image", &ThrowStar::image);
}

void ThrowStar::Awake() {
  if (!rcTransform) rcTransform = gameObject().GetComponent<platform::RectTransform>();
  if (!image) image = gameObject().GetComponent<platform::Image>();
  speed = {platform::Random::Range(-200.0f, 200.0f), platform::Random::Range(10.0f, 400.0f)};
  startOffset = {platform::Random::Range(-10.0f, 10.0f), platform::Random::Range(0.0f, 20.0f)};
  const float scale = platform::Random::Range(0.1f, 0.5f);
  transform().SetLocalScale({scale, scale, scale});
  rotateSpeed = static_cast<float>(platform::Random::Range(-1000, 1000));
}

void ThrowStar::Update() {
  const float dt = platform::Time::deltaTime();
  // Speed changes before the position uses it. A star leaving upwards at 400 climbs for 400 / 500
  // = 0.8 s, about 160 units.
  speed.y -= GRAVITY * dt;
  platform::Transform& t = transform();
  const platform::Vector3 p = t.localPosition();
  const float y = p.y + speed.y * dt;
  // A star without an image also ends here, on its first Update.
  if (y < -3.0f * static_cast<float>(platform::Screen::height()) || !image || !image->enabled()) {
    platform::Runtime::Current().Destroy(&gameObject());
    return;
  }
  t.SetLocalPosition({p.x + speed.x * dt, y, p.z});
  t.Rotate({0.0f, 0.0f, rotateSpeed * dt}, true);
}

void ThrowStar::Hide() {
  if (image) image->SetEnabled(false);
}

}  // namespace kickabout
