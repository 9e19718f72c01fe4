/*
 * Freezes a running level behind a panel and brings it back. Pause and Resume mirror each other
 * over the time scale, the level controller, the pause button and the shown menu, with the paused
 * flag barring a second call of either. BackToMenu and OnDestroy also give the time scale back,
 * since it is a global setting that does not belong to this panel.
 */
#include "menu/main/PauseMenu.h"

#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

void PauseMenu::Describe(platform::TypeBuilder<PauseMenu>& t) {
  t.Field("menuSettings", &PauseMenu::menuSettings)
      .Field("buttonPause", &PauseMenu::buttonPause)
      .Method("Pause", &PauseMenu::Pause)
      .Method("Resume", &PauseMenu::Resume)
      .Method("OpenSettings", &PauseMenu::OpenSettings)
      .Method("BackToMenu", &PauseMenu::BackToMenu);
}

void PauseMenu::Awake() {
  Menu::Awake();
  // Back with no panel open pauses the level. Set here: a panel hides itself at creation, so
  // its first-activation hook waits for the first pause.
  if (GameEngineMenuManager* m = menuManager())
    m->onBackWithoutMenu = [this] {
      Pause();
      return true;
    };
}

void PauseMenu::OnDestroy() {
  Menu::OnDestroy();
  // The hook captures this panel, so it is cleared before the panel goes.
  if (GameEngineMenuManager* m = menuManager()) m->onBackWithoutMenu = nullptr;
  if (paused) platform::Time::SetTimeScale(savedTimeScale);
}

void PauseMenu::Hold(bool hold) {
  if (hold) {
    GameManagement* gm = platform::FindObjectOfType<GameManagement>();
    // Only a controller that was running is remembered. One that something else had already
    // switched off stays off when the hold ends.
    if (gm && gm->enabled()) {
      gm->SetEnabled(false);
      heldController = gm;
    }
  } else if (heldController) {
    heldController->SetEnabled(true);
    heldController.Reset();
  }
}

void PauseMenu::Pause() {
  GameEngineMenuManager* m = menuManager();
  if (paused || !m) return;
  paused = true;
  // Read before it is set to 0. The guard above keeps a second call from saving that 0 as the
  // scale to return to.
  savedTimeScale = platform::Time::timeScale();
  platform::Time::SetTimeScale(0.0f);
  Hold(true);
  AudioBox::Click();
  if (buttonPause) buttonPause->SetActive(false);
  m->ShowMenu(this, nullptr, nullptr, nullptr, nullptr);
}

void PauseMenu::Resume() {
  GameEngineMenuManager* m = menuManager();
  if (!paused || !m) return;
  paused = false;
  platform::Time::SetTimeScale(savedTimeScale);
  Hold(false);
  AudioBox::Click();
  if (buttonPause) buttonPause->SetActive(true);
  m->ShowMenu(nullptr);
}

void PauseMenu::OpenSettings() {
  if (GameEngineMenuManager* m = menuManager(); m && menuSettings && paused) {
    AudioBox::Click();
    m->PushMenu(menuSettings.get());
  }
}

void PauseMenu::BackToMenu() {
  // Leaving counts as the end of the pause: the scale is given back first, and with the flag
  // cleared OnDestroy does not set it again.
  if (paused) platform::Time::SetTimeScale(savedTimeScale);
  paused = false;
  Hold(false);
  AudioBox::Click();
  if (auto* gm = platform::FindObjectOfType<GameManagement>())
    gm->BackToMenu();
  else
    (void)platform::Runtime::Current().LoadScene("Menu");
}

}  // namespace kickabout
