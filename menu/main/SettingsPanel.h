#pragma once
// The settings panel (template "SettingsPanel"), opened over the title screen or the pause
// panel: sound, music, control scheme (Standard, Simple, WYSIWYG), fullscreen, language, graphics
// quality and sharing usage data. Sound is the sound bank's stored switch, music the audio
// service's MuteMusic, the control scheme the profile's controlMethod kept in the preferences
// under "controlMethod", fullscreen the preferences' "fullscreen", the language the localisation
// service's stored choice (applied at once: the open panels translate themselves again), quality
// the quality service's level and usage data the analytics opt-out. Keys 1-7 switch the rows;
// every row is also a button the focus reaches.
#include "game/flow/Menu.h"
#include <string>

#include "platform/core/Event.h"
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

  platform::Ref<platform::Text> labelSound, labelMusic, labelControl, labelFullscreen,
      labelLanguage, labelQuality, labelAnalytics;

  void ToggleSound();
  void ToggleMusic();
  /// Standard -> Simple -> WYSIWYG -> Standard.
  void NextControlMethod();
  void ToggleFullscreen();
  /// English -> Deutsch -> Français -> Español -> English (the table's language columns).
  void NextLanguage();
  /// The quality service's next level.
  void NextQuality();
  /// Shares usage data, or stops sharing it (the analytics opt-out).
  void ToggleAnalytics();
  /// A language's own name ("Deutsch" for German); the column name for others.
  static std::string NativeLanguageName(const std::string& language);
  void Close();
  void RefreshLabels();
  /// Puts the stored control scheme into the profile and the stored fullscreen on the screen.
  static void ApplyStoredSettings();

  void OnMenuOpen() override;
  void Awake() override;
  void OnDestroy() override;
  bool OnBackRequested() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<SettingsPanel>& t);

 private:
  void SetLabel(platform::Text* label, const std::string& text);
  platform::EventToken languageToken_ = 0;
  /// The labels' font sizes from the content (a long translation is set smaller).
  int baseFontSize_ = 0;
};

}  // namespace kickabout
