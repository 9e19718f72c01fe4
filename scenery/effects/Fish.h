#pragma once
// A fish circling in water: this object is the centre of the circle and turns about its
// vertical axis by -`speed` degrees per second from a random start; the fish's body (`body`,
// else the first child) swims `radius` metres out, nose along the circle. Purely visual.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "scenery/effects/SceneryRandom.h"

namespace platform {
class Transform;
}

namespace kickabout {

class Fish : public platform::Component {
  KB_COMPONENT(Fish, platform::Component)

 public:
  float speed = 30.0f;    // degrees per second
  float rotation = 0.0f;  // degrees about the vertical axis
  float radius = 1.0f;    // metres from the centre to the body
  platform::Ref<platform::Transform> body;

  /// Puts the body on the circle, facing the way it swims.
  void PlaceBody();
  /// One frame of `dt` seconds; Update calls it with the frame time.
  void Step(float dt);
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<Fish>& t);

 private:
  SceneryRandom random_;
};

}  // namespace kickabout
