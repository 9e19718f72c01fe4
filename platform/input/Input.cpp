/*
 * Forwards raw touch, key and mouse queries to the InputSystem of the current Runtime. Nothing is
 * cached between calls: each query looks the system up again through system(), so it follows a
 * change of runtime and may be made before one exists. The missing system is turned into a neutral
 * answer here, so callers need no check of their own.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace platform {

InputSystem* Input::system() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSubsystem<InputSystem>() : nullptr;
}

int Input::touchCount() {
  InputSystem* s = system();
  return s ? s->touchCount() : 0;
}

// The index is checked against the live count: with 2 touches, 0 and 1 are valid and 2 takes the
// warning path.
Touch Input::GetTouch(int index) {
  InputSystem* s = system();
  if (!s || index < 0 || index >= s->touchCount()) {
    Log::Warning("Input: GetTouch(" + std::to_string(index) + ") with " +
                 std::to_string(s ? s->touchCount() : 0) + " touches");
    // The Cancelled phase marks the touch as over, so a caller that follows phases does not take
    // it for a live finger.
    Touch none;
    none.phase = TouchPhase::Cancelled;
    return none;
  }
  return s->touches()[static_cast<size_t>(index)];
}

// The result is a reference, so the empty case needs a vector that outlives the call; a temporary
// would dangle.
const std::vector<Touch>& Input::touches() {
  static const std::vector<Touch> kNone;
  InputSystem* s = system();
  return s ? s->touches() : kNone;
}

bool Input::touchSupported() {
  InputSystem* s = system();
  return s && s->touchSupported();
}

bool Input::GetKey(Key key) {
  InputSystem* s = system();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
  InputSystem* s = system();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
  InputSystem* s = system();
  return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
  InputSystem* s = system();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  InputSystem* s = system();
  return s && s->anyKeyDown();
}
std::string Input::inputString() {
  InputSystem* s = system();
  return s ? s->inputString() : std::string();
}
bool Input::GetMouseButton(int button) {
  InputSystem* s = system();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = system();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = system();
  return s && s->GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
  InputSystem* s = system();
  return s ? s->mousePosition() : Vector2{};
}
Vector2 Input::mouseScrollDelta() {
  InputSystem* s = system();
  return s ? s->mouseScrollDelta() : Vector2{};
}
bool Input::mousePresent() {
  InputSystem* s = system();
  return s && s->mousePresent();
}

}  // namespace platform
