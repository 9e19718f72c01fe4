/*
 * Gives one control its focus look and steers the focus away from it. Awake resolves which texts,
 * images and objects make up the look; Select and UpdateSelectedState switch it and Flash animates
 * it from Update. Selection events change isSelected, and Update checks it each frame against the
 * input service, so switching between touch and keys is noticed without an event. Moves go from
 * OnMove through MoveTarget to FocusSelectable. The submit action instead leaves its target in
 * switchFocusOnLateTo, which LateUpdate carries out.
 */
#include "ui/focus/GameEngineFocusable.h"

#include <cmath>

#include "audio/GameEngineAudio.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
// Without an input service no focus is shown.
bool ShowsFocus() {
  GameEngineInput* input = GameEngineInput::Instance();
  return input && input->ShowsFocus();
}
void SetGraphicColor(platform::Graphic& g, platform::Color c) {
  g.color = c;
  // The colour is a plain field, so the graphic has to be told to rebuild with it.
  g.SetVerticesDirty();
}
}  // namespace

// Only settings are described. The run-time lists and references are worked out in Awake and
// Start.
void GameEngineFocusable::Describe(platform::TypeBuilder<GameEngineFocusable>& t) {
  t.Field("disableNavigation", &GameEngineFocusable::disableNavigation)
      .Field("overideStandardNavigation", &GameEngineFocusable::overideStandardNavigation)
      .Field("selectableIfNotInteractable", &GameEngineFocusable::selectableIfNotInteractable)
      .Field("up", &GameEngineFocusable::up)
      .Field("down", &GameEngineFocusable::down)
      .Field("left", &GameEngineFocusable::left)
      .Field("right", &GameEngineFocusable::right)
      .Field("confirm", &GameEngineFocusable::confirm)
      .Field("upAuto", &GameEngineFocusable::upAuto)
      .Field("downAuto", &GameEngineFocusable::downAuto)
      .Field("leftAuto", &GameEngineFocusable::leftAuto)
      .Field("rightAuto", &GameEngineFocusable::rightAuto)
      .Field("highlightText", &GameEngineFocusable::highlightText)
      .Field("highlightTextObjects", &GameEngineFocusable::highlightTextObjects)
      .Field("highlightImage", &GameEngineFocusable::highlightImage)
      .Field("highlightImageObjects", &GameEngineFocusable::highlightImageObjects)
      .Field("activateFocusObject", &GameEngineFocusable::activateFocusObject)
      .Field("activableObjects", &GameEngineFocusable::activableObjects)
      .Field("colorNormal", &GameEngineFocusable::colorNormal)
      .Field("colorFocus", &GameEngineFocusable::colorFocus)
      .Field("flashFocusText", &GameEngineFocusable::flashFocusText)
      .Field("flashFocusImage", &GameEngineFocusable::flashFocusImage)
      .Field("flashFocusObject", &GameEngineFocusable::flashFocusObject)
      .Field("flashMin", &GameEngineFocusable::flashMin)
      .Field("flashSpeed", &GameEngineFocusable::flashSpeed)
      .Field("flashMultiplier", &GameEngineFocusable::flashMultiplier);
}

void GameEngineFocusable::Awake() {
  platform::GameObject& go = gameObject();
  selectable = go.GetComponent<platform::Selectable>();
  // Texts: the listed ones, else the own text, else every text below.
  listTextObjects.clear();
  // The search runs only when highlightText is set and nothing is listed; otherwise the list is
  // taken as it is, even if empty.
  if (!highlightText || !highlightTextObjects.empty()) {
    listTextObjects = highlightTextObjects;
  } else if (auto* own = go.GetComponent<platform::Text>()) {
    listTextObjects.emplace_back(own);
  } else {
    for (platform::Text* t : go.GetComponentsInChildren<platform::Text>(true))
      listTextObjects.emplace_back(t);
  }
  listImageObjects.clear();
  // Same rule as for the texts: listed images are used whatever highlightImage says, and the flag
  // only turns on the search.
  if (!highlightImage || !highlightImageObjects.empty()) {
    listImageObjects = highlightImageObjects;
  } else if (auto* own = go.GetComponent<platform::Image>()) {
    listImageObjects.emplace_back(own);
  } else {
    for (platform::Image* i : go.GetComponentsInChildren<platform::Image>(true))
      listImageObjects.emplace_back(i);
  }
  listObjects.clear();
  if (!activateFocusObject || !activableObjects.empty()) {
    listObjects = activableObjects;
  } else {
    // Looks at direct children only and stops at the first one named Focus; without one the list
    // stays empty.
    for (platform::Transform* c : go.transform().children())
      if (c->gameObject().name() == "Focus") {
        listObjects.emplace_back(&c->gameObject());
        break;
      }
  }
  // The focus frame lies around or over the control, so its images must not catch pointer hits
  // meant for the control.
  for (auto& o : listObjects)
    if (o)
      for (platform::Image* i : o->GetComponentsInChildren<platform::Image>(true))
        i->raycastTarget = false;
  if (overideStandardNavigation && selectable) {
    // Explicit mode with no targets makes the selectable's own move handling lead nowhere.
    // Otherwise it and OnMove would both react to the same move.
    selectable->navigation.mode = platform::Navigation::Mode::Explicit;
    selectable->navigation.selectOnUp.Reset();
    selectable->navigation.selectOnDown.Reset();
    selectable->navigation.selectOnLeft.Reset();
    selectable->navigation.selectOnRight.Reset();
  }
  menu = go.GetComponentInParent<GameEngineMenu>();
  if (menu) menuCanvasGroup = menu->canvasGroup();
  UpdateSelectedState();
}

void GameEngineFocusable::Start() {
  // Looked up again to catch a control that was put under its menu after Awake.
  menu = gameObject().GetComponentInParent<GameEngineMenu>();
  if (menu) menuCanvasGroup = menu->canvasGroup();
  switchFocusOnLateTo.Reset();
}

void GameEngineFocusable::OnDestroy() {
  // Keeps the menu from holding on to a destroyed object as its initial selection.
  if (menu) menu->RemoveInitialSelectable(&gameObject());
}

void GameEngineFocusable::OnEnable() {
  GameEngineInput* input = GameEngineInput::Instantiated() ? GameEngineInput::Instance() : nullptr;
  // OnDisable cleared isSelected, but the input service may still have this object selected. No
  // new select event comes in that case, so the focus is restored here.
  if (!isSelected && input && input->selectedObject() == &gameObject())
    Select();
  else
    UpdateSelectedState();
}

void GameEngineFocusable::OnDisable() {
  isSelected = false;
  UpdateSelectedState();
}

// ---------------------------------------------------------------- look

void GameEngineFocusable::Select() {
  // While focus is hidden, as with touch, isSelected stays false and onSelect does not fire.
  // Update calls Select later, once keys or a controller are in use.
  if (ShowsFocus()) {
    isSelected = true;
    onSelect.Invoke();
    // Each new focus starts the flash at the same phase.
    flashTime = 1.0f;
    Flash();
  }
  UpdateSelectedState();
}

// Sets the whole look from isSelected and ShowsFocus. It also restores the full colours, alpha
// included, that Flash has changed, so it must run whenever the focus is lost.
void GameEngineFocusable::UpdateSelectedState() {
  const bool focused = isSelected && ShowsFocus();
  for (auto& o : listObjects)
    if (o) o->SetActive(focused);
  if (highlightText)
    for (auto& t : listTextObjects)
      if (t) SetGraphicColor(*t, focused ? colorFocus : colorNormal);
  for (auto& i : listImageObjects)
    if (i) SetGraphicColor(*i, focused ? colorFocus : colorNormal);
}

void GameEngineFocusable::Flash() {
  // The sine is mapped to 0..1 and raised by flashMin, then scaled by flashMultiplier. With the
  // defaults the alpha swings between 0.3 * 0.3 = 0.09 and 1.3 * 0.3 = 0.39.
  const float a = flashMin + (std::sin(flashTime * flashSpeed) + 1.0f) * 0.5f;
  auto withAlpha = [&](platform::Color c) {
    c.a = a * flashMultiplier;
    return c;
  };
  if (flashFocusText)
    for (auto& t : listTextObjects)
      if (t) SetGraphicColor(*t, withAlpha(colorFocus));
  if (flashFocusImage)
    for (auto& i : listImageObjects)
      if (i) SetGraphicColor(*i, withAlpha(colorFocus));
  // Focus objects keep their own colour and only their alpha changes; images on their children are
  // left alone.
  if (flashFocusObject)
    for (auto& o : listObjects)
      if (o)
        if (auto* img = o->GetComponent<platform::Image>())
          SetGraphicColor(*img, withAlpha(img->color));
}

void GameEngineFocusable::OnSelect(platform::BaseEventData&) { Select(); }

void GameEngineFocusable::OnDeselect(platform::BaseEventData&) {
  // Other objects may already be gone during shutdown, so the look is left as it is.
  if (platform::Application::isQuitting()) return;
  isSelected = false;
  UpdateSelectedState();
}

// ---------------------------------------------------------------- navigation

bool GameEngineFocusable::IsSelectable(const platform::Selectable* s) {
  return s && s->gameObject().activeInHierarchy() && s->IsInteractable();
}

bool GameEngineFocusable::IsSelectableHere(const platform::Selectable* s) const {
  if (!s || !s->gameObject().activeInHierarchy()) return false;
  if (s->IsInteractable()) return true;
  // The flag is read from the target's own focus component, not from this one, so each control
  // decides whether it can be focused while not interactable.
  const auto* f = s->gameObject().GetComponent<GameEngineFocusable>();
  return f && f->selectableIfNotInteractable;
}

// Goes through the input service when there is one, since Update compares against its
// selectedObject; the event system is the fallback.
void GameEngineFocusable::FocusSelectable(platform::Selectable* s) {
  if (!s) return;
  if (GameEngineInput* input = GameEngineInput::Instance())
    input->SelectObject(&s->gameObject());
  else if (platform::EventSystem* es = platform::EventSystem::current())
    es->SetSelectedGameObject(&s->gameObject());
}

bool GameEngineFocusable::FocusNextSelectable(const SelectableList& selectables) {
  for (const auto& s : selectables)
    if (IsSelectableHere(s.get())) {
      FocusSelectable(s.get());
      return true;
    }
  return false;
}

bool GameEngineFocusable::FocusAutoSelectable(platform::Vector2 direction) {
  if (!selectable) return false;
  platform::Selectable* s = selectable->FindSelectable(direction);
  // Also covers a null result, when nothing lies in that direction.
  if (!IsSelectableHere(s)) return false;
  FocusSelectable(s);
  return true;
}

// Picks the target without moving the focus. For a move to the right with right = {inactive A,
// usable B} it returns B. If neither were usable, rightAuto would try the nearest control along
// {1, 0}, and without that flag the result is null.
platform::Selectable* GameEngineFocusable::MoveTarget(platform::MoveDirection dir) const {
  const SelectableList* list = nullptr;
  bool autoFlag = false;
  platform::Vector2 v;
  switch (dir) {
    case platform::MoveDirection::Left:
      list = &left;
      autoFlag = leftAuto;
      v = {-1, 0};
      break;
    case platform::MoveDirection::Up:
      list = &up;
      autoFlag = upAuto;
      v = {0, 1};
      break;
    case platform::MoveDirection::Right:
      list = &right;
      autoFlag = rightAuto;
      v = {1, 0};
      break;
    case platform::MoveDirection::Down:
      list = &down;
      autoFlag = downAuto;
      v = {0, -1};
      break;
    default:
      return nullptr;
  }
  for (const auto& s : *list)
    if (IsSelectableHere(s.get())) return s.get();
  if (autoFlag && selectable) {
    platform::Selectable* s = selectable->FindSelectable(v);
    if (IsSelectableHere(s)) return s;
  }
  return nullptr;
}

void GameEngineFocusable::OnMove(platform::AxisEventData& e) {
  // Without the override the selectable's own navigation handles the move, so acting here as well
  // would move the focus twice.
  if (disableNavigation || !overideStandardNavigation) return;
  if (platform::Selectable* target = MoveTarget(e.moveDir)) FocusSelectable(target);
}

// Sends the button a submit event directly, without selecting it first.
void GameEngineFocusable::InvokeButtonClick(platform::GameObject* button) {
  if (!button) return;
  platform::BaseEventData data;
  platform::ExecuteEvents::Execute<platform::ISubmitHandler>(
      button, [&](platform::ISubmitHandler& h) { h.OnSubmit(data); });
}

// Replaces the whole list, so earlier alternatives are dropped. Null leaves it empty, and then
// only the auto flag can still find a target that way. The other directions work alike.
void GameEngineFocusable::SetNavigationUp(platform::Selectable* next) {
  up.clear();
  if (next) up.emplace_back(next);
}
void GameEngineFocusable::SetNavigationDown(platform::Selectable* next) {
  down.clear();
  if (next) down.emplace_back(next);
}
void GameEngineFocusable::SetNavigationLeft(platform::Selectable* next) {
  left.clear();
  if (next) left.emplace_back(next);
}
void GameEngineFocusable::SetNavigationRight(platform::Selectable* next) {
  right.clear();
  if (next) right.emplace_back(next);
}
// With null the list becomes empty and Update no longer looks for the submit action.
void GameEngineFocusable::SetNavigationConfirm(platform::Selectable* next) {
  confirm.clear();
  if (next) confirm.emplace_back(next);
}

// ---------------------------------------------------------------- frame

void GameEngineFocusable::Update() {
  // The look follows the input in use: keys or a controller picked up while this control
  // already had the focus show it now, a touch hides it again.
  if (GameEngineInput* input =
          GameEngineInput::Instantiated() ? GameEngineInput::Instance() : nullptr) {
    const bool focused = input->selectedObject() == &gameObject() && input->ShowsFocus();
    // Going through Select here also fires onSelect and restarts the flash.
    if (focused && !isSelected) {
      Select();
    } else if (!focused && isSelected) {
      isSelected = false;
      UpdateSelectedState();
    }
  }
  if (isSelected) {
    // Unscaled time keeps the flash going while the game is paused.
    flashTime += platform::Time::unscaledDeltaTime();
    Flash();
  }
  if (confirm.empty()) return;
  GameEngineInput* input = GameEngineInput::Instance();
  if (!input || !input->GetButtonDown("UISubmit")) return;
  // Every focusable with a confirm target sees the same press; only the one that has the focus may
  // act on it.
  if (input->selectedObject() != &gameObject()) return;
  if (!selectable || !selectable->IsInteractable()) return;
  if (menuCanvasGroup && !menuCanvasGroup->interactable) return;
  GameEngineMenuManager* manager = GameEngineMenuManager::menuManager();
  GameEngineMenu* current = manager ? manager->CurrentMenu.get() : nullptr;
  // The control's menu must be the current one. A control outside any menu acts only while no menu
  // is open, so controls behind an open menu stay quiet.
  if (menu ? current != menu.get() : current != nullptr) return;
  // An open newsfeed keeps the press from reaching the control.
  if (GameEngineNewsfeed::Instantiated() && GameEngineNewsfeed::Instance()->IsShowing()) return;
  if (menu && menu->navigationJustEnabled) return;
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
  // Only the first entry counts, unlike the direction lists. The switch waits for LateUpdate: if A
  // moved the focus to B at once, B's Update could still see the same press in this frame and pass
  // the focus on to C.
  if (IsSelectableHere(confirm[0].get())) switchFocusOnLateTo = &confirm[0]->gameObject();
}

void GameEngineFocusable::LateUpdate() {
  if (!switchFocusOnLateTo) return;
  platform::GameObject* target = switchFocusOnLateTo.get();
  // Cleared before selecting, so a request is carried out at most once and is dropped if there is
  // no input service.
  switchFocusOnLateTo.Reset();
  if (GameEngineInput* input = GameEngineInput::Instance()) input->SelectObject(target);
}

}  // namespace kickabout
