/*
 * Funnels pointer clicks, submits and direct calls into Press, so that they share one activity
 * check and one order of notification.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClickCalls).Method("Press", &Button::Press);
}

void Button::Press() {
  // Checked once, before any handler runs: a handler that disables the button does not stop the
  // remaining calls of this press.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
  for (const UiCall& c : onClickCalls) (void)c.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace platform
