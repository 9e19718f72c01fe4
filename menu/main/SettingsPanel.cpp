#include "menu/main/SettingsPanel.h"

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
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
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
      .Method("ToggleSound", &SettingsPanel::ToggleSound)
      .Method("ToggleMusic", &SettingsPanel::ToggleMusic)
      .Method("NextControlMethod", &SettingsPanel::NextControlMethod)
      .Method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .Method("Close", &SettingsPanel::Close);
}

void SettingsPanel::ApplyStoredSettings() {
  if (platform::Preferences::HasKey(kKeyControlMethod)) {
    const int m = platform::Preferences::GetInt(kKeyControlMethod, 2);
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

void SettingsPanel::OnMenuOpen() {
  Menu::OnMenuOpen();
  RefreshLabels();
}

void SettingsPanel::RefreshLabels() {
  if (labelSound)
    labelSound->SetText(std::string("Sound: ") + (AudioBox::StoredAudioSwitch() ? "on" : "off"));
  const bool music =
      GameEngineAudio::Instantiated() ? !GameEngineAudio::Instance()->muteMusic() : true;
  if (labelMusic) labelMusic->SetText(std::string("Music: ") + (music ? "on" : "off"));
  GameProfile* profile = GameProfile::Instance();
  if (labelControl && profile)
    labelControl->SetText(std::string("Controls: ") + ControlName(profile->controlMethod));
  if (labelFullscreen)
    labelFullscreen->SetText(std::string("Fullscreen: ") +
                             (platform::Screen::fullScreen() ? "on" : "off"));
}

void SettingsPanel::ToggleSound() {
  if (AudioBox* box = AudioBox::Find()) {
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
  const int next = (static_cast<int>(profile->controlMethod) + 1) % 3;
  profile->controlMethod = static_cast<ControlMethod>(next);
  platform::Preferences::SetInt(kKeyControlMethod, next);
  platform::Preferences::Save();
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::ToggleFullscreen() {
  const bool on = !platform::Screen::fullScreen();
  platform::Screen::SetFullScreen(on);
  platform::Preferences::SetInt(kKeyFullscreen, on ? 1 : 0);
  platform::Preferences::Save();
  AudioBox::Click();
  RefreshLabels();
}

void SettingsPanel::Close() {
  AudioBox::Click();
  if (GameEngineMenuManager* m = menuManager()) m->PopMenu(this);
}

bool SettingsPanel::OnBackRequested() {
  Close();
  return true;
}

void SettingsPanel::Update() {
  Menu::Update();
  // Keys on the open panel: 1-4 switch, Return closes.
  auto* input = platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
  if (!input || state != MenuState::Opened) return;
  if (input->GetKeyDown(platform::Key::Digit1)) ToggleSound();
  if (input->GetKeyDown(platform::Key::Digit2)) ToggleMusic();
  if (input->GetKeyDown(platform::Key::Digit3)) NextControlMethod();
  if (input->GetKeyDown(platform::Key::Digit4)) ToggleFullscreen();
  if (input->GetKeyDown(platform::Key::Return)) Close();
}

}  // namespace kickabout
