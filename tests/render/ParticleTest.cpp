// Particle simulation runs on the CPU and repeats exactly for a seed.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

namespace {

// Steps particle systems by hand with Simulate, or through RunFrame, and checks counts and
// particle state against worked-out values. Rendering runs on the null backend, so no GL context
// is needed. Make returns a system that is already playing but has a rate of zero; tests that need
// a still start call Stop before changing settings.
class RenderParticleTest : public rendertest::RenderFixture {
 protected:
  ParticleSystem& Make() {
    StartNull();
    auto& go = runtime_->CreateGameObject("Sparks");
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    return *ps;
  }
};

TEST_F(RenderParticleTest, BurstsAndRateEmitTheRightCountsPerCycle) {
  ParticleSystem& ps = Make();
  ps.Stop();
  ps.Clear();
  ps.duration = 1.0f;
  // Longer than the 2.5 s simulated, so nothing dies and the count is the total emitted.
  ps.startLifetime = 10.0f;
  ps.bursts = {{0.0f, 5}, {0.25f, 3}};
  ps.rateOverTime = 8;  // steps of 1/16 s: exactly half a particle per step
  ps.looping = true;
  ps.Play();
  // A power of two, so the steps add up without rounding error and bursts fall on exact steps.
  const float dt = 0.0625f;
  for (int i = 0; i < 8; ++i) ps.Simulate(dt);  // 0.5 s: both bursts and 4 from the rate
  EXPECT_EQ(ps.particleCount(), 5 + 3 + 4);
  for (int i = 0; i < 16; ++i) ps.Simulate(dt);  // 1.5 s: the second cycle's bursts too
  // One more second: 8 from the rate, plus bursts at 1.0 and 1.25 s.
  EXPECT_EQ(ps.particleCount(), 12 + 8 + 5 + 3);
  ps.looping = false;
  for (int i = 0; i < 16; ++i) ps.Simulate(dt);  // the second cycle ends at 2 s
  EXPECT_FALSE(ps.isPlaying());
  // Emission ends at 2 s, so half a second's worth, 4, is added.
  EXPECT_EQ(ps.particleCount(), 28 + 4);
}

TEST_F(RenderParticleTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
  ParticleSystem& ps = Make();
  ps.startLifetime = 0.5f;
  ps.Emit(20);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(0.25f);
  EXPECT_EQ(ps.particleCount(), 20);
  EXPECT_TRUE(ps.isAlive());
  // Age 0.55 s, past the lifetime of 0.5.
  ps.Simulate(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Emit(3);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticleTest, MotionGravityAndColourFollowTheSettings) {
  ParticleSystem& ps = Make();
  ps.Stop();
  ps.transform().SetPosition({1, 2, 3});
  ps.shapeAngle = 0;  // straight along the object's forward (+z)
  ps.startSpeed = 4;
  ps.gravityModifier = 1;
  ps.startLifetime = 2;
  ps.startColorA = ps.startColorB = Color::red();
  ps.colorOverLifetimeStart = Color::white();
  ps.colorOverLifetimeEnd = Color::white().WithAlpha(0);
  ps.Emit(1);
  // 50 steps make 1 s, half the lifetime, hence alpha 0.5. The stepped fall is 9.81 * 0.0004 *
  // 1275 = 5.0 against the exact 4.9.
  for (int i = 0; i < 50; ++i) ps.Simulate(0.02f);
  ASSERT_EQ(ps.particleCount(), 1);
  const auto& p = ps.particles()[0];
  EXPECT_NEAR(p.position.x, 1, 1e-4f);
  EXPECT_NEAR(p.position.z, 3 + 4, 1e-3f);
  EXPECT_NEAR(p.position.y, 2 - 0.5f * 9.81f, 0.15f);  // semi-implicit Euler: close to ½gt²
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_EQ(p.color.r, 1.0f);
}

TEST_F(RenderParticleTest, TheSameSeedGivesTheSameParticles) {
  ParticleSystem& a = Make();
  auto& go = runtime_->CreateGameObject("Other");
  auto* b = go.AddComponent<ParticleSystem>();
  for (ParticleSystem* ps : {&a, b}) {
    ps->Stop();
    ps->seed = 42;
    ps->shapeRadius = 1;
    ps->startColorA = Color::red();
    ps->startColorB = Color::blue();
  }
  a.Emit(30);
  b->Emit(30);
  ASSERT_EQ(a.particleCount(), b->particleCount());
  // Guards against a hollow pass in which all particles are identical.
  bool varied = false;
  for (int i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].velocity, b->particles()[i].velocity);
    EXPECT_EQ(a.particles()[i].startColor, b->particles()[i].startColor);
    varied |= !(a.particles()[i].velocity == a.particles()[0].velocity);
  }
  EXPECT_TRUE(varied);
}

TEST_F(RenderParticleTest, PlaysOnAwakeThroughTheFrameLoop) {
  ParticleSystem& ps = Make();
  EXPECT_TRUE(ps.isPlaying());
  ps.rateOverTime = 50;
  for (int i = 0; i < 10; ++i) runtime_->RunFrame();
  // 10 frames of 0.02 s at 50 per second.
  EXPECT_NEAR(ps.particleCount(), 10, 1);
}

}  // namespace
