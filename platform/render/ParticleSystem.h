#pragma once
// Camera-facing particles simulated on the CPU in Update (so it runs headless and in tests).
// Particles start at the object (spread over a sphere of shapeRadius), fly in a cone of
// shapeAngle degrees around the object's forward (+z) axis, fall with gravityModifier × 9.81,
// and live startLifetime seconds. Emission: rateOverTime per second plus bursts within each
// cycle of `duration` seconds (repeating when looping). A seeded generator makes runs repeat.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"

namespace platform {

class ParticleSystem : public Renderer {
  KB_COMPONENT(ParticleSystem, Renderer)

 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  float endSizeScale = 1.0f;  // size multiplier reached at the end of life
  float gravityModifier = 0.0f;
  Color startColorA = Color::white(), startColorB = Color::white();  // random between
  Color colorOverLifetimeStart = Color::white();  // multiplies the start colour over life
  Color colorOverLifetimeEnd = Color::white();
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  float shapeAngle = 25.0f;  // cone half-angle in degrees
  float shapeRadius = 0.0f;
  bool worldSpace = true;    // false: particles move with the object
  int maxParticles = 1000;
  int seed = 1;

  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color startColor, color;
  };

  void Play();
  /// Stops emitting; live particles play out.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now (also when stopped).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// True while playing or while particles remain.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Advances the simulation by dt seconds; Update calls it with Time::deltaTime().
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void AppendGeometry(const Camera& camera, WorldBatch& out) override;
  static void Describe(TypeBuilder<ParticleSystem>& t);

 private:
  float NextFloat();  // 0..1
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint64_t rng_ = 0;
  bool seeded_ = false;
};

}  // namespace platform
