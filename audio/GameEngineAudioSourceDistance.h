#pragma once
// Fades the sound source on its own object with the distance to a target: full `volume` within
// minDistance, silent beyond maxDistance, linear between. The target is the main camera
// (useMainCameraAsTarget), else `target`, else the world origin. The source is made
// non-spatial, so this is the only fall-off it gets. Volume is set every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace kickabout {

class GameEngineAudioSourceDistance : public platform::Component {
  KB_COMPONENT(GameEngineAudioSourceDistance, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<GameEngineAudioSourceDistance>& t);

  float volume = 1.0f;
  bool useMainCameraAsTarget = true;
  platform::Ref<platform::Transform> target;
  float minDistance = 5.0f;   // metres
  float maxDistance = 50.0f;  // metres

  /// The volume for distance `d` (clamped to [0, 1]).
  float VolumeAt(float d) const;

  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::AudioSource> source_;
  platform::Ref<platform::Transform> mainCamera_;
};

}  // namespace kickabout
