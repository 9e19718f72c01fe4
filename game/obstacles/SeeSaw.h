#pragma once
// A see-saw: a free board (a body on a hinge, set up in content) that the ball tips. The only
// rule of its own is the restart: Neutralize() puts the board level and still.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Rigidbody;
}

namespace kickabout {

class SeeSaw : public platform::Component {
  KB_COMPONENT(SeeSaw, platform::Component)

 public:
  /// The tilting board (the first body among the children when not set).
  platform::Ref<platform::Rigidbody> rigidbody;

  /// Level start and restart: board rotation to identity, no motion.
  void Neutralize();

  void Awake() override;

  static void Describe(platform::TypeBuilder<SeeSaw>& t);
};

}  // namespace kickabout
