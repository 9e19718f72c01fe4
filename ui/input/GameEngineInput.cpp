/*
 * Answers queries about actions, controllers, pointer and UI selection for the rest of the UI.
 * Action and controller queries pass through IsReady, which binds to the input mapping on first
 * use and again when its player count changes; pointer queries read the input system directly.
 * Selection is kept by the event system, and this class adds delayed selection and a fallback to
 * the first usable control. Update ties these together each frame: it applies a pending selection,
 * detects navigation, repairs the focus and then records what was newly selected.
 */
#include "ui/input/GameEngineInput.h"

#include <algorithm>
#include <cmath>

#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineBuildConfiguration.h"
#include "framework/core/GameEngineDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/ControllerType.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
// Null when the runtime has no input system, so each caller checks the result.
platform::InputSystem* System() {
  return platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
}
// touches() returns a reference, so its empty answer needs a vector that outlives the call.
const std::vector<platform::Touch>& NoTouches() {
  static const std::vector<platform::Touch> none;
  return none;
}
}  // namespace

// The event is a static inside the function, created on first call, so listeners can subscribe
// before an input component exists.
platform::Event<>& GameEngineInput::onControllerConnected() {
  static platform::Event<> e;
  return e;
}
platform::Event<>& GameEngineInput::onControllerDisconnected() {
  static platform::Event<> e;
  return e;
}
platform::Event<>& GameEngineInput::onControllerConfigure() {
  static platform::Event<> e;
  return e;
}

void GameEngineInput::Describe(platform::TypeBuilder<GameEngineInput>& t) {
  t.Field("forceDisabledInputMapping", &GameEngineInput::forceDisabledInputMapping);
}

// Tries to bind early. If the mapping is not there yet, the next query that calls IsReady tries
// again.
void GameEngineInput::Awake() {
  (void)IsReady();
  Log::Info("GameEngineInput: started");
}

// Without a device instance the answer is no.
bool GameEngineInput::IsTelevision() {
  GameEngineDevice* device = GameEngineDevice::Instance();
  return device && device->IsAndroidTV();
}

// ---------------------------------------------------------------- binding

bool GameEngineInput::IsReady() {
  if (forceDisabledInputMapping) return false;
  platform::InputMapping* map = platform::InputMapping::Current();
  if (!map) return false;
  // The usual quick exit. If the map goes from 1 player to 2, the counts differ and the setup
  // below runs again, including the configure event.
  if (inputMappingInitialized && playersCount == map->playerCount()) return true;
  playersCount = map->playerCount();
  // The setup can run several times, but the handlers are added once; a second pair would raise
  // each connection event twice.
  if (!boundPlayersOnce_) {
    boundPlayersOnce_ = true;
    map->controllerConnected.Add([this](int) {
      // Maps are adjusted before listeners hear of the controller, so they see the players already
      // set up.
      InitializePlayers();
      onControllerConnected().Invoke();
    });
    map->controllerDisconnected.Add([this](int) {
      platform::Log::Info("GameEngineInput: Controller disconnected");
      InitializePlayers();
      onControllerDisconnected().Invoke();
    });
  }
  // Set before the configure event is raised: a listener that queries input re-enters IsReady and
  // must leave through the quick exit above instead of starting the setup again.
  inputMappingInitialized = true;
  InitializePlayers();
  onControllerConfigure().Invoke();
  return true;
}

// Only switches maps off; support that is present changes nothing. It reads the mapping directly
// because IsReady itself calls it.
void GameEngineInput::InitializePlayers() {
  platform::InputMapping* map = platform::InputMapping::Current();
  if (!map) return;
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  const bool mouse = config ? config->mouseSupported() : !IsTelevision();
  const bool keyboard = config ? config->keyboardSupported() : !IsTelevision();
  for (const auto& p : map->players()) {
    if (!mouse) p->SetMapsEnabled(false, platform::ControllerType::Mouse);
    if (!keyboard) p->SetMapsEnabled(false, platform::ControllerType::Keyboard);
  }
}

// Runs fn on one player for an id of zero or more, or on the players in turn for a negative id,
// stopping at the first true. A callback that returns false therefore visits them all, which the
// map setters below use. An unknown player, or a mapping that is not ready, gives false.
template <class Fn>
bool GameEngineInput::AnyPlayer(int playerId, Fn&& fn) {
  if (!IsReady()) return false;
  platform::InputMapping* map = platform::InputMapping::Current();
  if (playerId >= 0) {
    platform::InputPlayer* p = map->GetPlayer(playerId);
    return p && fn(*p);
  }
  for (const auto& p : map->players())
    if (fn(*p)) return true;
  return false;
}

// ---------------------------------------------------------------- buttons and axes

bool GameEngineInput::GetButton(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetButton(a); });
}
bool GameEngineInput::GetButtonDown(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetButtonDown(a); });
}
bool GameEngineInput::GetButtonUp(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetButtonUp(a); });
}
bool GameEngineInput::GetNegativeButton(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetNegativeButton(a); });
}
bool GameEngineInput::GetNegativeButtonDown(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetNegativeButtonDown(a); });
}
bool GameEngineInput::GetNegativeButtonUp(std::string_view a, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetNegativeButtonUp(a); });
}
bool GameEngineInput::GetButtonDown(int action, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetButtonDown(action); });
}
bool GameEngineInput::GetButtonUp(int action, int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetButtonUp(action); });
}
// The cast sends enum values down the same path as plain action numbers, such as those in a key
// handler's actionIDs.
bool GameEngineInput::GetButtonDown(GameEngineInputActionID action, int id) {
  return GetButtonDown(static_cast<int>(action), id);
}
bool GameEngineInput::GetButtonUp(GameEngineInputActionID action, int id) {
  return GetButtonUp(static_cast<int>(action), id);
}
bool GameEngineInput::IsAnyButtonDown(int id) {
  return AnyPlayer(id, [&](platform::InputPlayer& p) { return p.GetAnyButtonDown(); });
}

// For a negative playerId the strongest deflection wins with its sign kept: -0.8 from one player
// and 0.5 from another give -0.8. On a tie the earlier player's value stays.
float GameEngineInput::GetAxis(std::string_view action, int playerId) {
  if (!IsReady()) return 0.0f;
  platform::InputMapping* map = platform::InputMapping::Current();
  if (playerId >= 0) {
    if (playerId >= playersCount) return 0.0f;
    platform::InputPlayer* p = map->GetPlayer(playerId);
    return p ? p->GetAxis(action) : 0.0f;
  }
  float best = 0.0f;
  for (const auto& p : map->players()) {
    const float v = p->GetAxis(action);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

// Resolves the number to the action's name and leaves the player rules to the overload above; an
// unknown number reads as 0.
float GameEngineInput::GetAxis(int actionId, int playerId) {
  platform::InputMapping* map = IsReady() ? platform::InputMapping::Current() : nullptr;
  const platform::InputAction* action = map ? map->FindAction(actionId) : nullptr;
  return action ? GetAxis(action->name, playerId) : 0.0f;
}

// ---------------------------------------------------------------- controllers and maps

bool GameEngineInput::IsControllerConnected() { return ConnectedControllersCount() > 0; }

// A true IsReady means the mapping exists, so it is used here without another null test.
int GameEngineInput::ConnectedControllersCount() {
  if (!IsReady()) return 0;
  return platform::InputMapping::Current()->joystickCount();
}

int GameEngineInput::PlayersCount() { return IsReady() ? playersCount : 0; }

// An index outside the current players is answered with false before the mapping is asked.
bool GameEngineInput::PlayerHasControllerAssigned(int playerIndex) {
  if (!IsReady() || playerIndex < 0 || playerIndex >= playersCount) return false;
  platform::InputPlayer* p = platform::InputMapping::Current()->GetPlayer(playerIndex);
  return p && p->hasJoystick();
}

// Names the first joystick in the mapping's list; with none, the name is empty.
std::string GameEngineInput::GetControllerName() {
  if (!IsReady()) return "";
  const auto pads = platform::InputMapping::Current()->joysticks();
  return pads.empty() || !pads.front() ? std::string() : pads.front()->name();
}

// AnyPlayer's result is dropped because the callback returns false whether or not a map changed.
void GameEngineInput::SetCategoryActive(const std::string& category, bool active, int playerId) {
  (void)AnyPlayer(playerId, [&](platform::InputPlayer& p) {
    (void)p.SetMapsEnabled(active, category);
    return false;  // every player
  });
}

void GameEngineInput::EnableLayoutForJoystick(int /*categoryId*/, int layoutId, bool enable,
                                              int playerId) {
  // Category 0 whatever is asked, as the framework always did (nothing calls it with another).
  (void)AnyPlayer(playerId, [&](platform::InputPlayer& p) {
    p.SetMapsEnabled(enable, platform::ControllerType::Joystick, 0, layoutId);
    // False makes AnyPlayer go on to the next player.
    return false;
  });
}

// ---------------------------------------------------------------- pointer

bool GameEngineInput::GetMouseButton(int b) const {
  // The mouse and touch reads do not go through IsReady, so forceDisabledInputMapping does not
  // silence them.
  platform::InputSystem* s = System();
  return s && s->GetMouseButton(b);
}
bool GameEngineInput::GetMouseButtonDown(int b) const {
  platform::InputSystem* s = System();
  return s && s->GetMouseButtonDown(b);
}
bool GameEngineInput::GetMouseButtonUp(int b) const {
  platform::InputSystem* s = System();
  return s && s->GetMouseButtonUp(b);
}
const std::vector<platform::Touch>& GameEngineInput::touches() const {
  platform::InputSystem* s = System();
  return s ? s->touches() : NoTouches();
}
int GameEngineInput::touchCount() const { return static_cast<int>(touches().size()); }
platform::Vector2 GameEngineInput::mousePosition() const {
  platform::InputSystem* s = System();
  return s ? s->mousePosition() : platform::Vector2{};
}
// A television never has touch, even if the build configuration supports it. For mouse and
// keyboard the configuration decides alone, and the television test is used only without one.
bool GameEngineInput::hasTouch() const {
  const GameEngineBuildConfiguration* c = GameEngine::buildConfiguration();
  return (c ? c->touchSupported() : true) && !IsTelevision();
}
bool GameEngineInput::hasMouse() const {
  const GameEngineBuildConfiguration* c = GameEngine::buildConfiguration();
  return c ? c->mouseSupported() : !IsTelevision();
}
bool GameEngineInput::hasKeyboard() const {
  const GameEngineBuildConfiguration* c = GameEngine::buildConfiguration();
  return c ? c->keyboardSupported() : !IsTelevision();
}

// ---------------------------------------------------------------- selection

platform::GameObject* GameEngineInput::selectedObject() const {
  platform::EventSystem* es = platform::EventSystem::current();
  return es ? es->currentSelectedGameObject() : nullptr;
}

// Clearing first means the object is set from an empty selection even if it was already selected.
// Passing null just clears.
void GameEngineInput::SelectObject(platform::GameObject* object) {
  platform::EventSystem* es = platform::EventSystem::current();
  if (!es) return;
  es->SetSelectedGameObject(nullptr);
  es->SetSelectedGameObject(object);
}

// An object without a Button passes on being active alone; one with a Button must also be
// interactable. Null is accepted and is not usable.
bool GameEngineInput::Usable(platform::GameObject* object) const {
  if (!object || !object->activeInHierarchy()) return false;
  const platform::Button* b = object->GetComponent<platform::Button>();
  return !b || b->IsInteractable();
}

// The order of the list is the priority: the first usable entry is selected. If none is usable,
// the present selection stays.
bool GameEngineInput::SelectObject(
    const std::vector<platform::Ref<platform::GameObject>>& objects) {
  for (const auto& o : objects)
    if (Usable(o.get())) {
      SelectObject(o.get());
      return true;
    }
  return false;
}

void GameEngineInput::Select(platform::GameObject* object, bool nextFrame) {
  if (!nextFrame) {
    SelectObject(object);
    return;
  }
  // There is one slot, so a later delayed request replaces an earlier one.
  pendingSelect_ = object;
  // Update counts this down, so 1 means the very next Update makes the selection.
  pendingSelectFrames_ = 1;
}

bool GameEngineInput::IsObjectSelected(const platform::GameObject* object,
                                       bool includeChildren) const {
  const platform::GameObject* s = selectedObject();
  if (!s || !object) return false;
  if (s == object) return true;
  if (!includeChildren) return false;
  // Climbs from the selection towards the root, which finds object at any depth without searching
  // its subtree.
  for (platform::Transform* t = s->transform().parent(); t; t = t->parent())
    if (&t->gameObject() == object) return true;
  return false;
}

void GameEngineInput::SendNavigationEvents(bool send) {
  if (platform::EventSystem* es = platform::EventSystem::current()) es->sendNavigationEvents = send;
}

// ---------------------------------------------------------------- focus

bool GameEngineInput::ShowsFocus() {
  // A connected controller or a television keeps the focus visible even after a pointer press has
  // cleared keyNavigation_.
  return keyNavigation_ || IsControllerConnected() || IsTelevision();
}

void GameEngineInput::SetScreenSelectables(std::vector<platform::Ref<platform::GameObject>> s) {
  // Passing the same list again, in the same order, returns here and does not move the focus.
  if (s == screenSelectables_) return;
  screenSelectables_ = std::move(s);
  // A television starts every screen with the focus on its first control.
  if (IsTelevision() && !Usable(selectedObject())) (void)FocusFirstControl();
}

// An active current menu is the only candidate: if none of its initial selectables is usable, the
// result is false and the controls of the screen are not tried.
bool GameEngineInput::FocusFirstControl() {
  GameEngineMenuManager* manager = GameEngineMenuManager::menuManager();
  GameEngineMenu* current = manager ? manager->CurrentMenu.get() : nullptr;
  if (current && current->gameObject().activeInHierarchy())
    return SelectObject(current->initialSelectables);
  return SelectObject(screenSelectables_);
}

void GameEngineInput::Update() {
  platform::InputSystem* input = System();
  // Applied before navigation is examined, so the focus test further down already sees the new
  // selection. The first comparison keeps the counter from going below zero.
  if (pendingSelectFrames_ > 0 && --pendingSelectFrames_ == 0) {
    SelectObject(pendingSelect_.get());
    pendingSelect_.Reset();
  }
  // Keys or a controller used for the UI switch the focus look on; the pointer switches it off.
  const bool navigated = GetButtonDown("UISubmit") || GetButtonDown("UICancel") ||
                         std::fabs(GetAxis("UIHorizontal")) > 0.5f ||
                         std::fabs(GetAxis("UIVertical")) > 0.5f;
  if (input) {
    if (navigated) keyNavigation_ = true;
    // Comes after the line for keys, so the pointer wins when both are used in the same frame.
    if (input->touchCount() > 0 || input->GetMouseButtonDown(0)) keyNavigation_ = false;
  }
  platform::GameObject* s = selectedObject();
  // Navigation with nothing usable in focus (a press beside the controls, a control that went
  // with its panel) starts on the first control of the screen in front.
  if (navigated && !Usable(s)) (void)FocusFirstControl();
  // Read again because FocusFirstControl may have just changed the selection.
  s = selectedObject();
  // Marks a new selection for a single Update. When A becomes selected, the first pass stores A
  // here; the second finds s equal to it and resets it; from the third on, lastSelectedObject is
  // still A, so it stays empty until the selection changes.
  if (s != justSelectedObject.get() && s != lastSelectedObject.get())
    justSelectedObject = s;
  else if (s == justSelectedObject.get())
    justSelectedObject.Reset();
  // Stored last, since the comparison above needs the value from the previous Update.
  lastSelectedObject = s;
}

}  // namespace kickabout
