#pragma once
// Simple UI particles: copies of a template element that fly, turn, grow or shrink and fall,
// for celebrations on screens (the stars of a result, an unlock). Create a burst with
// createCustomEffect or createExplodeAndFallDownEffect; the effect moves its particles every
// frame and destroys each one that falls below its line (`destroyPositionY`, world y: screen
// pixels on an overlay canvas) or, when asked, shrinks to nothing.
//
// Speeds are in canvas units per 1/60 s, rotations in degrees per frame, gravity in units per
// (1/60 s)^2 per second of frame time: the numbers of a 60 Hz tick, scaled by the frame time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace kickabout {

struct GameEngineUIParticle {
  platform::Ref<platform::GameObject> particle;
  platform::Vector3 speed;
  platform::Vector3 rotation;
  float gravity = 0.0f;
  platform::Vector2 scaleMod;
  platform::Vector2 scaleChange;
  bool destroyOnZeroScale = false;
  float destroyPositionY = -1.0f;

  /// One frame of `dt` seconds; returns false when the particle's object is gone.
  bool Tick(float dt);
};

class GameEngineUIParticleEffect : public platform::Component {
  KB_COMPONENT(GameEngineUIParticleEffect, platform::Component)

 public:
  std::vector<GameEngineUIParticle> activeParticles;
  /// The element copied for each particle (scene data; usually an inactive Image).
  platform::Ref<platform::GameObject> templateParticle;

  /// `cntParticles` copies of the template under `parent`, each with random speed, rotation and
  /// gravity from the ranges and the given scale change. Nothing without a template.
  void createCustomEffect(int cntParticles, platform::Transform* parent, float minSpeedX,
                          float maxSpeedX, float minSpeedY, float maxSpeedY, float minRotationX,
                          float maxRotationX, float minRotationY, float maxRotationY,
                          float minRotationZ, float maxRotationZ, float minGravity,
                          float maxGravity, float scaleChangeX, float scaleChangeY);
  /// A burst that flies apart, spins about the view axis, shrinks sideways and falls.
  void createExplodeAndFallDownEffect(int cntParticles, platform::Transform* parent);

  /// Moves every particle by one frame of `dt` seconds (what Update does with the frame time).
  void Tick(float dt);

  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineUIParticleEffect>& t);
};

}  // namespace kickabout
