#pragma once
// The settings panel (template "SettingsPanel"), opened over the title screen or the pause
// panel: sound, music, control scheme (Standard, Simple, WYSIWYG) and fullscreen. Sound is the
// sound bank's stored switch, music the audio service's MuteMusic, the control scheme the
// profile's controlMethod kept in the preferences under "controlMethod", fullscreen the
// preferences' "fullscreen".
#include "game/flow/Menu.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace kickabout {

class SettingsPanel : public Menu {
  KB_COMPONENT(SettingsPanel, Menu)

 public:
  static constexpr const char* kKeyControlMethod = "controlMethod";
  static constexpr const char* kKeyFullscreen = "fullscreen";

  platform::Ref<platform::Text> labelSound, labelMusic, labelControl, labelFullscreen;

  void ToggleSound();
  void ToggleMusic();
  /// Standard -> Simple -> WYSIWYG -> Standard.
  void NextControlMethod();
  void ToggleFullscreen();
  void Close();
  void RefreshLabels();
  /// Puts the stored control scheme into the profile and the stored fullscreen on the screen.
  static void ApplyStoredSettings();

  void OnMenuOpen() override;
  bool OnBackRequested() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<SettingsPanel>& t);
};

}  // namespace kickabout
