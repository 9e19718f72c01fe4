#pragma once
// Unified input: buttons and axes of the input-mapping layer by action name or id, for one
// player or any player (-1), controller queries, map switching, the pointer pass-through, and
// the UI selection (which element has the focus).
//
//     GameEngineInput* input = GameEngineInput::Instance();   // nullptr while quitting
//     if (input && input->GetButtonDown("UISubmit", -1)) ...
//
// The service also decides when the focus is shown: as soon as a controller is connected, a
// navigation key was used after the last pointer input, or the device is a television
// (ShowsFocus). When a navigation action arrives while nothing usable is selected, it selects
// the first control of the screen in front (the current panel's initial selectables, else the
// screen the scene registered with SetScreenSelectables). On a television (or with --tv /
// KICKABOUT_TV=1) the first control is selected as soon as a screen shows.
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace platform {
class GameObject;
class InputPlayer;
}  // namespace platform

namespace kickabout {

/// Action ids the code names.
enum class GameEngineInputActionID : int { UISubmit = 9998, UICancel = 9999 };

class GameEngineInput : public GameEngineSingleton<GameEngineInput> {
  KB_COMPONENT(GameEngineInput, GameEngineSingleton<GameEngineInput>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Template data: treat the mapping layer as unavailable.
  bool forceDisabledInputMapping = false;
  bool inputMappingInitialized = false;
  int playersCount = 0;
  platform::Ref<platform::GameObject> lastSelectedObject, justSelectedObject;

  static platform::Event<>& onControllerConnected();
  static platform::Event<>& onControllerDisconnected();
  static platform::Event<>& onControllerConfigure();

  /// Binds the mapping layer when possible and says whether it is usable.
  bool IsReady();

  // ---- buttons (false when the mapping is not usable)
  bool GetButton(std::string_view action, int playerId = -1);
  bool GetButtonDown(std::string_view action, int playerId = -1);
  bool GetButtonUp(std::string_view action, int playerId = -1);
  bool GetNegativeButton(std::string_view action, int playerId = -1);
  bool GetNegativeButtonDown(std::string_view action, int playerId = -1);
  bool GetNegativeButtonUp(std::string_view action, int playerId = -1);
  bool GetButtonDown(GameEngineInputActionID id, int playerId = -1);
  bool GetButtonUp(GameEngineInputActionID id, int playerId = -1);
  bool GetButtonDown(int actionId, int playerId = -1);
  bool GetButtonUp(int actionId, int playerId = -1);
  bool IsAnyButtonDown(int playerId = -1);
  /// 0 when the mapping is not usable or the player is out of range (-1: the largest value of
  /// any player).
  float GetAxis(std::string_view action, int playerId = -1);
  float GetAxis(int actionId, int playerId = -1);

  // ---- controllers
  bool IsControllerConnected();
  int ConnectedControllersCount();
  int PlayersCount();
  bool PlayerHasControllerAssigned(int playerIndex);
  /// The first controller's name, or "" without one.
  std::string GetControllerName();
  bool IsKeyboardConnected() const { return false; }

  // ---- maps
  /// Enables or disables the maps of a category for one player (or all with -1).
  void SetCategoryActive(const std::string& category, bool active, int playerId = -1);
  /// One player's (or all players') joystick maps of category 0 and a layout.
  void EnableLayoutForJoystick(int categoryId, int layoutId, bool enable, int playerId = -1);

  // ---- pointer pass-through
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  const std::vector<platform::Touch>& touches() const;
  int touchCount() const;
  platform::Vector2 mousePosition() const;
  bool hasTouch() const;
  bool hasMouse() const;
  bool hasKeyboard() const;

  // ---- selection
  platform::GameObject* selectedObject() const;
  void SetSelectedObject(platform::GameObject* object) { SelectObject(object); }
  /// Clears the selection, then selects `object` (so its select events run again).
  void SelectObject(platform::GameObject* object);
  /// Selects the first object that exists, is active and has no button or an interactable one.
  /// True when one was selected.
  bool SelectObject(const std::vector<platform::Ref<platform::GameObject>>& objects);
  /// nextFrame: the selection changes in the next frame (as a routine would).
  void Select(platform::GameObject* object, bool nextFrame);
  bool IsObjectSelected(const platform::GameObject* object, bool includeChildren) const;
  void SendNavigationEvents(bool send);

  // ---- focus display and screens
  /// Whether focused elements show their focus look: a controller is connected, the keys
  /// navigated since the last pointer input, or the device is a television.
  bool ShowsFocus();
  /// Television mode (GameEngineDevice::IsAndroidTV).
  static bool IsTelevision();
  /// The controls of a screen that is not a panel (the main menu's title and course selection);
  /// the first usable one takes the focus when navigation finds nothing selected. Empty clears.
  void SetScreenSelectables(std::vector<platform::Ref<platform::GameObject>> selectables);
  /// Selects the first usable control of the screen in front (current panel, else the
  /// registered screen); false when there is none.
  bool FocusFirstControl();

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineInput>& t);

 private:
  template <class Fn>
  bool AnyPlayer(int playerId, Fn&& fn);
  void InitializePlayers();
  bool Usable(platform::GameObject* object) const;
  std::vector<platform::Ref<platform::GameObject>> screenSelectables_;
  platform::Ref<platform::GameObject> pendingSelect_;
  int pendingSelectFrames_ = 0;
  bool keyNavigation_ = false;
  bool boundPlayersOnce_ = false;
  int knownJoysticks_ = 0;
  int mappingGeneration_ = -1;
};

}  // namespace kickabout
