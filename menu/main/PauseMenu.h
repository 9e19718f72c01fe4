#pragma once
// The pause panel of a level (template "PauseMenu", placed into every level scene): a small
// pause button in the top-left corner opens a panel with resume, settings and back-to-menu.
// Game time stands still while it is open (time scale 0; the panel animates on real time).
// Escape or controller B opens it during play and closes the top panel when open.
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

  void Pause();
  void Resume();
  void OpenSettings();
  void BackToMenu();

  bool OnBackRequested() override {
    Resume();
    return true;
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<PauseMenu>& t);
};

}  // namespace kickabout
