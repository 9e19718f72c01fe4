#pragma once
// A meteor of the night sky (launched by WeatherSky): falls fast and slanted with a short
// glowing trail, and once below FLOOR_Y hides itself and rests until launched again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "scenery/effects/SceneryRandom.h"

namespace platform {
class TrailRenderer;
}

namespace kickabout {

enum class MeteorState { Idle = 0, Fall = 1 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::MeteorState>>
platform::EnumNamesOf<kickabout::MeteorState>() {
  static const EnumEntry<kickabout::MeteorState> v[] = {{kickabout::MeteorState::Idle, "Idle"},
                                                        {kickabout::MeteorState::Fall, "Fall"}};
  return v;
}

namespace kickabout {

class Meteor : public platform::Component {
  KB_COMPONENT(Meteor, platform::Component)

 public:
  static constexpr float FLOOR_Y = -50.0f;  // world y below which a meteor has burnt out

  MeteorState state = MeteorState::Idle;
  platform::Ref<platform::TrailRenderer> trail;  // this object's trail when not set
  platform::Vector2 speed{0, 0};                 // metres per second

  /// Shows the meteor at `position` and lets it fall with a random slant and speed.
  void ActivateAt(platform::Vector3 position);
  /// Hides it and stops its trail.
  void Rest();
  /// One frame of `dt` seconds; Update calls it with the frame time.
  void Step(float dt);
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<Meteor>& t);

 private:
  SceneryRandom random_{ScenerySeed(0x3e7e)};
};

}  // namespace kickabout
