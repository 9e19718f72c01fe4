// The level controller's sound output: effects and clicks go to the scene's sound bank, the
// course's soundtrack to the audio service.
#include "audio/GameEngineAudio.h"
#include "game/course/CourseDefinition.h"
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"

namespace kickabout {

void GameManagement::PlaySound(Sounds sound, float volume, float pitch) { AudioBox::Play(sound, volume, pitch); }

void GameManagement::PlayClick() { AudioBox::Click(); }

void GameManagement::StartLevelMusic() {
  // Music coming over from the menu keeps playing, lowered under the game's effects.
  if (GameEngineAudio* audio = GameEngineAudio::Instance())
    audio->SetBackgroundMusicVolume(AudioBox::BACKGROUND_VOLUME, 0.0f);
  if (!directStart) return;
  AudioBox* box = AudioBox::Find();
  const std::shared_ptr<CourseDefinition> course = GetCourseDefinition();
  if (box && course) box->PlayMusic(course->soundtrack, AudioBox::BACKGROUND_VOLUME, false);
}

}  // namespace kickabout
