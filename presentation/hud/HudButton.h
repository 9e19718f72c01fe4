#pragma once
// An on-screen button of the play screen: pressing it presses numbered button `buttonNumber` of
// custom controller 0, releasing it (or the button going away while held) releases it. The game
// controller polls the numbers; the button itself decides nothing.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventHandlers.h"

namespace kickabout {

class HudButton : public platform::Component,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler {
  KB_COMPONENT(HudButton, platform::Component)

 public:
  /// Button number on custom controller 0 (see GameManagement::kButton...).
  int buttonNumber = -1;

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;
  void OnDisable() override;
  bool isHeld() const { return held_; }

  static void Describe(platform::TypeBuilder<HudButton>& t);

 private:
  void Send(bool pressed);
  bool held_ = false;
};

}  // namespace kickabout
