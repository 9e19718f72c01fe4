#pragma once
// A selectable with an on/off state. A click or submit flips isOn (when interactable); the
// `graphic` (a check mark) is shown while on. onValueChanged gets the new value; content calls
// in onValueChangedCalls are made after it (their fixed argument, if any, is passed).
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

template <class T>
class TypeBuilder;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  KB_COMPONENT(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;
  std::vector<UiCall> onValueChangedCalls;

  bool isOn() const { return isOn_; }
  /// Sets the value; raises onValueChanged when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnable() override;
  static void Describe(TypeBuilder<Toggle>& t);

 private:
  void ShowGraphic();
  void Flip();
  bool isOn_ = true;
};

}  // namespace platform
