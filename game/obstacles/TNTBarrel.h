#pragma once
// An explosive barrel: any ball that strikes it explodes (Ball::Explode, which also blasts the
// explodables nearby) and the barrel is gone until the level restarts. Barrels belong to the
// game without ball selection: where the player can choose ball types the barrel removes itself
// (Neutralize, when it first becomes active and at every level start and restart).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class TNTBarrel : public platform::Component {
  KB_COMPONENT(TNTBarrel, platform::Component)

 public:
  /// With ball selection enabled the barrel is deactivated; otherwise it is left as it is.
  void Neutralize();

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::TypeBuilder<TNTBarrel>& t);
};

}  // namespace kickabout
