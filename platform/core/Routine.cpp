/*
 * Moves a coroutine out of its Routine into a shared RoutineState, which then destroys the frame.
 */
#include "platform/core/Routine.h"

#include "platform/core/Runtime.h"

namespace platform {

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

std::shared_ptr<RoutineState> Routine::Release() {
  if (!handle_) return nullptr;
  auto state = std::make_shared<RoutineState>();
  // The promise keeps a weak pointer, since the state already owns the frame holding it.
  handle_.promise().state = state;
  state->handle = std::exchange(handle_, {});
  return state;
}

double RoutineNowScaled() { return Runtime::HasCurrent() ? Runtime::Current().time().time : 0.0; }
double RoutineNowReal() { return Runtime::HasCurrent() ? Runtime::Current().time().realtime : 0.0; }

}  // namespace platform
