#include "presentation/hud/HudButton.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputMapping.h"

namespace kickabout {

void HudButton::Describe(platform::TypeBuilder<HudButton>& t) {
  t.Field("buttonNumber", &HudButton::buttonNumber);
}

void HudButton::OnPointerDown(platform::PointerEventData& e) {
  e.Use();
  Send(true);
}

void HudButton::OnPointerUp(platform::PointerEventData& e) {
  e.Use();
  Send(false);
}

// A button hidden while held (the shoot button hides itself on press) must not leave its
// number stuck down.
void HudButton::OnDisable() {
  if (held_) Send(false);
}

void HudButton::Send(bool pressed) {
  held_ = pressed;
  if (buttonNumber < 0) return;
  platform::InputMapping* mapping = platform::InputMapping::Current();
  if (!mapping) {
    platform::Log::Warning("HudButton: no input mapping for button " + std::to_string(buttonNumber));
    return;
  }
  (void)mapping->SetCustomButton(buttonNumber, pressed);
}

}  // namespace kickabout
