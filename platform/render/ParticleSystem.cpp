/*
 * Simulates particles and turns them into camera-facing quads. Each Update runs Simulate, which
 * first moves and expires the living particles, then emits new ones from the steady rate and the
 * bursts; both go through Emit to Spawn. AppendGeometry reads the result without changing it. All
 * randomness comes from NextFloat, so adding, removing or reordering a draw changes every later
 * particle of a given seed.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldBatch.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// A round dot with a soft edge, shared by every particle system.
std::shared_ptr<Texture> DotTexture() {
  static std::shared_ptr<Texture> tex = [] {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Alpha stays full out to two thirds of the radius, then falls linearly to 0 at the rim;
        // the corners, where d exceeds 1, clamp to 0.
        float a = Mathf::Clamp01((1.0f - d) * 3.0f);
        uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
      }
    return Texture::FromPixels(n, n, px.data(), true);
  }();
  return tex;
}
}  // namespace

// The seed field is read at the first draw only; Play, Stop and Clear leave the sequence running
// on.
float ParticleSystem::NextFloat() {
  if (!seeded_) {
    rng_ = static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    seeded_ = true;
  }
  // splitmix64: the same seed gives the same particles on every machine.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but does not round
  // up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Does nothing while already playing. After a Stop it restarts the cycle from 0, and particles
// still alive are kept.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap the particle is dropped without using any random numbers.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  float angle = Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // Drawing the cosine evenly spreads directions evenly over the cone's solid angle; drawing the
  // angle itself would crowd them around the axis.
  float cosT = 1 - NextFloat() * (1 - std::cos(angle));
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = NextFloat() * kTwoPi;
  Vector3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
  Vector3 offset{};
  if (shapeRadius > 0) {
    Vector3 r{NextFloat() * 2 - 1, NextFloat() * 2 - 1, NextFloat() * 2 - 1};
    // Volume grows with the cube of the radius, so the cube root keeps the centre from being
    // overfilled: a draw of 0.125 lands at half of shapeRadius.
    offset = r.Normalized() * (shapeRadius * std::cbrt(NextFloat()));
  }
  // World-space particles take the object's position and rotation once, at birth. Local ones stay
  // relative, and AppendGeometry applies the object's matrix every time.
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.position() + t.rotation() * offset;
    p.velocity = t.rotation() * dir * startSpeed;
  } else {
    p.position = offset;
    p.velocity = dir * startSpeed;
  }
  // The floor keeps the age / lifetime divisions away from zero.
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.startColor = Color::Lerp(startColorA, startColorB, NextFloat());
  p.color = p.startColor * colorOverLifetimeStart;
  particles_.push_back(p);
}

// Expired particles go before emission, which frees room under maxParticles, and new ones start at
// age 0 without moving in this step.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Vector3 g{0, -kGravity * gravityModifier * dt, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g;
    p.position += p.velocity * dt;
    float t = Mathf::Clamp01(p.age / p.lifetime);
    p.color = p.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  // The fraction is carried over: rate 10 with dt 0.25 adds 2.5, so two particles appear now and
  // 0.5 waits for later steps.
  emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  // A zero or negative duration would keep the looping case below from ever finishing.
  float len = std::max(duration, 1e-3f);
  float from = cycleTime_, to = cycleTime_ + dt;
  // Bursts due in [from, to), wrapping into the next cycles when looping.
  while (true) {
    float end = std::min(to, len);
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < end) Emit(b.count);
    if (to < len) break;
    if (!looping) {
      playing_ = false;
      break;
    }
    from = 0;
    to -= len;
  }
  cycleTime_ = to;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::AppendGeometry(const Camera& camera, WorldBatch& out) {
  if (particles_.empty()) return;
  const Transform& ct = camera.transform();
  Vector3 right = ct.right(), up = ct.up();
  Matrix4x4 m = worldSpace ? Matrix4x4::identity() : transform().localToWorldMatrix();
  // The whole system gets one sorting distance, taken from the object's position, not from its
  // particles.
  out.Begin(DotTexture(), sortingOrder, detail::ViewDistance(camera, transform().position()));
  for (const Particle& p : particles_) {
    // Only the centre goes through the matrix, so the object's scale moves local particles apart
    // but does not enlarge their quads.
    Vector3 c = worldSpace ? p.position : m.MultiplyPoint3x4(p.position);
    float t = Mathf::Clamp01(p.age / p.lifetime);
    float h = p.size * Mathf::Lerp(1.0f, endSizeScale, t) * 0.5f;
    Vector3 r = right * h, u = up * h;
    Vector3 q[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    out.AddQuad(q, p.color);
  }
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeScale", &ParticleSystem::endSizeScale)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("startColorA", &ParticleSystem::startColorA)
      .Field("startColorB", &ParticleSystem::startColorB)
      .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
      .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("seed", &ParticleSystem::seed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace platform
