/*
 * Handles a ball's passage through a water volume. Awake fixes the surface height and prepares one
 * hidden splash effect. Entry tells the ball that height and plays the splash, each stay callback
 * lets the ball float, and exit tells it that it has left. The buoyancy itself is worked out by
 * the ball, not here.
 */
#include "game/obstacles/Water.h"

#include "game/ball/Ball.h"
#include "game/obstacles/ObstacleSupport.h"
#include "game/sound/AudioBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "util/GameEngineMath.h"

namespace kickabout {

void Water::Describe(platform::TypeBuilder<Water>& t) {
  t.Field("splashTemplate", &Water::splashTemplate)
      .Field("boxCollider", &Water::boxCollider)
      .Method("Clear", &Water::Clear);
}

// Volume rises linearly from 0.2 at SPLASH_SLOW to 1 at SPLASH_FAST and is held at those ends
// outside the range; halfway between them it is 0.6.
float Water::SplashVolume(float speed) {
  return GameEngineMath::ScaleValueWithSourceClamped(speed, SPLASH_SLOW, SPLASH_FAST, 0.2f, 1.0f);
}

void Water::Awake() {
  if (!boxCollider) boxCollider = GetComponent<platform::BoxCollider>();
  if (platform::BoxCollider* box = boxCollider.get()) {
    // The top of the box in the world, however the box is turned (the level files lay some
    // boxes on their side).
    waterLevel = box->bounds().max().y;
  } else {
    platform::Log::Error("Water: '" + name() + "' has no BoxCollider; its surface is its position");
    waterLevel = transform().position().y;
  }
  // An effect that is already set is kept, so no second one is created. With no template the water
  // still works, just without a visible splash.
  if (!splashTemplate.empty() && !particleSplash) {
    platform::Runtime& runtime = platform::Runtime::Current();
    if (!runtime.TemplateExists(splashTemplate)) {
      platform::Log::Warning("Water: no splash template \"" + splashTemplate + "\"");
    } else if (platform::GameObject* go = runtime.Instantiate(splashTemplate, &transform())) {
      particleSplash = go->GetComponentInChildren<platform::ParticleSystem>(true);
      go->SetActive(false);
    }
  }
}

void Water::Clear() {
  if (platform::ParticleSystem* ps = particleSplash.get()) ps->gameObject().SetActive(false);
}

void Water::OnTriggerEnter(platform::Collider& other) {
  Ball* ball = BallOf(other);
  if (!ball) return;
  const float speed = ball->GetSpeed();  // before the water takes most of it
  ball->OnEnterWater(waterLevel);
  if (platform::ParticleSystem* ps = particleSplash.get()) {
    ps->gameObject().SetActive(true);
    // The one effect is moved to wherever the ball entered, so a new entry reuses it.
    ps->transform().SetPosition(ball->transform().position());
    ps->Play();
  }
  // Played whether or not there is a splash effect, using the speed read before the ball was told
  // about the water.
  AudioBox::Play(Sounds::WaterSplash, SplashVolume(speed), 1.0f);
}

void Water::OnTriggerStay(platform::Collider& other) {
  // The ball receives this water itself, so it can read the surface height while it floats.
  if (Ball* ball = BallOf(other)) ball->FloatInWater(*this);
}

void Water::OnTriggerExit(platform::Collider& other) {
  if (Ball* ball = BallOf(other)) ball->OnExitWater();
}

}  // namespace kickabout
