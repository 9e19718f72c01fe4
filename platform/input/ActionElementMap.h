#pragma once
// One binding of a controller map: a source element of the map's controller (a key, a mouse
// button, a gamepad button or axis, a virtual button) drives either an action or a numbered
// button of a custom controller.
#include "platform/input/GamepadAxis.h"

namespace platform {

enum class ElementType { Button = 0, Axis = 1 };
/// Which part of an axis element counts: all of it, or one half as a 0..1 value.
enum class AxisRange { Full = 0, Positive = 1, Negative = 2 };
/// Whether the element pushes the action's value up (positive) or down (negative).
enum class AxisContribution { Positive = 0, Negative = 1 };

/// Axis elements of the mouse (index values for ElementType::Axis on a mouse map).
enum class MouseAxis : int { WheelX = 0, WheelY = 1 };

struct ActionElementMap {
  // ---- source, read from the map's controller
  ElementType elementType = ElementType::Button;
  /// Key (as int) on keyboard maps, button 0..4 on mouse maps, GamepadButton / GamepadAxis on
  /// joystick maps, button number on custom maps, MouseAxis for mouse axes.
  int elementIndex = 0;
  AxisRange axisRange = AxisRange::Full;
  bool invert = false;

  // ---- target: an action (actionId >= 0) or a custom controller's button (customButton >= 0)
  int actionId = -1;
  AxisContribution contribution = AxisContribution::Positive;
  int customControllerId = 0;
  int customButton = -1;
};

}  // namespace platform
