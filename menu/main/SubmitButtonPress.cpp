/*
 * Turns a submit event into a press and release of the neighbouring HudButton's number on the
 * current input mapping, and marks the event used only when the press was taken.
 */
#include "menu/main/SubmitButtonPress.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Selectable.h"
#include "presentation/hud/HudButton.h"

namespace kickabout {

void SubmitButtonPress::OnSubmit(platform::BaseEventData& e) {
  const platform::Selectable* s = gameObject().GetComponent<platform::Selectable>();
  // Without a Selectable the press goes ahead; one that isn't interactable leaves the event
  // unused.
  if (s && !s->IsInteractable()) return;
  if (Press()) e.Use();
}

bool SubmitButtonPress::Press() {
  const HudButton* button = gameObject().GetComponent<HudButton>();
  if (!button || button->buttonNumber < 0) return false;
  platform::InputMapping* mapping = platform::InputMapping::Current();
  if (!mapping) {
    platform::Log::Warning("SubmitButtonPress: no input mapping for button " +
                           std::to_string(button->buttonNumber));
    return false;
  }
  // A press the mapping doesn't take ends here, so no release is sent for it.
  if (!mapping->SetCustomButton(button->buttonNumber, true)) return false;
  // A finger holding the same button keeps it down; otherwise the press is a tap.
  if (!button->isHeld()) (void)mapping->SetCustomButton(button->buttonNumber, false);
  return true;
}

}  // namespace kickabout
