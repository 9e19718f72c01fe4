#pragma once
// A course presentation's celebration: its particle effects and its sound (the sound only with
// the game's sound on).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Firework : public platform::Component {
  KB_COMPONENT(Firework, platform::Component)

 public:
  void Activate(bool activate);
  bool isActive() const;
  static void Describe(platform::TypeBuilder<Firework>& t);
};

}  // namespace kickabout
