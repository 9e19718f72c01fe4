/*
 * Answers a blast by asking the debris manager for a burst and then switching its own object off.
 * Nothing is destroyed, so a restart can bring the same object back by activating it.
 */
#include "game/obstacles/Explodable.h"

#include "game/obstacles/ExplosionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void Explodable::Describe(platform::TypeBuilder<Explodable>& t) {
  t.Field("explosionManager", &Explodable::explosionManager)
      .Method("Explode", &Explodable::Explode)
      .Method("Neutralize", &Explodable::Neutralize);
}

void Explodable::Awake() {
  if (!explosionManager) explosionManager = ExplosionManager::FindInScene();
}

void Explodable::Explode() {
  // Searches again because the lookup in Awake may have found no manager.
  if (!explosionManager) explosionManager = ExplosionManager::FindInScene();
  ExplosionManager* manager = explosionManager.get();
  if (!manager) return;
  manager->CreateExplosion(transform().position());
  gameObject().SetActive(false);
}

void Explodable::Neutralize() { gameObject().SetActive(true); }

}  // namespace kickabout
