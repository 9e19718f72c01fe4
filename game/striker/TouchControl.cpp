#include "game/striker/TouchControl.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace kickabout {

void TouchControl::Describe(platform::TypeBuilder<TouchControl>&) {}

void TouchControl::Update() {
  // The mouse acts as finger 0, so its left button is the primary pointer on every device.
  if (!platform::Input::GetMouseButtonDown(0)) return;
  const platform::Vector2 p = platform::Input::mousePosition();
  platform::Log::Info("down, position: (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                      ") screen.width: " + std::to_string(platform::Screen::width()) +
                      " screen.height " + std::to_string(platform::Screen::height()));
}

}  // namespace kickabout
