/*
 * Keeps a fixed pool of debris pieces so that explosions create no objects during play. Awake
 * fills the pool from the templates that exist, and CreateExplosion then walks round it with
 * currentParticleIndex, which persists between explosions. Reset hides the pieces but leaves that
 * index where it is.
 */
#include "game/obstacles/ExplosionManager.h"

#include "game/obstacles/ExplosionParticle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

namespace {
// Force ranges of a thrown piece, newtons for one physics step.
constexpr float kForceX = 500.0f;
constexpr float kForceYMin = 500.0f, kForceYMax = 1500.0f;
constexpr float kForceZMin = 750.0f, kForceZMax = 1500.0f;
}  // namespace

void ExplosionManager::Describe(platform::TypeBuilder<ExplosionManager>& t) {
  t.Field("debrisTemplates", &ExplosionManager::debrisTemplates)
      .Method("Reset", &ExplosionManager::Reset);
}

ExplosionManager* ExplosionManager::FindInScene() {
  if (!platform::Runtime::HasCurrent()) return nullptr;
  platform::GameObject* go = platform::Runtime::Current().FindWithTag("ExplosionManager", true);
  return go ? go->GetComponent<ExplosionManager>() : nullptr;
}

void ExplosionManager::Awake() { Fill(); }

void ExplosionManager::Fill() {
  particles.clear();
  currentParticleIndex = 0;
  platform::Runtime& runtime = platform::Runtime::Current();
  std::vector<std::string> usable;
  for (const std::string& t : debrisTemplates) {
    if (runtime.TemplateExists(t))
      usable.push_back(t);
    else
      platform::Log::Warning("ExplosionManager: no debris template \"" + t + "\"");
  }
  if (usable.empty()) {
    platform::Log::Warning("ExplosionManager: no debris templates; explosions leave no debris");
    return;
  }
  particles.reserve(maxParticles);
  for (int i = 0; i < maxParticles; ++i) {
    // Templates are dealt out in rotation: with three usable ones, pieces 0, 1, 2 and 3 get
    // templates 0, 1, 2 and 0.
    platform::GameObject* go =
        runtime.Instantiate(usable[static_cast<size_t>(i) % usable.size()], &transform());
    ExplosionParticle* piece = go ? go->GetComponent<ExplosionParticle>() : nullptr;
    // A template need not carry the component itself; it is added here when absent.
    if (!piece && go) piece = go->AddComponent<ExplosionParticle>();
    if (!piece) continue;
    go->SetActive(false);
    particles.emplace_back(piece);
  }
}

void ExplosionManager::CreateExplosion(platform::Vector3 position) {
  const int n = static_cast<int>(particles.size());
  if (n == 0) return;
  for (int k = 0; k < particlesPerExplosion; ++k) {
    // The index is a public field, so it is brought back below the pool size before use. The early
    // return on an empty pool keeps this from dividing by zero.
    currentParticleIndex %= n;
    if (ExplosionParticle* piece = particles[static_cast<size_t>(currentParticleIndex)].get()) {
      // Choosing the sign apart from the size keeps the z force at 750 or more either way, so no
      // piece lacks a push along z.
      const float zSign = platform::Random::value() < 0.5f ? -1.0f : 1.0f;
      piece->Explode(position, {platform::Random::Range(-kForceX, kForceX),
                                platform::Random::Range(kForceYMin, kForceYMax),
                                zSign * platform::Random::Range(kForceZMin, kForceZMax)});
    }
    // With 50 pieces the thirteenth explosion throws 48, 49, 0 and 1. A missing piece still uses
    // up its turn.
    currentParticleIndex = (currentParticleIndex + 1) % n;
  }
}

void ExplosionManager::Reset() {
  for (auto& p : particles)
    if (ExplosionParticle* piece = p.get()) piece->Hide();
}

}  // namespace kickabout
