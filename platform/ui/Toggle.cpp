/*
 * Flips an on/off value on click or submit, shows it through the graphic's alpha and tells the
 * listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChangedCalls);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // The isOn field is bound to the member, not to the setter, so the graphic is matched to it
  // here.
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->CrossFadeColor(Color::white().WithAlpha(isOn_ ? 1.0f : 0.0f), 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // An unchanged value raises nothing, so a listener that sets the same value again does not loop.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
  for (const UiCall& c : onValueChangedCalls) (void)c.Invoke();
}

void Toggle::Flip() {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }
void Toggle::OnSubmit(BaseEventData&) { Flip(); }

}  // namespace platform
