/*
 * Flies an aeroplane by per-frame steps steered by two flags, scaleUp and scaleDown. Spawn resets
 * pose, scale and flags and activates the object; Step moves it and runs whichever flag is set;
 * Despawn only flips the flags, so sound and object go off in a later Step. Awake takes the growth
 * target from the transform's x scale, so it has to run before Spawn changes that scale.
 */
#include "scenery/effects/Airplane.h"

#include <cmath>

#include "game/sound/AudioBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kickabout {

using platform::Vector3;

namespace {

// A low sawtooth drone with a propeller beat, plus a little rushing air. The loop is two
// seconds: 80 Hz, 120 Hz and the 24 Hz beat all fit a whole number of periods into it, so the
// loop point does not click.
constexpr const char* kEngineRecipe = R"({
  "normalize": 0.5,
  "duration": 2.0,
  "seed": 7,
  "layers": [
    {"wave": "saw", "frequency": 80, "duration": 2.0, "lowpass": 600, "gain": 0.7,
     "tremolo": {"rate": 24, "depth": 0.45},
     "envelope": {"attack": 0.0, "decay": 0.0, "sustain": 1.0, "release": 0.0}},
    {"wave": "square", "frequency": 120, "duration": 2.0, "lowpass": 400, "gain": 0.25,
     "envelope": {"attack": 0.0, "decay": 0.0, "sustain": 1.0, "release": 0.0}},
    {"wave": "noise", "duration": 2.0, "lowpass": 900, "highpass": 200, "gain": 0.2,
     "envelope": {"attack": 0.0, "decay": 0.0, "sustain": 1.0, "release": 0.0}}
  ]
})";

bool SoundIsOn(AudioBox* box) {
  // Without an AudioBox the stored switch decides.
  if (box) return box->IsAudioEnabled();
  return AudioBox::StoredAudioSwitch();
}

}  // namespace

void Airplane::Describe(platform::TypeBuilder<Airplane>& t) {
  t.Field("propeller", &Airplane::propeller)
      .Field("audioSource", &Airplane::audioSource)
      .Field("scaleSpeed", &Airplane::scaleSpeed)
      .Field("startScale", &Airplane::startScale);
}

platform::AudioClipPtr Airplane::MakeEngineClip() {
  return platform::AudioClip::FromRecipe(kEngineRecipe, "aeroplane_engine");
}

void Airplane::Awake() {
  initialScale = transform().localScale().x;
  if (platform::AudioSource* s = audioSource.get()) {
    // A clip already set on the source wins over the synthesised one.
    if (!s->clip) s->clip = MakeEngineClip();
    if (!s->clip) platform::Log::Error("Airplane: the engine sound could not be made");
    s->loop = true;
    s->playOnAwake = false;
  }
}

bool Airplane::IsShown() const { return gameObject().activeSelf(); }

void Airplane::Spawn(Vector3 position, float flySpeed) {
  speed = flySpeed;
  timeFlying = 0.0f;
  rotation = {0.0f, flySpeed > 0.0f ? FACING_RIGHT_YAW : 0.0f, 0.0f};
  transform().SetPosition(position);
  transform().SetLocalRotation(platform::Quaternion::Euler(rotation));
  scale = startScale;
  scaleUp = true;
  scaleDown = false;
  transform().SetLocalScale({scale, scale, scale});
  gameObject().SetActive(true);
  // The lookup is kept for later flights, and tried again on the next Spawn if it found nothing.
  if (!audioBox) audioBox = AudioBox::Find();
  if (platform::AudioSource* s = audioSource.get()) {
    // The switch is read here only, so a change during a flight takes effect at the next Spawn.
    if (SoundIsOn(audioBox.get()))
      s->Play();
    else
      s->Stop();
  }
}

void Airplane::Despawn() {
  // Step tests scaleUp first, so leaving it set would let a half-grown plane finish growing before
  // it shrinks.
  scaleUp = false;
  scaleDown = true;
}

void Airplane::Step(float dt) {
  timeFlying += dt;
  // The sine takes seconds as radians: one full rock lasts about 6.28 s.
  rotation.x = ROCK_DEGREES * std::sin(timeFlying);
  platform::Transform& t = transform();
  t.SetLocalRotation(platform::Quaternion::Euler(rotation));
  Vector3 p = t.position();
  p.x += speed * dt;
  t.SetPosition(p);
  if (platform::Transform* prop = propeller.get()) prop->Rotate({PROPELLER_SPEED * dt, 0, 0}, true);
  if (scaleUp) {
    scale += scaleSpeed * dt;
    // From 0.05 to 1 at scaleSpeed 3 takes about 0.32 s; the clamp removes the last step's
    // overshoot.
    if (scale >= initialScale) {
      scale = initialScale;
      scaleUp = false;
    }
    t.SetLocalScale({scale, scale, scale});
  } else if (scaleDown) {
    scale -= scaleSpeed * dt;
    if (scale < startScale) {
      scaleDown = false;
      if (platform::AudioSource* s = audioSource.get()) s->Stop();
      gameObject().SetActive(false);
      // Leaves before the scale, now below startScale and possibly negative, reaches the
      // transform.
      return;
    }
    t.SetLocalScale({scale, scale, scale});
  }
}

void Airplane::Update() { Step(platform::Time::deltaTime()); }

}  // namespace kickabout
