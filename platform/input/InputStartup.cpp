#include "platform/input/InputStartup.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace platform {

void RegisterInputTypes() {
  // The input library has no component types yet: recognisers are plain objects the owner feeds
  // or registers with the InputSystem.
}

bool StartInput(Runtime& runtime, bool useSdl) {
  if (runtime.GetSubsystem<InputSystem>()) {
    Log::Warning("InputSystem: already started");
    return false;
  }
  InputSystem& s = runtime.AddSubsystem(std::make_unique<InputSystem>(useSdl));
  return !useSdl || s.usesSdl();
}

}  // namespace platform
