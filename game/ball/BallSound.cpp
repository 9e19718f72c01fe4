// The ball's sounds: contact effects, hole and burst sounds through the scene's sound bank, and
// the looping air rush on the ball's own source.
#include "game/ball/Ball.h"
#include "game/sound/AudioBox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "util/GameEngineMath.h"

namespace kickabout {

namespace {
float Map(float v, float inMin, float inMax, float outMin, float outMax) {
  return GameEngineMath::ScaleValueWithSourceClamped(v, inMin, inMax, outMin, outMax);
}
// Below this the air rush is inaudible; a ball out of flight then stops its loop.
constexpr float kSilentAirVolume = 1e-3f;
}  // namespace

void Ball::UpdateAirSound() {
  const bool audible = !isInGoal && !isBurst && !isInWater && !holeInProgress;
  const float speed = GetSpeed();
  const float targetVolume = audible ? Map(speed, 0.0f, 25.0f, 0.0f, 0.5f) : 0.0f;
  const float targetPitch = Map(speed, 0.0f, 50.0f, 1.0f, 1.5f);
  const float k = audible ? 0.95f : 0.75f;
  audioVolume = (1.0f - k) * targetVolume + k * audioVolume;
  audioPitch = (1.0f - k) * targetPitch + k * audioPitch;
  platform::AudioSource* air = audioSourceAir.get();
  if (!air) return;
  air->volume = audioVolume;
  air->pitch = audioPitch;
  // Once the shot is over (at rest, in the goal, burst, in water) and the rush has faded out,
  // the loop stops; the next kick starts it again.
  const bool shotOver = state != BallState::Flying || !audible;
  if (shotOver && audioVolume < kSilentAirVolume && air->isPlaying()) EnableAirSound(false);
}

bool Ball::AudioEnabled() const {
  if (const AudioBox* box = AudioBox::Find()) return box->audioEnabled;
  return AudioBox::StoredAudioSwitch();
}

void Ball::PlaySound(const char* clip, float volume, float pitch) {
  AudioBox* box = AudioBox::Find();
  if (!box || !clip) return;
  // The ball names its sounds by clip ("bounce", "hole", "ball_burst"): the bank's own clip
  // plays when it has one of that name, else the named clip itself.
  if (const std::optional<Sounds> sound = SoundFromName(clip)) {
    box->PlaySound(*sound, volume, pitch);
    return;
  }
  if (platform::AudioClipPtr c = platform::AudioClip::Load(clip)) box->PlayClip(c, volume, pitch);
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
