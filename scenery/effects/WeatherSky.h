#pragma once
// The night sky's shooting stars: one meteor that, after resting at least IDLE_SECONDS, has a
// 1-in-LAUNCH_ODDS chance each frame to start falling from just above the level's top border,
// anywhere between the side borders (widened by `borderOffsetHorizontal`). At most one meteor
// is under way at a time. Without the level's borders it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeBuilder.h"
#include "scenery/effects/SceneryRandom.h"

namespace kickabout {

class BorderContainer;
class Meteor;

class WeatherSky : public platform::Component {
  KB_COMPONENT(WeatherSky, platform::Component)

 public:
  static constexpr float IDLE_SECONDS = 2.5f;
  static constexpr int LAUNCH_ODDS = 350;

  platform::Ref<BorderContainer> borderContainer;  // found in the scene when not set
  float borderOffsetHorizontal = 10.0f;
  float borderOffsetTop = 3.0f;
  float borderOffsetBottom = 3.0f;
  float meteorZ = 20.0f;
  platform::Ref<Meteor> meteor;
  float timeMeteorIdle = 0.0f;  // seconds the meteor has rested

  /// One frame of `dt` seconds; Update calls it with the frame time.
  void Step(float dt);
  SceneryRandom& random() { return random_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<WeatherSky>& t);

 private:
  SceneryRandom random_;
};

}  // namespace kickabout
