#pragma once
// Developer shortcut (no longer in the "Menu" scene): starts the first course when the player taps the screen or
// presses Enter, Space or the submit button (custom controller button 20). Requests the root
// service GameEngine when created, as the main menu does.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class MenuStarter : public platform::Component {
  KB_COMPONENT(MenuStarter, platform::Component)

 public:
  /// Custom controller 0 button that starts the course (the next-level number of the play screen).
  static constexpr int kButtonStart = 20;
  /// Course to start; empty for the first course of the list.
  std::string courseKey;
  bool started = false;

  void Awake() override;
  void Update() override;
  /// Makes the course the active one and loads its first level.
  void StartCourse();

  static void Describe(platform::TypeBuilder<MenuStarter>& t);
};

}  // namespace kickabout
