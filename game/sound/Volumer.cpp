/*
 * Fades a sound source by its distance to the ball: `Awake` resolves the source and the ball, and
 * `Update` writes the volume computed by `VolumeAt`.
 */
#include "game/sound/Volumer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "util/GameEngineMath.h"

namespace kickabout {

void Volumer::Describe(platform::TypeBuilder<Volumer>& t) {
  t.Field("audioSource", &Volumer::audioSource)
      .Field("minDistance", &Volumer::minDistance)
      .Field("volumeOnMinDistance", &Volumer::volumeOnMinDistance)
      .Field("maxDistance", &Volumer::maxDistance)
      .Field("volumeOnMaxDistance", &Volumer::volumeOnMaxDistance);
}

void Volumer::Awake() {
  if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
  // The tag is searched only once, here. If no ball is found, `ball` keeps whatever it held
  // before.
  if (platform::GameObject* go = platform::Runtime::Current().FindWithTag("Ball")) ball = &go->transform();
}

// With the default fields a distance of 11 lies halfway between 2 and 20 and gives volume 0.5.
float Volumer::VolumeAt(float distance) const {
  return GameEngineMath::ScaleValueWithSourceClamped(distance, minDistance, maxDistance, volumeOnMinDistance,
                                                     volumeOnMaxDistance);
}

void Volumer::Update() {
  platform::AudioSource* s = audioSource.get();
  platform::Transform* b = ball.get();
  // Without a source or a ball the volume stays as last set.
  if (!s || !b) return;
  s->volume = VolumeAt(platform::Vector3::Distance(transform().position(), b->position()));
}

}  // namespace kickabout
