#pragma once
// A fan: its air stream (a trigger box on this object) pushes the ball along the line from the
// fan's base (`frame`) to the centre of the stream. The push is strength × f newtons, where f
// falls linearly from 1 at 0.1 m from the base to 0.75 at the far end of the stream
// (`maxDistance`, the stream's full height). The propeller turns at 1500 degrees per second and
// the fan's looping sound runs while sound is on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace platform {
class AudioSource;
class BoxCollider;
class Transform;
}  // namespace platform

namespace kickabout {

class Ball;

class Fan : public platform::Component {
  KB_COMPONENT(Fan, platform::Component)

 public:
  static constexpr float PROPELLER_SPEED = 1500.0f;  // degrees per second
  static constexpr float NEAR_DISTANCE = 0.1f;       // metres; full strength up to here
  static constexpr float FAR_FACTOR = 0.75f;         // share of the strength at the far end

  platform::Ref<platform::Transform> propeller;
  platform::Ref<platform::Transform> frame;
  /// The air stream: a trigger box on this object (its first BoxCollider when not set).
  platform::Ref<platform::BoxCollider> collider;
  platform::Ref<platform::AudioSource> audioSource;
  float strength = 500.0f;
  /// Unit direction the air blows in (set when created).
  platform::Vector3 directionVector{0, 1, 0};
  /// Length of the stream in metres (set when created).
  float maxDistance = 0.0f;

  /// The force on a ball at `ballPosition` (zero z).
  platform::Vector3 ForceAt(platform::Vector3 ballPosition) const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnDisable() override;

  static void Describe(platform::TypeBuilder<Fan>& t);

 private:
  platform::Ref<Ball> ballInStream_;
};

}  // namespace kickabout
