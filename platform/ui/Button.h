#pragma once
// A selectable that raises onClick when clicked (pointer press and release on it without a
// drag in between) or submitted (the submit action while it is selected), if interactable.
//
// Content wires clicks to named methods: "onClick": [{"target": "@menu", "method": "Open"}]
// (see UiCall); code subscribes with button->onClick.Add(...). A handler may Destroy the button's
// object (it goes at the end of the frame) but must not DestroyImmediate it.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

template <class T>
class TypeBuilder;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  KB_COMPONENT(Button, Selectable)

 public:
  Event<> onClick;
  /// Calls from content, made after the onClick handlers.
  std::vector<UiCall> onClickCalls;

  /// What a click does: raises onClick and the content calls when active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  static void Describe(TypeBuilder<Button>& t);
};

}  // namespace platform
