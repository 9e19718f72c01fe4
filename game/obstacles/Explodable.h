#pragma once
// Something the explosive ball (or a barrel's blast) destroys: a crate, a wall of bricks. When
// blasted it leaves a burst of debris from the scene's explosion manager and is gone until the
// level restarts. Without a manager in the scene the blast leaves it standing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class ExplosionManager;

class Explodable : public platform::Component {
  KB_COMPONENT(Explodable, platform::Component)

 public:
  /// Found through the tag "ExplosionManager" when first active, unless set in content.
  platform::Ref<ExplosionManager> explosionManager;

  /// Debris at this object's position, then the object is deactivated (with a manager only).
  void Explode();
  /// Level start and restart: the object is active again.
  void Neutralize();

  void Awake() override;

  static void Describe(platform::TypeBuilder<Explodable>& t);
};

}  // namespace kickabout
