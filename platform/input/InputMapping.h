#pragma once
// The input-mapping layer: named actions, players with controller maps, the assignment of
// joysticks to players, and custom controllers with numbered buttons. Owned by the
// InputSystem, which updates it once per frame after reading the devices.
//
// The actions, their ids and default bindings are data: content/assets/input/actions.json.
// Its format (every list optional):
//
//   "categories":        [{"id": 0, "name": "Default"}, ...]   map categories (default: Default =
//   0) "players":           [{"id": 0, "name": "Player0", "keyboard": true, "mouse": true}, ...]
//                        ids 0, 1, 2, ... in order; only player 0 reads keyboard and mouse by
//                        default
//   "customControllers": [{"id": 0, "name": "VirtualController", "buttons": 34}, ...]
//   "actions":           [{"id": 9999, "name": "UICancel", "type": "Button" | "Axis"}, ...]
//   "maps":              [{"controller": "Keyboard" | "Mouse" | "Joystick" | "Custom",
//                          "category": "UI", "layout": 0, "enabled": true, "players": [0],
//                          "customController": 0,            (Custom maps: which one they read)
//                          "bindings": [ ... ]}]             every player gets a copy unless
//                          "players" is given
//
// A binding names its source by the map's controller: "key": "Return" (Keyboard), "button": 0..4
// or "axis": "WheelX" | "WheelY" (Mouse), "button": "A" or "axis": "LeftX" (Joystick, see
// GamepadButton.h / GamepadAxis.h), "button": 3 (Custom). Its target is "action" (name or id)
// or "customButton": n (with "customController", default 0) to press a virtual button. Options:
// "contribution": "Negative" (pushes the action's value down), "range": "Positive" | "Negative"
// (one half of an axis), "invert": true.
//
// Game code finds the running instance with Current():
//
//   if (InputMapping* map = InputMapping::Current())
//     if (map->GetPlayer(0)->GetButtonDown("UISubmit")) ...
//
// Main thread only. The connect and disconnect notifications are raised at the start of a
// frame, from the InputSystem's BeginFrame.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/CustomController.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/Joystick.h"

namespace platform {

class InputSystem;

class InputMapping {
 public:
  /// The map file read at start.
  static constexpr const char* kDefaultResource = "assets/input/actions.json";
  /// Stick and trigger values below this count as zero; the rest is rescaled to 0..1.
  static constexpr float AXIS_DEAD_ZONE = 0.2f;
  /// An axis counts as a pressed button from this value on.
  static constexpr float BUTTON_THRESHOLD = 0.5f;

  explicit InputMapping(InputSystem& system);
  ~InputMapping();
  InputMapping(const InputMapping&) = delete;
  InputMapping& operator=(const InputMapping&) = delete;

  /// The mapping of the current runtime's InputSystem; nullptr when there is none (then the
  /// mapping layer is "not ready": buttons are false and axes 0).
  static InputMapping* Current();

  /// Replaces actions, players, maps and custom controllers by those of the document. On an
  /// error (logged with the file name) nothing changes and false is returned. Players and
  /// custom controllers keep their objects across loads (pointers to them stay valid); a
  /// player the new document drops keeps its object but is no longer listed.
  [[nodiscard]] bool Load(const nlohmann::json& doc, const std::string& file);
  /// Reads a content resource (default: kDefaultResource) and loads it.
  [[nodiscard]] bool LoadResource(const std::string& name = kDefaultResource);

  // ---- actions
  const std::vector<InputAction>& actions() const { return actions_; }
  const InputAction* FindAction(std::string_view name) const;
  const InputAction* FindAction(int id) const;
  /// Index into the action list, -1 when unknown (and a warning, once per name).
  int ActionIndex(std::string_view name) const;
  int ActionIndexOfId(int id) const;

  // ---- players
  int playerCount() const { return static_cast<int>(players_.size()); }
  /// By id (ids run 0..playerCount-1); nullptr when out of range.
  InputPlayer* GetPlayer(int id) const;
  const std::vector<std::unique_ptr<InputPlayer>>& players() const { return players_; }

  // ---- custom controllers
  /// By id; nullptr when the map file defines no such controller.
  CustomController* GetCustomController(int id) const;
  const std::vector<std::unique_ptr<CustomController>>& customControllers() const {
    return custom_;
  }
  /// What an on-screen button calls on press (true) and release (false); see CustomController.
  /// False (with a warning) when there is no such custom controller.
  bool SetCustomButton(int index, bool pressed, int controllerId = 0);

  // ---- joysticks (connected game controllers)
  int joystickCount() const;
  std::vector<const Joystick*> joysticks() const;
  /// Raised when a controller was connected (argument: joystick id) and after it was assigned.
  Event<int> controllerConnected;
  /// Raised after a controller was removed and unassigned.
  Event<int> controllerDisconnected;

  // ---- called by the InputSystem
  void OnJoystickConnected(int joystickId);
  void OnJoystickDisconnected(int joystickId);
  /// Works out custom buttons and action states from the devices; once per frame.
  void Update();

 private:
  float ElementValue(const InputPlayer& p, const ControllerMap& map, const ActionElementMap& b,
                     int joystickId) const;
  template <class Fn>
  void ForEachBinding(InputPlayer& p, Fn&& fn) const;
  InputSystem& system_;
  std::vector<InputAction> actions_;
  std::vector<std::unique_ptr<InputPlayer>> players_;
  std::vector<std::unique_ptr<InputPlayer>>
      retired_;  // dropped by a reload; kept so pointers stay valid
  std::unordered_map<int, int> indexOfId_;
  std::vector<std::unique_ptr<CustomController>> custom_;
  std::vector<std::unique_ptr<CustomController>> retiredCustom_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
