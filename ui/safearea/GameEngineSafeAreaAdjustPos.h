#pragma once
// Puts its element at its initial anchored position plus `posAdjust` (canvas units) once the
// safe area is known, for elements that need a fixed nudge on devices with a safe area.
#include "ui/safearea/GameEngineSafeAreaBase.h"

namespace kickabout {

class GameEngineSafeAreaAdjustPos : public GameEngineSafeAreaBase {
  KB_COMPONENT(GameEngineSafeAreaAdjustPos, GameEngineSafeAreaBase)

 public:
  platform::Vector2 posAdjust{};
  platform::Vector2 initialPos{};

  void ApplySafeArea(platform::Rect safeArea) override;
  static void Describe(platform::TypeBuilder<GameEngineSafeAreaAdjustPos>& t);

 protected:
  void OnCreated() override;
};

}  // namespace kickabout
