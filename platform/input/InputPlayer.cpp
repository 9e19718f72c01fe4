/*
 * Answers a player's queries about named actions from the states that InputMapping::Update
 * computes once per frame. A query has the mapping translate the name or id into a position and
 * reads the state there, so repeated calls between two updates agree. The class also keeps the
 * player's maps and joystick ids. Switching maps or joysticks leaves the states as they are; the
 * effect shows at the next Update.
 */
#include "platform/input/InputPlayer.h"

#include <algorithm>

#include "platform/input/InputMapping.h"

namespace platform {

InputPlayer::InputPlayer(InputMapping& mapping, int id, std::string name)
    : mapping_(mapping), id_(id), name_(std::move(name)) {}

// The mapping gives -1 for an unknown action. The upper bound is needed as well: a player dropped
// by a reload keeps its old number of states, while the mapping's positions follow the new action
// list.
const InputPlayer::ActionState* InputPlayer::State(std::string_view action) const {
  int i = mapping_.ActionIndex(action);
  return (i >= 0 && i < static_cast<int>(states_.size())) ? &states_[static_cast<size_t>(i)]
                                                          : nullptr;
}

const InputPlayer::ActionState* InputPlayer::State(int actionId) const {
  int i = mapping_.ActionIndexOfId(actionId);
  return (i >= 0 && i < static_cast<int>(states_.size())) ? &states_[static_cast<size_t>(i)]
                                                          : nullptr;
}

// Every query exists by name and by id; both read the same state.
#define KB_PLAYER_QUERY(Name, Type, Neutral, Expr)        \
  Type InputPlayer::Name(std::string_view action) const { \
    const ActionState* s = State(action);                 \
    return s ? (Expr) : (Neutral);                        \
  }                                                       \
  Type InputPlayer::Name(int actionId) const {            \
    const ActionState* s = State(actionId);               \
    return s ? (Expr) : (Neutral);                        \
  }

// Down and Up compare this update with the one before, so each lasts one frame. For values 0.2,
// 0.7, 0.8 pressed runs false, true, true, and Down holds only at 0.7.
KB_PLAYER_QUERY(GetButton, bool, false, s->pressed)
KB_PLAYER_QUERY(GetButtonDown, bool, false, s->pressed && !s->previousPressed)
KB_PLAYER_QUERY(GetButtonUp, bool, false, !s->pressed && s->previousPressed)
KB_PLAYER_QUERY(GetNegativeButton, bool, false, s->negative)
KB_PLAYER_QUERY(GetNegativeButtonDown, bool, false, s->negative && !s->previousNegative)
KB_PLAYER_QUERY(GetNegativeButtonUp, bool, false, !s->negative && s->previousNegative)
KB_PLAYER_QUERY(GetAxis, float, 0.0f, s->value)
#undef KB_PLAYER_QUERY

float InputPlayer::GetAxisPrevious(std::string_view action) const {
  const ActionState* s = State(action);
  return s ? s->previousValue : 0.0f;
}

// The action's type is not looked at, so an axis pushed past the threshold in either direction
// counts too.
bool InputPlayer::GetAnyButtonDown() const {
  for (const auto& s : states_)
    if ((s.pressed && !s.previousPressed) || (s.negative && !s.previousNegative)) return true;
  return false;
}

bool InputPlayer::GetAnyButton() const {
  for (const auto& s : states_)
    if (s.pressed || s.negative) return true;
  return false;
}

void InputPlayer::SetMapsEnabled(bool enabled, ControllerType type) {
  for (auto& m : maps_)
    if (m.controllerType == type) m.enabled = enabled;
}

// Returns whether a map of that category exists, even if it was already in the wanted state.
// Disabling a map while its key is held brings the action to 0 at the next Update unless another
// map still drives it, so GetButtonUp then reports a release.
bool InputPlayer::SetMapsEnabled(bool enabled, std::string_view categoryName) {
  bool any = false;
  for (auto& m : maps_)
    if (m.categoryName == categoryName) {
      m.enabled = enabled;
      any = true;
    }
  return any;
}

bool InputPlayer::SetMapsEnabled(bool enabled, int categoryId) {
  bool any = false;
  for (auto& m : maps_)
    if (m.categoryId == categoryId) {
      m.enabled = enabled;
      any = true;
    }
  return any;
}

void InputPlayer::SetMapsEnabled(bool enabled, ControllerType type, int categoryId, int layoutId) {
  for (auto& m : maps_)
    if (m.controllerType == type && m.categoryId == categoryId && m.layoutId == layoutId)
      m.enabled = enabled;
}

bool InputPlayer::HasEnabledMap(ControllerType type) const {
  return std::any_of(maps_.begin(), maps_.end(),
                     [&](const ControllerMap& m) { return m.enabled && m.controllerType == type; });
}

// An id is kept once only; a second entry would make the mapping evaluate the joystick's bindings
// twice and count it double when joysticks are shared out.
void InputPlayer::AddJoystick(int joystickId) {
  if (std::find(joysticks_.begin(), joysticks_.end(), joystickId) == joysticks_.end())
    joysticks_.push_back(joystickId);
}

void InputPlayer::RemoveJoystick(int joystickId) { std::erase(joysticks_, joystickId); }

void InputPlayer::ResetStates(size_t actionCount) { states_.assign(actionCount, ActionState{}); }

}  // namespace platform
