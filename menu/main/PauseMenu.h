#pragma once
// The pause panel of a level (template "PauseMenu", placed into every level scene): a small
// pause button in the top-right corner opens a panel with resume, settings and back-to-menu.
// Game time stands still while it is open (time scale 0; the panel animates on real time), and
// the level controller is switched off so that no touch, key or button of the play screen aims
// or kicks meanwhile. Escape or controller B opens it during play and closes the top panel when
// open.
#include "game/flow/Menu.h"
#include "platform/core/Object.h"

namespace kickabout {

class PauseMenu : public Menu {
  KB_COMPONENT(PauseMenu, Menu)

 public:
  platform::Ref<GameEngineMenu> menuSettings;
  platform::Ref<platform::GameObject> buttonPause;
  /// The time scale before pausing, given back on resume.
  float savedTimeScale = 1.0f;
  bool paused = false;
  /// The level controller switched off by the pause (given back on resume).
  platform::Ref<platform::Component> heldController;

  void Pause();
  void Resume();
  void OpenSettings();
  void BackToMenu();

  bool OnBackRequested() override {
    Resume();
    return true;
  }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<PauseMenu>& t);

 private:
  /// Switches the level controller off (true) or gives it back (false).
  void Hold(bool hold);
};

}  // namespace kickabout
