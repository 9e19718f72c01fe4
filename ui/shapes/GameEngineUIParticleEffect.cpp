/*
 * Spawns copies of a template object and moves them by hand each frame until they drop too low or
 * shrink away. Creating an effect appends one record per copy to a shared list; Update advances
 * that list, and a record outlives its object until a later tick finds the object gone.
 */
#include "ui/shapes/GameEngineUIParticleEffect.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

using platform::Vector3;

// Returns false only when the object is already gone or about to be. The tick that destroys it
// still returns true, so the record is dropped on a later pass.
bool GameEngineUIParticle::Tick(float dt) {
  platform::GameObject* go = particle.get();
  if (!go || go->isDestroyPending()) return false;
  platform::Transform& t = go->transform();
  if (t.position().y < destroyPositionY) {
    platform::Destroy(go);
    return true;
  }
  // Speed, gravity and scale change are amounts per 1/60 s: a frame of 1/30 s gives 2 ticks and so
  // moves a particle by twice its speed.
  const float ticks = 60.0f * dt;
  speed.y += gravity * ticks;
  t.SetLocalPosition(t.localPosition() + speed * ticks);
  t.Rotate(rotation);
  Vector3 s = t.localScale();
  s.x += scaleChange.x * ticks;
  s.y += scaleChange.y * ticks;
  // Tested before the scale is applied, so with the flag set a zero or negative scale never
  // reaches the transform.
  if (destroyOnZeroScale && (s.x <= 0.0f || s.y <= 0.0f)) {
    platform::Destroy(go);
    return true;
  }
  t.SetLocalScale(s);
  return true;
}

void GameEngineUIParticleEffect::Describe(platform::TypeBuilder<GameEngineUIParticleEffect>& t) {
  t.Field("templateParticle", &GameEngineUIParticleEffect::templateParticle);
}

void GameEngineUIParticleEffect::createCustomEffect(
    int cntParticles, platform::Transform* parent, float minSpeedX, float maxSpeedX,
    float minSpeedY, float maxSpeedY, float minRotationX, float maxRotationX, float minRotationY,
    float maxRotationY, float minRotationZ, float maxRotationZ, float minGravity, float maxGravity,
    float scaleChangeX, float scaleChangeY) {
  const platform::GameObject* source = templateParticle.get();
  // Without a template, or with a count of zero or less, nothing is spawned.
  if (!source || cntParticles <= 0) return;
  activeParticles.reserve(activeParticles.size() + static_cast<size_t>(cntParticles));
  for (int i = 0; i < cntParticles; ++i) {
    platform::GameObject* copy = platform::Instantiate(*source, nullptr);
    if (!copy) return;
    // Keep the template's local placement under the new parent.
    copy->transform().SetParent(parent, false);
    copy->SetActive(true);
    GameEngineUIParticle p;
    p.particle = copy;
    p.speed = Vector3(platform::Random::Range(minSpeedX, maxSpeedX),
                      platform::Random::Range(minSpeedY, maxSpeedY), 0.0f);
    p.rotation = Vector3(platform::Random::Range(minRotationX, maxRotationX),
                         platform::Random::Range(minRotationY, maxRotationY),
                         platform::Random::Range(minRotationZ, maxRotationZ));
    p.gravity = platform::Random::Range(minGravity, maxGravity);
    p.scaleChange = platform::Vector2(scaleChangeX, scaleChangeY);
    activeParticles.push_back(p);
  }
}

void GameEngineUIParticleEffect::createExplodeAndFallDownEffect(int cntParticles,
                                                                platform::Transform* parent) {
  createCustomEffect(cntParticles, parent, -1.5f, 1.5f, -1.5f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, -10.0f,
                     10.0f, -120.0f, -80.0f, -2.0f, 1.0f);
}

void GameEngineUIParticleEffect::Tick(float dt) {
  int gone = -1;
  // Every particle is ticked before anything is erased, so the indices stay valid. If 1 and 3 are
  // finished, the later one, 3, is erased now and 1 on the next frame.
  for (size_t i = 0; i < activeParticles.size(); ++i)
    if (!activeParticles[i].Tick(dt)) gone = static_cast<int>(i);
  // One finished particle leaves the list per frame; others follow on the next frames.
  if (gone >= 0) activeParticles.erase(activeParticles.begin() + gone);
}

void GameEngineUIParticleEffect::Update() { Tick(platform::Time::deltaTime()); }

// Drops the records only; the particle objects are not destroyed here.
void GameEngineUIParticleEffect::OnDestroy() { activeParticles.clear(); }

}  // namespace kickabout
