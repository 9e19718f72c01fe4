/*
 * Drives a source's volume from distance: Start looks up the source and the main camera's
 * transform, then Update measures the distance and passes it through VolumeAt. Each Update
 * overwrites the source's volume, so a lasting change has to go through the volume field.
 */
#include "audio/GameEngineAudioSourceDistance.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "util/GameEngineMath.h"

namespace kickabout {

void GameEngineAudioSourceDistance::Describe(platform::TypeBuilder<GameEngineAudioSourceDistance>& t) {
  t.Field("volume", &GameEngineAudioSourceDistance::volume)
      .Field("useMainCameraAsTarget", &GameEngineAudioSourceDistance::useMainCameraAsTarget)
      .Field("target", &GameEngineAudioSourceDistance::target)
      .Field("minDistance", &GameEngineAudioSourceDistance::minDistance)
      .Field("maxDistance", &GameEngineAudioSourceDistance::maxDistance);
}

void GameEngineAudioSourceDistance::Start() {
  source_ = GetComponent<platform::AudioSource>();
  if (platform::AudioSource* s = source_.get()) s->spatialBlend = 0.0f;
  // The camera is looked up only here, so one tagged later is not picked up.
  if (platform::GameObject* cam = platform::Runtime::Current().FindWithTag("MainCamera"))
    mainCamera_ = &cam->transform();
}

float GameEngineAudioSourceDistance::VolumeAt(float d) const {
  // With volume 0.8 and the default range, 27.5 m is halfway, giving 0.8 * 0.5 = 0.4. A volume of
  // 2 stays clamped at 1 up to that distance.
  const float scaled =
      volume * GameEngineMath::ScaleValueInvertedWithSourceClamped(d, minDistance, maxDistance, 1.0f, 0.0f);
  return std::clamp(scaled, 0.0f, 1.0f);
}

void GameEngineAudioSourceDistance::Update() {
  platform::AudioSource* s = source_.get();
  if (!s) return;
  platform::Vector3 to = platform::Vector3::zero();
  // A missing camera leaves the origin as the target; the target field is not tried instead.
  if (useMainCameraAsTarget) {
    if (platform::Transform* cam = mainCamera_.get()) to = cam->position();
  } else if (platform::Transform* t = target.get()) {
    to = t->position();
  }
  s->volume = VolumeAt(platform::Vector3::Distance(transform().position(), to));
}

}  // namespace kickabout
