#pragma once
// The drifting clouds of a backdrop. When it first becomes active it builds a pool of
// `maxClouds` clouds from `cloudTemplates` (in turn), spreads them across the sky at full size,
// and from then on sends out the first hidden cloud of the pool every frame, so clouds leaving
// on the left are replaced from the right. The sky's extent comes from the level's border
// markers (`borderContainer`, found in the scene when not set). Never touches physics.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "scenery/effects/SceneryRandom.h"

namespace kickabout {

class BorderContainer;
class Cloud;

class WeatherCloud : public platform::Component {
  KB_COMPONENT(WeatherCloud, platform::Component)

 public:
  static constexpr float MIN_DRIFT = 0.25f;  // metres per second, leftwards
  static constexpr float MAX_DRIFT = 1.5f;
  static constexpr float SIZE_FACTOR = 0.15f;  // applied to the random full size

  std::vector<std::string> cloudTemplates;   // templates whose root carries a Cloud
  std::vector<platform::Ref<Cloud>> clouds;  // the pool (built when first active)
  int maxClouds = 6;
  float borderOffsetHorizontal = 10.0f;  // metres beyond the left/right markers
  float borderOffsetTop = 3.0f;
  float borderOffsetBottom = 3.0f;
  float cloudZ = 25.0f;  // world z of every cloud (behind the level)
  float minDistanceY = 0.0f;
  platform::Ref<BorderContainer> borderContainer;
  bool isPopulating = false;
  platform::Vector3 startScale{0.01f, 0.01f, 0.01f};
  platform::Vector3 lastActivatePosition{0, 0, 0};
  int totalCloudsActivated = 0;

  /// Sends `cloud` out (see the class comment); public for tests.
  void ActivateCloud(Cloud& cloud);
  /// Where the next cloud starts: the origin without all four markers.
  platform::Vector3 NextCloudPosition();
  /// The effect's own random numbers (tests seed it).
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<WeatherCloud>& t);

 private:
  SceneryRandom random_;
};

}  // namespace kickabout
