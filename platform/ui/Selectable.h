#pragma once
// Base of the controls that can be selected, navigated to and pressed (Button, Toggle, ...).
// Tracks pointer inside/down and selection, and tints targetGraphic by state:
// Disabled (not interactable, or a canvas group above says so) > Pressed > Selected >
// Highlighted (pointer inside) > Normal. A press selects it (unless navigation is None).
// Directions move the selection according to `navigation`.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Navigation.h"

namespace platform {

class Graphic;
template <class T>
class TypeBuilder;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  KB_COMPONENT(Selectable, Component)

 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Navigation navigation;
  /// Graphic tinted by state; the graphic on the same object when not set.
  Ref<Graphic> targetGraphic;

  /// Own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  void SetInteractable(bool on);
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  /// Selects this object through the event system.
  void Select();

  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  /// The best interactable selectable (navigation not None) in a world direction from this
  /// one's edge: largest dot(dir, offset) / |offset|².
  Selectable* FindSelectable(Vector2 worldDirection) const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(AxisEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<Selectable>& t);

 protected:
  /// Applies the look of a state (instant = no fade).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Navigate(Selectable* target);
  /// The explicit target in Explicit mode, else the geometric search when `axis` is allowed.
  Selectable* FindOnAxis(const Ref<Selectable>& explicitTarget, Navigation::Mode axis, Vector2 dir) const;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  int lastState_ = -1;
};

}  // namespace platform
