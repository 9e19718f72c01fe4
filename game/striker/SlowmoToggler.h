#pragma once
// Switches the game to slow motion (a quarter of normal speed) and back. Nothing in the game
// calls it; a control in content can (method "Slowmo" with 1 for on, 0 for off).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class SlowmoToggler : public platform::Component {
  KB_COMPONENT(SlowmoToggler, platform::Component)

 public:
  /// Time scale while slow motion is on.
  static constexpr float SLOWMO_TIME_SCALE = 0.25f;

  void Slowmo(bool slowmo);

  static void Describe(platform::TypeBuilder<SlowmoToggler>& t);

 private:
  void SlowmoByNumber(int slowmo) { Slowmo(slowmo != 0); }
};

}  // namespace kickabout
