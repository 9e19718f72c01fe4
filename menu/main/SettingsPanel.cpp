/*
 * Shows the player's settings as labelled rows and changes them on a button or number key. Each
 * row's method changes the value where it lives (profile, screen, preferences or a service), plays
 * a click and calls RefreshLabels, which reads the values back rather than keeping copies in the
 * panel. Control scheme and fullscreen are written to the preferences here, and
 * ApplyStoredSettings puts them into effect again. A change of language reaches the labels through
 * an event subscription held from Awake to OnDestroy.
 */
#include "menu/main/SettingsPanel.h"

#include <algorithm>
#include <vector>

#include "audio/GameEngineAudio.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/course/GameProfile.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "quality/GameEngineQuality.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/localization/GameEngineLocalizeText.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
// The result becomes part of the text that RefreshLabels has translated, so changing a name here
// also changes the translation key, such as "Controls: Simple".
const char* ControlName(ControlMethod m) {
  switch (m) {
    case ControlMethod::Standard:
      return "Standard";
    case ControlMethod::Simple:
      return "Simple";
    default:
      return "WYSIWYG";
  }
}
}  // namespace

void SettingsPanel::Describe(platform::TypeBuilder<SettingsPanel>& t) {
  t.Field("labelSound", &SettingsPanel::labelSound)
      .Field("labelMusic", &SettingsPanel::labelMusic)
      .Field("labelControl", &SettingsPanel::labelControl)
      .Field("labelFullscreen", &SettingsPanel::labelFullscreen)
      .Field("labelLanguage", &SettingsPanel::labelLanguage)
      .Field("labelQuality", &SettingsPanel::labelQuality)
      .Field("labelAnalytics", &SettingsPanel::labelAnalytics)
      .Method("NextLanguage", &SettingsPanel::NextLanguage)
      .Method("NextQuality", &SettingsPanel::NextQuality)
      .Method("ToggleAnalytics", &SettingsPanel::ToggleAnalytics)
      .Method("ToggleSound", &SettingsPanel::ToggleSound)
      .Method("ToggleMusic", &SettingsPanel::ToggleMusic)
      .Method("NextControlMethod", &SettingsPanel::NextControlMethod)
      .Method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .Method("Close", &SettingsPanel::Close);
}

// Only settings that were stored are applied. Without a key, the profile's control scheme and the
// current screen mode stay as they are.
void SettingsPanel::ApplyStoredSettings() {
  if (platform::Preferences::HasKey(kKeyControlMethod)) {
    const int m = platform::Preferences::GetInt(kKeyControlMethod, 2);
    // Checked before the cast, since the number comes from storage: 0 to 2 are accepted, while a 3
    // or -1 is logged and leaves the profile unchanged.
    if (m >= 0 && m <= 2) {
      if (GameProfile* profile = GameProfile::Instance())
        profile->controlMethod = static_cast<ControlMethod>(m);
    } else {
      platform::Log::Warning("SettingsPanel: stored control scheme " + std::to_string(m) +
                             " ignored");
    }
  }
  if (platform::Preferences::HasKey(kKeyFullscreen))
    platform::Screen::SetFullScreen(platform::Preferences::GetInt(kKeyFullscreen, 0) == 1);
}

void SettingsPanel::Awake() {
  Menu::Awake();
  // Taken once, before this panel fits any label, and used for all the rows so that each fit
  // starts from the same size. If it stays 0, the fits use the label's own current size.
  if (labelSound) baseFontSize_ = labelSound->fontSize;
  // The callback captures this panel, so the token is kept for removing it in OnDestroy.
  languageToken_ = GameEngineLocalization::languageChangedEvent().Add(
      [this](const std::string&) { RefreshLabels(); });
}

void SettingsPanel::OnDestroy() {
  // A token of 0 stands for no subscription, so it is reset after the removal.
  if (languageToken_) GameEngineLocalization::languageChangedEvent().Remove(languageToken_);
  languageToken_ = 0;
  Menu::OnDestroy();
}

// The values can change elsewhere while the panel is closed, so the labels are read afresh at each
// opening.
void SettingsPanel::OnMenuOpen() {
  Menu::OnMenuOpen();
  RefreshLabels();
}

// Gives a language's name in that language, so players can find their own whatever is active.
// Names without an entry come back unchanged.
std::string SettingsPanel::NativeLanguageName(const std::string& language) {
  if (language == "German") return "Deutsch";
  if (language == "French") return "Fran\u00e7ais";
  if (language == "Spanish") return "Espa\u00f1ol";
  return language;
}

// Translates the finished text as a whole. "Sound: on" and "Sound: off" are therefore two separate
// keys, and a new value needs its own entry. Without the localization service the text is shown as
// passed.
void SettingsPanel::SetLabel(platform::Text* label, const std::string& text) {
  if (!label) return;
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  label->SetText(l ? l->Translate(text) : text);
  GameEngineLocalizeText::FitToRect(*label, baseFontSize_ > 0 ? baseFontSize_ : label->fontSize, 0.6f);
}

void SettingsPanel::RefreshLabels() {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  auto tr = [&](const std::string& s) { return l ? l->Translate(s) : s; };
  // Reads the stored switch rather than an AudioBox in the scene, so the row is also right where
  // there is none.
  SetLabel(labelSound.get(), AudioBox::StoredAudioSwitch() ? "Sound: on" : "Sound: off");
  // Instantiated is asked first, so drawing a label does not call for the audio service. Until
  // that exists, the row reads as on.
  const bool music =
      GameEngineAudio::Instantiated() ? !GameEngineAudio::Instance()->muteMusic() : true;
  SetLabel(labelMusic.get(), music ? "Music: on" : "Music: off");
  GameProfile* profile = GameProfile::Instance();
  if (profile) SetLabel(labelControl.get(), std::string("Controls: ") + ControlName(profile->controlMethod));
  SetLabel(labelFullscreen.get(), platform::Screen::fullScreen() ? "Fullscreen: on" : "Fullscreen: off");
  // The name is filled into a placeholder instead of being part of the key, so one entry serves
  // every language. Without the localization service the label keeps its present text.
  if (labelLanguage && l) {
    labelLanguage->SetText(l->Translate("Language: {0}", {NativeLanguageName(l->activeLanguage)}));
    GameEngineLocalizeText::FitToRect(*labelLanguage, baseFontSize_ > 0 ? baseFontSize_ : labelLanguage->fontSize, 0.6f);
  }
  if (labelQuality)
    if (GameEngineQuality* quality = GameEngineQuality::Instance()) {
      // The level's name is translated on its own and then put into the translated sentence, so it
      // needs an entry separate from "Graphics: {0}".
      const std::string level = tr(quality->GetQualityLevelName());
      labelQuality->SetText(l ? l->Translate("Graphics: {0}", {level}) : "Graphics: " + level);
      GameEngineLocalizeText::FitToRect(*labelQuality, baseFontSize_ > 0 ? baseFontSize_ : labelQuality->fontSize, 0.6f);
    }
  if (labelAnalytics)
    if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance())
      SetLabel(labelAnalytics.get(), analytics->IsOptedOut() ? "Share usage data: off" : "Share usage data: on");
}

void SettingsPanel::NextLanguage() {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  if (!l) return;
  const std::vector<std::string> languages = l->GetSelectableLanguages();
  if (languages.empty()) return;
  // Steps through the list and wraps: with three languages the third is followed by the first. An
  // active language that is not in the list also leads to the first.
  auto at = std::find(languages.begin(), languages.end(), l->activeLanguage);
  const std::string next = at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
  AudioBox::Click();
  // Stored for the next start and applied now: open panels translate themselves again.
  l->ApplyActiveLanguage(next);
  RefreshLabels();
}

void SettingsPanel::NextQuality() {
  // Without the quality service the press still clicks and redraws, but nothing changes.
  if (GameEngineQuality* quality = GameEngineQuality::Instance()) quality->NextQualityLevel();
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::ToggleAnalytics() {
  // The new value is the opposite of what the service reports, so the panel holds no opt-out state
  // of its own.
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance())
    analytics->SetOptedOut(!analytics->IsOptedOut());
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::ToggleSound() {
  if (AudioBox* box = AudioBox::Find()) {
    // IsAudioEnabled is asked after the switch and so gives the new state: music is stopped only
    // when the sound has just gone off.
    box->SwitchAudio();
    if (!box->IsAudioEnabled()) box->StopMusic();
  } else {
    // No bank in this scene: flip the stored switch the bank reads when it starts.
    platform::Preferences::SetInt(StorageManager::keyAudio, AudioBox::StoredAudioSwitch() ? 0 : 1);
    platform::Preferences::Save();
  }
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::ToggleMusic() {
  // The switch takes "on" while muteMusic tells "off", so passing the mute state unchanged flips
  // it: muted (true) turns the music on, and not muted (false) turns it off.
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) {
    // Off stops the music at once; on starts the channel's last music again.
    audio->SetMusicSwitch(audio->muteMusic());
    // The switch lives in the settings store; write it soon rather than only at quit.
    if (GameEngineStorage* storage = GameEngineStorage::Instance()) storage->Save(false);
  }
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::NextControlMethod() {
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return;
  // Cycles 0, 1, 2 and back to 0, as (2 + 1) % 3 = 0. The result stays within the range that
  // ApplyStoredSettings accepts, so a fourth scheme means changing both places and ControlName.
  const int next = (static_cast<int>(profile->controlMethod) + 1) % 3;
  profile->controlMethod = static_cast<ControlMethod>(next);
  platform::Preferences::SetInt(kKeyControlMethod, next);
  platform::Preferences::Save();
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::ToggleFullscreen() {
  // The wanted state is worked out once and used for both the screen and the store, so the two
  // agree. It is stored as 1 or 0 because ApplyStoredSettings compares with 1.
  const bool on = !platform::Screen::fullScreen();
  platform::Screen::SetFullScreen(on);
  platform::Preferences::SetInt(kKeyFullscreen, on ? 1 : 0);
  platform::Preferences::Save();
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::Close() {
  AudioBox::Click();
  // Pops this panel rather than clearing the menus, so a menu that pushed it, such as the pause
  // panel, can come back to the front.
  if (GameEngineMenuManager* m = menuManager()) m->PopMenu(this);
}

// Takes the same way as the close button, so going back also clicks and pops the panel.
bool SettingsPanel::OnBackRequested() {
  Close();
  return true;
}

void SettingsPanel::Update() {
  Menu::Update();
  // Keys on the open panel: 1-7 switch the rows (Return presses the focused row, Escape closes).
  auto* input = platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
  // Keys count only once the panel is fully open. A digit pressed while it is opening, closing or
  // closed changes nothing.
  if (!input || state != MenuState::Opened) return;
  // The tests are independent of each other, so two digits pressed in the same frame both take
  // effect, in row order.
  if (input->GetKeyDown(platform::Key::Digit1)) ToggleSound();
  if (input->GetKeyDown(platform::Key::Digit2)) ToggleMusic();
  if (input->GetKeyDown(platform::Key::Digit3)) NextControlMethod();
  if (input->GetKeyDown(platform::Key::Digit4)) ToggleFullscreen();
  if (input->GetKeyDown(platform::Key::Digit5)) NextLanguage();
  if (input->GetKeyDown(platform::Key::Digit6)) NextQuality();
  if (input->GetKeyDown(platform::Key::Digit7)) ToggleAnalytics();
}

}  // namespace kickabout
