#pragma once
// The aeroplane that now and then crosses the sky (sent by a PlaneSpawner). Spawn() shows it at
// a start point, turns it to face its direction of flight and lets it grow from `startScale` to
// its size in the template; it then flies along x at `speed` metres per second, rocking gently,
// its propeller spinning, its engine droning (looped on `audioSource`, faded with the distance
// to the camera by the GameEngineAudioSourceDistance beside it). Despawn() shrinks it away;
// below `startScale` it hides itself. Purely visual: no collider, no rigid body.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace kickabout {

class AudioBox;

class Airplane : public platform::Component {
  KB_COMPONENT(Airplane, platform::Component)

 public:
  static constexpr float ROCK_DEGREES = 25.0f;       // amplitude of the roll about x
  static constexpr float PROPELLER_SPEED = 2500.0f;  // degrees per second
  static constexpr float FACING_RIGHT_YAW = 180.0f;  // the model's nose points along -x

  float timeFlying = 0.0f;
  platform::Vector3 rotation{0, 0, 0};  // Euler degrees
  float speed = 0.0f;                   // metres per second along x (negative flies left)
  platform::Ref<platform::Transform> propeller;
  platform::Ref<AudioBox> audioBox;  // the scene's sound bank, for the sound switch
  platform::Ref<platform::AudioSource> audioSource;
  float scale = 0.0f;
  bool scaleUp = false;
  bool scaleDown = false;
  float scaleSpeed = 3.0f;  // scale units per second
  float startScale = 0.05f;
  float initialScale = 1.0f;  // its uniform scale in the template (read when created)

  /// Places and shows the aeroplane at `position`, flying at `flySpeed` m/s along x.
  void Spawn(platform::Vector3 position, float flySpeed);
  /// Starts shrinking it away; it hides itself once small enough.
  void Despawn();
  /// True while it is shown.
  bool IsShown() const;
  /// One frame of `dt` seconds; Update calls it with the frame time.
  void Step(float dt);

  /// The engine drone made by the synthesiser: a short loop with whole periods of its tones.
  static platform::AudioClipPtr MakeEngineClip();

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<Airplane>& t);
};

}  // namespace kickabout
