#pragma once
// Sends one aeroplane across the sky now and then: after a random wait it starts the
// aeroplane just beyond the left or the right level border (a coin toss), a little above the
// spawner's own height, and once it has left the other side waits again. At most one aeroplane
// is ever under way. Needs the level's border container; without one it does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "scenery/effects/SceneryRandom.h"

namespace kickabout {

class Airplane;
class BorderContainer;

enum class PlaneState { Idle = 0, Fly = 1 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::PlaneState>>
platform::EnumNamesOf<kickabout::PlaneState>() {
  static const EnumEntry<kickabout::PlaneState> v[] = {{kickabout::PlaneState::Idle, "Idle"},
                                                       {kickabout::PlaneState::Fly, "Fly"}};
  return v;
}

namespace kickabout {

class PlaneSpawner : public platform::Component {
  KB_COMPONENT(PlaneSpawner, platform::Component)

 public:
  static constexpr float FIRST_WAIT_MIN = 5.0f;  // seconds
  static constexpr float FIRST_WAIT_MAX = 250.0f;
  static constexpr float NEXT_WAIT_MIN = 30.0f;
  static constexpr float NEXT_WAIT_MAX = 250.0f;
  static constexpr int MIN_SPEED = 5;   // metres per second, inclusive
  static constexpr int MAX_SPEED = 10;  // exclusive

  platform::Ref<BorderContainer> borderContainer;  // found in the scene when created
  float timeBeforeSpawn = 0.0f;                    // seconds
  PlaneState state = PlaneState::Idle;
  float maxUpOffset = 5.0f;        // metres above the spawner
  float horizontalOffset = 15.0f;  // metres beyond the left/right markers
  std::string airplaneTemplate;    // template whose root carries an Airplane
  platform::Ref<Airplane> airplane;

  /// Starts the aeroplane on its way (see the class comment); public for tests.
  void SpawnAirplane();
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<PlaneSpawner>& t);

 private:
  SceneryRandom random_;
};

}  // namespace kickabout
