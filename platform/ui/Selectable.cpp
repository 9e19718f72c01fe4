/*
 * Keeps a control's pointer and selection flags, reduces them to one state and fades the target
 * graphic to that state's colour. Most event handlers set a flag and call LateUpdate at once,
 * while the per-frame LateUpdate catches changes that come without an event; comparing with
 * lastState_ keeps an unchanged state from restarting the fade. The EventSystem owns the
 * selection: Select asks it for the change, and hasSelection_ follows through OnSelect and
 * OnDeselect. Move events look up a neighbour, either an explicit reference or the best-scoring
 * selectable in that direction, and select it.
 */
#include "platform/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"

namespace platform {

void Navigation::Describe(RecordBuilder<Navigation>& r) {
  r.Field("mode", &Navigation::mode)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
}

void ColorBlock::Describe(RecordBuilder<ColorBlock>& r) {
  r.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

// The pointer flags, hasSelection_ and lastState_ are not listed, because events and OnEnable
// rebuild them at run time.
void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("navigation", &Selectable::navigation)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // OnDisable cleared hasSelection_, so it is taken again from the event system, which may already
  // have this object selected.
  lastState_ = -1;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
    hasSelection_ = true;
  DoStateTransition(currentSelectionState(), true);
  // Recorded here so that the next LateUpdate sees no change and does not start a fade over the
  // instant tint.
  lastState_ = static_cast<int>(currentSelectionState());
}

void Selectable::OnDisable() {
  // An up, exit or deselect event may not arrive while disabled, so the flags are dropped here;
  // otherwise the control could come back looking pressed.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Gives up the selection first, but only if this object holds it, so another control's selection
  // is left alone.
  if (!on) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  // Applies the new look now instead of at the next frame's update.
  LateUpdate();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority. A selected control that is held down reports Pressed,
  // and on release falls back to Selected because hasSelection_ is still set.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::LateUpdate() {
  // Canvas groups change without telling anyone; the state is cheap to recompute.
  int s = static_cast<int>(currentSelectionState());
  if (s != lastState_) {
    // A negative lastState_ means no state has been applied since enabling, so there is no earlier
    // look to fade from.
    DoStateTransition(static_cast<SelectionState>(s), lastState_ < 0);
    lastState_ = s;
  }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // A request made while the event system is in the middle of changing the selection is dropped,
  // not queued.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  LateUpdate();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  LateUpdate();
}
void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
  // Stored even when not interactable: the state stays Disabled then, but turns to Pressed if
  // interaction is allowed again while the pointer is still down.
  pointerDown_ = true;
  LateUpdate();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  LateUpdate();
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  LateUpdate();
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  LateUpdate();
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::Navigate(Selectable* target) {
  // With no usable target the selection stays where it is. The active check matters for explicit
  // references, since FindSelectable already filters its candidates.
  if (target && target->isActiveAndEnabled()) target->Select();
}

Selectable* Selectable::FindOnAxis(const Ref<Selectable>& explicitTarget, Navigation::Mode axis,
                                   Vector2 dir) const {
  // Explicit mode is answered from the reference alone; an unset one gives null and does not fall
  // back to the search. Other modes are bit masks, and a shared bit with `axis` allows the search.
  if (navigation.mode == Navigation::Mode::Explicit) return explicitTarget.get();
  if (static_cast<int>(navigation.mode) & static_cast<int>(axis)) return FindSelectable(dir);
  return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  return FindOnAxis(navigation.selectOnLeft, Navigation::Mode::Horizontal, {-1, 0});
}
Selectable* Selectable::FindSelectableOnRight() const {
  return FindOnAxis(navigation.selectOnRight, Navigation::Mode::Horizontal, {1, 0});
}
Selectable* Selectable::FindSelectableOnUp() const {
  return FindOnAxis(navigation.selectOnUp, Navigation::Mode::Vertical, {0, 1});
}
Selectable* Selectable::FindSelectableOnDown() const {
  return FindOnAxis(navigation.selectOnDown, Navigation::Mode::Vertical, {0, -1});
}

Selectable* Selectable::FindSelectable(Vector2 dir) const {
  dir = dir.Normalized();
  if (dir.SqrMagnitude() == 0 || !Runtime::HasCurrent()) return nullptr;
  RectTransform* own = GetComponent<RectTransform>();
  Vector2 start;
  if (own) {
    // The point on the own rectangle's edge in that direction.
    Rect r = own->worldRect();
    // Dividing by the larger component stretches the direction to the unit square, so the start
    // lies on the rectangle's border. For a 100 x 40 rectangle, (1, 0) starts 50 right of the
    // centre, and a 45° diagonal starts at the corner, offset (50, 20). The zero check above keeps
    // m from being 0.
    float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    Vector2 d = dir / m;
    start = r.center() + Vector2{r.width * d.x * 0.5f, r.height * d.y * 0.5f};
  } else {
    Vector3 p = transform().position();
    start = {p.x, p.y};
  }
  float best = -std::numeric_limits<float>::infinity();
  Selectable* bestSel = nullptr;
  for (Selectable* s : Runtime::Current().FindObjectsOfType<Selectable>()) {
    if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable() ||
        s->navigation.mode == Navigation::Mode::None)
      continue;
    RectTransform* rt = s->GetComponent<RectTransform>();
    Vector2 center = rt ? rt->worldRect().center() : Vector2{s->transform().position().x, s->transform().position().y};
    Vector2 v = center - start;
    float dot = Vector2::Dot(dir, v);
    // Skips candidates behind or exactly sideways. It also rules out a zero offset, which would
    // divide by zero below.
    if (dot <= 0) continue;
    // Equals cos(angle) / distance, so near and well-aligned targets win. Going right, an offset
    // of (100, 0) scores 100 / 10000 = 0.01, and (50, 50) scores 50 / 5000 = 0.01 too; on such a
    // tie the strict comparison keeps the one found first.
    float score = dot / v.SqrMagnitude();
    if (score > best) {
      best = score;
      bestSel = s;
    }
  }
  return bestSel;
}

}  // namespace platform
