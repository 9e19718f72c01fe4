#pragma once
// One cloud of the sky (see WeatherCloud, which owns the pool). A cloud drifts along x at
// `speed` metres per second, grows from `minScale` to `maxScale` at `growSpeed` scale units
// per second, and once it has drifted past `deactivateX` shrinks back and hides itself, ready
// to be sent out again. Purely visual: it never carries a collider.
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace kickabout {

enum class CloudState { ScaleUp = 0, CheckDeactivation = 1, ScaleDown = 2, Deactivated = 3 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::CloudState>>
platform::EnumNamesOf<kickabout::CloudState>() {
  static const EnumEntry<kickabout::CloudState> v[] = {
      {kickabout::CloudState::ScaleUp, "ScaleUp"},
      {kickabout::CloudState::CheckDeactivation, "CheckDeactivation"},
      {kickabout::CloudState::ScaleDown, "ScaleDown"},
      {kickabout::CloudState::Deactivated, "Deactivated"}};
  return v;
}

namespace kickabout {

class Cloud : public platform::Component {
  KB_COMPONENT(Cloud, platform::Component)

 public:
  float speed = 1.0f;        // metres per second along x (negative drifts left)
  float deactivateX = 0.0f;  // world x past which the cloud shrinks away
  platform::Vector3 maxScale{1, 1, 1};
  platform::Vector3 minScale{0.01f, 0.01f, 0.01f};
  CloudState state = CloudState::Deactivated;
  float growSpeed = 1.0f;  // scale units per second
  bool grownX = false, grownY = false, grownZ = false;
  bool shrunkX = false, shrunkY = false, shrunkZ = false;

  /// Shows the cloud at `position` and starts it growing (at full size when `fullSize`).
  void Activate(platform::Vector3 position, float driftSpeed, float deactivateLine,
                platform::Vector3 smallest, platform::Vector3 largest, bool fullSize);
  /// One frame of `dt` seconds; Update calls it with the frame time.
  void Step(float dt);

  void Update() override;
  static void Describe(platform::TypeBuilder<Cloud>& t);
};

}  // namespace kickabout
