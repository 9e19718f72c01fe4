#pragma once
// One piece of debris of the explosion manager's pool: a small body that is thrown out of a
// blast and hidden again at the next level start.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace platform {
class Rigidbody;
}

namespace kickabout {

class ExplosionParticle : public platform::Component {
  KB_COMPONENT(ExplosionParticle, platform::Component)

 public:
  /// The piece's body (this object's when not set).
  platform::Ref<platform::Rigidbody> rigidbody;

  /// Shows the piece at `position` and throws it with `force` (newtons for one physics step).
  void Explode(platform::Vector3 position, platform::Vector3 force);
  void Hide();

  void Awake() override;

  static void Describe(platform::TypeBuilder<ExplosionParticle>& t);
};

}  // namespace kickabout
