#pragma once
// One gold star of a star panel: when revealed it spins once in the screen plane, starting
// upside down (180°) and turning at 450° per second until it has come round (0°).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Star : public platform::Component {
  KB_COMPONENT(Star, platform::Component)

 public:
  static constexpr float SPIN_SPEED = 450.0f;  // degrees per second
  static constexpr float SPIN_START = 180.0f;  // degrees

  /// Degrees about the screen axis.
  float rotation = 0.0f;
  bool rotating = false;

  void Update() override;
  void Spin();
  void Reset();

  static void Describe(platform::TypeBuilder<Star>& t);

 private:
  void Apply();
};

}  // namespace kickabout
