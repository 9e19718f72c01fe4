#pragma once
// A named action of the input map ("UISubmit", "UIHorizontal", ...). Games ask for actions,
// never for keys, so the bindings can change without touching game code.
#include <string>

namespace platform {

enum class InputActionType { Button = 0, Axis = 1 };

struct InputAction {
  int id = -1;
  std::string name;
  InputActionType type = InputActionType::Button;
  /// For menus that list the bindings; the name when the map gives none.
  std::string descriptiveName;
};

}  // namespace platform
