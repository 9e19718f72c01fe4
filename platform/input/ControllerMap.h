#pragma once
// A set of bindings for one kind of controller, in a category (for example "Default" or "UI")
// and a layout. Each player owns its own copies, so switching a map off affects that player
// only. A joystick map applies to every joystick assigned to the player.
#include <string>
#include <vector>

#include "platform/input/ActionElementMap.h"
#include "platform/input/ControllerType.h"

namespace platform {

struct ControllerMap {
  ControllerType controllerType = ControllerType::Keyboard;
  int categoryId = 0;
  std::string categoryName = "Default";
  int layoutId = 0;
  bool enabled = true;
  /// Custom maps only: which custom controller the map reads.
  int controllerId = 0;
  std::vector<ActionElementMap> bindings;
};

}  // namespace platform
