#pragma once
// Fills the scene's water with fish: at level start, every active Water device gets
// `fishPerWater` circling fish (from `fishTemplate`, a template whose root carries a Fish),
// spread along the water's length, below its surface and inside its box. The fish are children
// of this object and never touch the water's trigger or any other physics.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "scenery/effects/SceneryRandom.h"

namespace kickabout {

class Fish;
class Water;

class FishSchool : public platform::Component {
  KB_COMPONENT(FishSchool, platform::Component)

 public:
  static constexpr float MIN_RADIUS = 0.3f;  // metres; smaller water gets no fish
  static constexpr float MARGIN = 0.35f;     // metres kept clear of the water's walls

  std::string fishTemplate;
  int fishPerWater = 3;
  float minSpeed = 20.0f;  // degrees per second
  float maxSpeed = 45.0f;
  float maxRadius = 1.5f;  // metres
  /// The fish made so far (for tests and the scene's own look-ups).
  std::vector<platform::Ref<Fish>> fish;

  /// Puts fish into `water` (Start does it for every Water of the scene).
  void FillWater(Water& water);
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Start() override;
  static void Describe(platform::TypeBuilder<FishSchool>& t);

 private:
  SceneryRandom random_;
};

}  // namespace kickabout
