#include "game/flow/MenuManager.h"

#include "game/sound/AudioBox.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void MenuManager::Awake() {
  GameEngineMenuManager::Awake();
  // Panels name their open sound by the bank's sound names ("PopUp", "Swipe", ...).
  uiSoundPlayer = [](const std::string& name) {
    for (int i = 0; i < 20; ++i)
      if (name == SoundName(static_cast<Sounds>(i))) {
        AudioBox::Play(static_cast<Sounds>(i));
        return;
      }
    AudioBox::Click();
  };
}

}  // namespace kickabout
