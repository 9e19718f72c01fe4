/*
 * Gives the play screen null-tolerant access to input. Each query looks the subsystem up again
 * through the current runtime and keeps no pointer, so it follows a change of runtime and falls
 * back to "nothing pressed" when a link is missing.
 */
#include "game/flow/PlayInput.h"

#include "platform/core/Runtime.h"
#include "platform/input/CustomController.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"

namespace kickabout {

platform::InputSystem* PlayInput::System() {
  if (!platform::Runtime::HasCurrent()) return nullptr;
  return platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
}

platform::CustomController* PlayInput::Controller() {
  platform::InputSystem* system = System();
  return system ? system->mapping().GetCustomController(0) : nullptr;
}

bool PlayInput::ButtonDown(int id) {
  platform::CustomController* c = Controller();
  return c && c->GetButtonDown(id);
}

bool PlayInput::ButtonUp(int id) {
  platform::CustomController* c = Controller();
  return c && c->GetButtonUp(id);
}

bool PlayInput::Button(int id) {
  platform::CustomController* c = Controller();
  return c && c->GetButton(id);
}

int PlayInput::TouchCount() {
  platform::InputSystem* system = System();
  return system ? system->touchCount() : 0;
}

// The index is checked against this frame's count before the cast to size_t, and the touch is
// returned by value.
platform::Touch PlayInput::GetTouch(int index) {
  platform::InputSystem* system = System();
  if (!system || index < 0 || index >= system->touchCount()) return {};
  return system->touches()[static_cast<size_t>(index)];
}

}  // namespace kickabout
