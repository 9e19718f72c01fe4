// The level controller's sound output: effects and clicks go to the scene's sound bank.
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"

namespace kickabout {

void GameManagement::PlaySound(Sounds sound, float volume, float pitch) {
  AudioBox::Play(sound, volume, pitch);
}

void GameManagement::PlayClick() { AudioBox::Click(); }

void GameManagement::StartLevelMusic() {}

}  // namespace kickabout
