/*
 * Polls the mapped actions on every Update and turns a press into the button press, event and
 * click sound. Awake caches the components around the object and decides whether the back key
 * matters here; Start looks the menu up again. Check reads the actions first and tests the
 * conditions only once one is down, so an idle frame costs little more than the polling. The back
 * key has a separate branch after that, which consults neither the conditions nor the button.
 */
#include "ui/focus/GameEngineKeyHandler.h"

#include <algorithm>

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineBuildConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

void GameEngineKeyHandler::Describe(platform::TypeBuilder<GameEngineKeyHandler>& t) {
  t.Field("onlyIfSelected", &GameEngineKeyHandler::onlyIfSelected)
      .Field("onlyIfInteractable", &GameEngineKeyHandler::onlyIfInteractable)
      .Field("onlyIfMenuIsInteractable", &GameEngineKeyHandler::onlyIfMenuIsInteractable)
      .Field("onlyIfMenuIsTopLevel", &GameEngineKeyHandler::onlyIfMenuIsTopLevel)
      .Field("onlyIfParentsAreInteractable", &GameEngineKeyHandler::onlyIfParentsAreInteractable)
      .Field("onlyIfSelectablesAreInteractable",
             &GameEngineKeyHandler::onlyIfSelectablesAreInteractable)
      .Field("onlyIfObjectsAreActive", &GameEngineKeyHandler::onlyIfObjectsAreActive)
      .Field("onlyIfObjectsAreNotActive", &GameEngineKeyHandler::onlyIfObjectsAreNotActive)
      .Field("onlyIfObjectsHaveFocus", &GameEngineKeyHandler::onlyIfObjectsHaveFocus)
      .Field("clickSound", &GameEngineKeyHandler::clickSound)
      .Field("keys", &GameEngineKeyHandler::keys)
      .Field("actionIDs", &GameEngineKeyHandler::actionIDs)
      .Field("invokeFromButton", &GameEngineKeyHandler::invokeFromButton);
}

// A selectable or button the object lacks stays null, and the later code then has nothing to test
// or press.
void GameEngineKeyHandler::Awake() {
  menu = gameObject().GetComponentInParent<GameEngineMenu>();
  if (menu) menuCanvasGroup = menu->canvasGroup();
  selectable = gameObject().GetComponent<platform::Selectable>();
  button = gameObject().GetComponent<platform::Button>();
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  // With no build configuration, anything but a television counts as having a keyboard.
  const bool keyboard = config ? config->keyboardSupported() : !GameEngineInput::IsTelevision();
  // The cancel action may be bound by name or by number; either is enough.
  const bool cancelBound =
      std::find(keys.begin(), keys.end(), "UICancel") != keys.end() ||
      std::find(actionIDs.begin(), actionIDs.end(),
                static_cast<int>(GameEngineInputActionID::UICancel)) != actionIDs.end();
  // Worked out once, so bindings changed after Awake do not alter it.
  checkAndroidBackKey = !keyboard && cancelBound;
}

void GameEngineKeyHandler::Start() {
  menu = gameObject().GetComponentInParent<GameEngineMenu>();
  if (menu) menuCanvasGroup = menu->canvasGroup();
}

void GameEngineKeyHandler::Update() { (void)Check(); }

// Tests run in sequence and the first that fails ends the method. A missing selectable, menu or
// canvas group skips its test, while a missing input instance fails onlyIfSelected.
bool GameEngineKeyHandler::ConditionsHold() const {
  GameEngineInput* input = GameEngineInput::Instance();
  if (onlyIfSelected && (!input || input->selectedObject() != &gameObject())) return false;
  if (onlyIfInteractable && selectable && !selectable->IsInteractable()) return false;
  if ((onlyIfMenuIsInteractable || onlyIfMenuIsTopLevel) && menuCanvasGroup &&
      !menuCanvasGroup->interactable)
    return false;
  if (onlyIfMenuIsTopLevel) {
    GameEngineMenuManager* manager = GameEngineMenuManager::menuManager();
    GameEngineMenu* current = manager ? manager->CurrentMenu.get() : nullptr;
    // Inside a menu, that menu must be the current one; outside any menu, no menu may be current.
    if (menu ? current != menu.get() : current != nullptr) return false;
    if (GameEngineNewsfeed::Instantiated() && GameEngineNewsfeed::Instance()->IsShowing())
      return false;
  }
  // An empty entry fails here and in the next list, but passes in onlyIfObjectsAreNotActive, where
  // a missing object counts as not active.
  for (const auto& s : onlyIfSelectablesAreInteractable)
    if (!s || !s->IsInteractable() || !s->gameObject().activeInHierarchy()) return false;
  for (const auto& o : onlyIfObjectsAreActive)
    if (!o || !o->activeSelf()) return false;
  for (const auto& o : onlyIfObjectsAreNotActive)
    if (o && o->activeSelf()) return false;
  if (!onlyIfObjectsHaveFocus.empty()) {
    platform::GameObject* sel = input ? input->selectedObject() : nullptr;
    // The extra test of sel matters when nothing is selected: an empty entry would otherwise equal
    // the null selection and pass.
    if (std::none_of(onlyIfObjectsHaveFocus.begin(), onlyIfObjectsHaveFocus.end(),
                     [&](const auto& o) { return o.get() == sel && sel; }))
      return false;
  }
  // The walk starts at the parent, so a canvas group on this object itself is not considered.
  if (onlyIfParentsAreInteractable)
    for (platform::Transform* t = gameObject().transform().parent(); t; t = t->parent())
      if (auto* g = t->gameObject().GetComponent<platform::CanvasGroup>(); g && !g->interactable)
        return false;
  if (onlyIfMenuIsInteractable && menu && menu->navigationJustEnabled) return false;
  return true;
}

// The button's own click comes before onKeyDown, and the sound last.
void GameEngineKeyHandler::Fire() {
  if (invokeFromButton && button) button->Press();
  onKeyDown.Invoke();
  if (clickSound)
    if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
}

bool GameEngineKeyHandler::Check() {
  GameEngineInput* input = GameEngineInput::Instance();
  if (input) {
    bool anyDown = false;
    for (const auto& k : keys) anyDown = anyDown || input->GetButtonDown(k);
    for (int id : actionIDs) anyDown = anyDown || input->GetButtonDown(id);
    if (anyDown) {
      // Leaves the whole method, so the back key below is not read in a frame where a mapped
      // action is down but blocked.
      if (!ConditionsHold()) return false;
      bool fired = false;
      // Fire runs once per entry that is down: two entries down in one frame give two calls.
      for (const auto& k : keys)
        if (input->GetButtonDown(k)) {
          Fire();
          fired = true;
        }
      for (int id : actionIDs)
        if (input->GetButtonDown(id)) {
          Fire();
          fired = true;
        }
      if (fired) return true;
    }
  }
  // Reached only when no mapped action fired, so one frame cannot run both paths.
  if (checkAndroidBackKey) {
    auto* system = platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
    if (system && system->GetKeyDown(platform::Key::Escape)) {
      onKeyDown.Invoke();
      if (clickSound)
        if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
      return true;
    }
  }
  return false;
}

}  // namespace kickabout
