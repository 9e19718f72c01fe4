// The ball's sounds: contact effects, hole and burst sounds, and the looping air rush.
#include "game/ball/Ball.h"
#include "game/progress/StorageManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Preferences.h"
#include "util/GameEngineMath.h"

namespace kickabout {

namespace {
float Map(float v, float inMin, float inMax, float outMin, float outMax) {
  return GameEngineMath::ScaleValueWithSourceClamped(v, inMin, inMax, outMin, outMax);
}
}  // namespace

void Ball::UpdateAirSound() {
  const bool audible = !isInGoal && !isBurst && !isInWater && !holeInProgress;
  const float speed = GetSpeed();
  const float targetVolume = audible ? Map(speed, 0.0f, 25.0f, 0.0f, 0.5f) : 0.0f;
  const float targetPitch = Map(speed, 0.0f, 50.0f, 1.0f, 1.5f);
  const float k = audible ? 0.95f : 0.75f;
  audioVolume = (1.0f - k) * targetVolume + k * audioVolume;
  audioPitch = (1.0f - k) * targetPitch + k * audioPitch;
  if (platform::AudioSource* air = audioSourceAir.get()) {
    air->volume = audioVolume;
    air->pitch = audioPitch;
  }
}

bool Ball::AudioEnabled() const { return platform::Preferences::GetInt(StorageManager::keyAudio, 1) != 0; }

void Ball::PlaySound(const char* clip, float volume, float /*pitch*/) {
  if (!AudioEnabled()) return;
  // One-shots at a point play at their natural pitch.
  if (platform::AudioClipPtr c = platform::AudioClip::Load(clip))
    platform::AudioSource::PlayClipAtPoint(c, transform().position(), volume);
}

void Ball::EnableAirSound(bool enable) {
  platform::AudioSource* air = audioSourceAir.get();
  if (!enable) {
    if (air) air->Stop();
    return;
  }
  if (!AudioEnabled()) return;
  audioVolume = 0.0f;
  audioPitch = 1.0f;
  if (air) {
    air->volume = 0.0f;
    air->pitch = 1.0f;
    air->loop = true;
    air->Play();
  }
}

}  // namespace kickabout
