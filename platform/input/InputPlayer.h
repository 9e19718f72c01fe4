#pragma once
// A player of the input map: its controller maps (copies of the map file's maps), the
// joysticks assigned to it, and the per-frame state of every action. Player 0 also reads the
// keyboard and the mouse. Owned by the InputMapping; the pointer stays valid for the run.
//
// Action queries by unknown name or id log a warning once per name and answer false / 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControllerMap.h"

namespace platform {

class InputMapping;

class InputPlayer {
 public:
  InputPlayer(InputMapping& mapping, int id, std::string name);

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  // ---- actions (this frame)
  bool GetButton(std::string_view action) const;
  bool GetButton(int actionId) const;
  bool GetButtonDown(std::string_view action) const;
  bool GetButtonDown(int actionId) const;
  bool GetButtonUp(std::string_view action) const;
  bool GetButtonUp(int actionId) const;
  /// The negative side of the action (an axis pushed below -0.5, or a negative binding).
  bool GetNegativeButton(std::string_view action) const;
  bool GetNegativeButton(int actionId) const;
  bool GetNegativeButtonDown(std::string_view action) const;
  bool GetNegativeButtonDown(int actionId) const;
  bool GetNegativeButtonUp(std::string_view action) const;
  bool GetNegativeButtonUp(int actionId) const;
  /// -1..1; keys and buttons give -1, 0 or 1, sticks their dead-zoned value.
  float GetAxis(std::string_view action) const;
  float GetAxis(int actionId) const;
  float GetAxisPrevious(std::string_view action) const;
  /// Some action (positive or negative side) went down this frame.
  bool GetAnyButtonDown() const;
  bool GetAnyButton() const;

  // ---- maps
  std::vector<ControllerMap>& maps() { return maps_; }
  const std::vector<ControllerMap>& maps() const { return maps_; }
  void AddMap(ControllerMap map) { maps_.push_back(std::move(map)); }
  /// Switches every map of that controller type on or off.
  void SetMapsEnabled(bool enabled, ControllerType type);
  /// Switches every map of that category (any controller type) on or off; false when the
  /// player has no map in that category.
  bool SetMapsEnabled(bool enabled, std::string_view categoryName);
  bool SetMapsEnabled(bool enabled, int categoryId);
  /// Switches the maps of one controller type, category and layout on or off.
  void SetMapsEnabled(bool enabled, ControllerType type, int categoryId, int layoutId);
  /// True when some map of that controller type is enabled.
  bool HasEnabledMap(ControllerType type) const;

  // ---- controllers
  /// Player 0 reads the keyboard and the mouse; other players only when given them.
  bool hasKeyboard = false;
  bool hasMouse = false;
  const std::vector<int>& joystickIds() const { return joysticks_; }
  bool hasJoystick() const { return !joysticks_.empty(); }
  void AddJoystick(int joystickId);
  void RemoveJoystick(int joystickId);

  // ---- frame state, written by the InputMapping
  struct ActionState {
    float value = 0.0f, previousValue = 0.0f;
    bool pressed = false, previousPressed = false;
    bool negative = false, previousNegative = false;
  };
  std::vector<ActionState>& actionStates() { return states_; }
  /// Drops all action state (when the map is reloaded), so no stale edges appear.
  void ResetStates(size_t actionCount);

 private:
  const ActionState* State(std::string_view action) const;
  const ActionState* State(int actionId) const;
  InputMapping& mapping_;
  int id_;
  std::string name_;
  std::vector<ControllerMap> maps_;
  std::vector<int> joysticks_;
  std::vector<ActionState> states_;
};

}  // namespace platform
