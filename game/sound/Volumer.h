#pragma once
// Sets its sound source's volume by the ball's distance every frame: volumeOnMinDistance at
// minDistance or nearer, volumeOnMaxDistance at maxDistance or farther, linear between (for a
// device's hum that swells as the ball comes near). The ball is the object tagged "Ball".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace kickabout {

class Volumer : public platform::Component {
  KB_COMPONENT(Volumer, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<Volumer>& t);

  platform::Ref<platform::AudioSource> audioSource;  // its own object's source when not set
  platform::Ref<platform::Transform> ball;
  float minDistance = 2.0f;  // metres
  float volumeOnMinDistance = 1.0f;
  float maxDistance = 20.0f;  // metres
  float volumeOnMaxDistance = 0.0f;

  float VolumeAt(float distance) const;

  void Awake() override;
  void Update() override;
};

}  // namespace kickabout
