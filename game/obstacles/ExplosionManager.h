#pragma once
// The debris pool of a level (tag "ExplosionManager"): maxParticles pieces made from the debris
// templates in turn when it is first active, all hidden. Every explosion throws the next
// particlesPerExplosion pieces in pool order, wrapping round, so the oldest pieces are taken
// back from wherever they flew. Reset() (level start and restart) hides them all.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class ExplosionParticle;

class ExplosionManager : public platform::Component {
  KB_COMPONENT(ExplosionManager, platform::Component)

 public:
  static constexpr int maxParticles = 50;
  static constexpr int particlesPerExplosion = 4;

  /// Templates of the debris pieces (content), used in turn.
  std::vector<std::string> debrisTemplates;
  /// The next piece to throw.
  int currentParticleIndex = 0;
  std::vector<platform::Ref<ExplosionParticle>> particles;

  /// The object tagged "ExplosionManager" in the loaded scenes, or nullptr.
  static ExplosionManager* FindInScene();
  void CreateExplosion(platform::Vector3 position);
  /// Hides every piece.
  void Reset();

  void Awake() override;

  static void Describe(platform::TypeBuilder<ExplosionManager>& t);

 private:
  void Fill();
};

}  // namespace kickabout
