#pragma once
// The aim arrow: a marker on the ball turned about the view axis (world z) to the aim angle.
// The level controller resets it at every shot preparation and hides it at the kick.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class Arrow : public platform::Component {
  KB_COMPONENT(Arrow, platform::Component)

 public:
  /// Places the arrow at the world `position`, turned to `angle` degrees. `show` is accepted
  /// for the callers' convenience and does not change the arrow's visibility: Show does that.
  void Reset(platform::Vector3 position, float angle, bool show);
  /// Turns the arrow to `angle` degrees about the view axis (0 points along +x, 90 straight up).
  void SetAngle(float angle);
  /// Shows or hides the arrow's object.
  void Show(bool show);

  static void Describe(platform::TypeBuilder<Arrow>& t);
};

}  // namespace kickabout
