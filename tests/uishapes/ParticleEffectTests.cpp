// UI particles: copies of the template fly by their speed, fall by their gravity, turn, change
// scale, and leave when they drop below their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "ui/shapes/GameEngineUIParticleEffect.h"
#include "ui/shapes/RegisterUiShapeTypes.h"

namespace kickabout {
namespace {

using platform::Vector2;
using platform::Vector3;

// Each test gets its own copy of this fixture, so the effect starts with an empty list and a fresh
// burst parent. The template is a real object in the scene, switched off, and the effect sits on a
// separate host object that takes part in the frame loop unless a test disables it.
class ParticleWorld : public ::testing::Test {
 protected:
  ParticleWorld() {
    RegisterUiShapeTypes();
    platform::RectTransform& tmpl = ui.AddAt("Spark", ui.root(), {10, 20}, {8, 8});
    tmpl.gameObject().AddComponent<platform::Image>();
    // The copies are made from an inactive object, so the effect has to switch each copy on
    // itself. The first test checks both sides: the copy is active and this object still is not.
    tmpl.gameObject().SetActive(false);
    templ = &tmpl.gameObject();
    // The burst's parent sits at (400, 300) on the screen.
    parent = &ui.AddAt("Burst", ui.root(), {400, 300}, {0, 0});
    GameObject& host = ui.runtime().CreateGameObject("Effect");
    effect = host.AddComponent<GameEngineUIParticleEffect>();
    effect->templateParticle = templ;
  }
  using GameObject = platform::GameObject;
  uitest::UiWorld ui;
  GameObject* templ = nullptr;
  platform::RectTransform* parent = nullptr;
  GameEngineUIParticleEffect* effect = nullptr;
};

TEST_F(ParticleWorld, ParticlesMoveByTheNumbersOfA60HzTick) {
  effect->SetEnabled(false);  // ticked by hand below
  // Fixed ranges: speed (2, 3), spin 5 degrees about z, gravity -0.5, scale change (-0.1, 0.05).
  effect->createCustomEffect(3, &parent->transform(), 2, 2, 3, 3, 0, 0, 0, 0, 5, 5, -0.5f, -0.5f,
                             -0.1f, 0.05f);
  ASSERT_EQ(effect->activeParticles.size(), 3u);
  const GameObject* p0 = effect->activeParticles[0].particle.get();
  ASSERT_NE(p0, nullptr);
  EXPECT_TRUE(p0->activeSelf()) << "copies are shown";
  EXPECT_EQ(p0->transform().parent(), &parent->transform());
  EXPECT_FALSE(templ->activeSelf()) << "the template stays hidden";
  const Vector3 start = p0->transform().localPosition();
  EXPECT_NEAR(start.x, 10, 1e-4f) << "keeps the template's local placement";
  EXPECT_NEAR(start.y, 20, 1e-4f);

  // The first row works out as follows: 60 dt is 1, so speed.y becomes 3 - 0.5 = 2.5 and y becomes
  // 20 + 2.5 = 22.5. In the last row 60 dt is 2, so speed.y drops by 1 to 1.0, y rises by 1.0 * 2
  // to 26.5 and scale x falls by 0.2 to 0.6. The angle still grows by just 5, because the turn is
  // not scaled by the frame time.
  struct Step {
    float dt;
    Vector3 position;  // local, after the step
    float speedY;
    float scaleX, scaleY;
    float angleZ;
  };
  // speed.y += g * 60 dt, then position += speed * 60 dt; one turn of 5 degrees per tick.
  const Step steps[] = {
      {1.0f / 60, {12, 22.5f, 0}, 2.5f, 0.9f, 1.05f, 5},
      {1.0f / 60, {14, 24.5f, 0}, 2.0f, 0.8f, 1.10f, 10},
      {1.0f / 30, {18, 26.5f, 0}, 1.0f, 0.6f, 1.20f, 15},  // a long frame moves twice as far
  };
  // The rows build on each other, since every tick continues from the state the previous one left.
  // A new row must go at the end, or the expected values after it have to be worked out again.
  for (const Step& s : steps) {
    effect->Tick(s.dt);
    const GameEngineUIParticle& p = effect->activeParticles[0];
    const platform::Transform& t = p.particle->transform();
    EXPECT_NEAR(p.speed.y, s.speedY, 1e-4f);
    EXPECT_NEAR(t.localPosition().x, s.position.x, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, s.position.y, 1e-3f);
    EXPECT_NEAR(t.localScale().x, s.scaleX, 1e-4f);
    EXPECT_NEAR(t.localScale().y, s.scaleY, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().z, s.angleZ, 1e-2f);
  }
}

TEST_F(ParticleWorld, ExplodeAndFallDownDrawsFromItsRanges) {
  // The seed makes the draws repeatable. The range checks hold for whatever is drawn, but the two
  // spread checks after the loop depend on the actual numbers.
  platform::Random::InitState(7);
  effect->createExplodeAndFallDownEffect(50, &parent->transform());
  ASSERT_EQ(effect->activeParticles.size(), 50u);
  // Both start at 0, so a burst that flew only to the right would leave minSpeed at 0 and fail the
  // check against -0.5.
  float minSpeed = 0, maxSpeed = 0;
  for (const GameEngineUIParticle& p : effect->activeParticles) {
    EXPECT_GE(p.speed.x, -1.5f);
    EXPECT_LE(p.speed.x, 1.5f);
    EXPECT_GE(p.speed.y, -1.5f);
    EXPECT_LE(p.speed.y, 1.5f);
    EXPECT_EQ(p.speed.z, 0.0f);
    EXPECT_GE(p.gravity, -120.0f);
    EXPECT_LE(p.gravity, -80.0f);
    EXPECT_EQ(p.rotation.x, 0.0f);
    EXPECT_EQ(p.rotation.y, 0.0f);
    EXPECT_LE(std::fabs(p.rotation.z), 10.0f);
    EXPECT_EQ(p.scaleChange, Vector2(-2, 1));
    minSpeed = std::min(minSpeed, p.speed.x);
    maxSpeed = std::max(maxSpeed, p.speed.x);
  }
  EXPECT_LT(minSpeed, -0.5f) << "the burst flies both ways";
  EXPECT_GT(maxSpeed, 0.5f);
}

TEST_F(ParticleWorld, FallingParticlesAreRemovedBelowTheirLine) {
  platform::Random::InitState(7);
  // A gentle fall (gravity -0.5) sideways in both directions, spinning.
  effect->createCustomEffect(4, &parent->transform(), -1.5f, 1.5f, 0, 0, 0, 0, 0, 0, -10, 10, -0.5f,
                             -0.5f, 0, 0);
  ASSERT_EQ(effect->activeParticles.size(), 4u);
  // The line: 150 pixels above the bottom of the screen, for two of them.
  effect->activeParticles[0].destroyPositionY = 150;
  effect->activeParticles[1].destroyPositionY = 150;

  // Follow each particle until its object is gone: it falls all the way, and it leaves only
  // once it is below its own line.
  std::vector<platform::Ref<GameObject>> objects;
  std::vector<float> lines, lastY;
  // The effect drops entries from its list while the loop below runs, so the handles, lines and
  // heights are copied out first and keep their index for the whole test.
  for (const GameEngineUIParticle& p : effect->activeParticles) {
    objects.push_back(p.particle);
    lines.push_back(p.destroyPositionY);
    lastY.push_back(p.particle->transform().position().y);
  }
  int frames = 0;
  // The limit of 200 ends the loop if a particle never leaves; the check on frames afterwards
  // turns that case into a failure.
  while (!effect->activeParticles.empty() && frames < 200) {
    ui.Frame();  // the real frame loop: Update ticks with the frame time
    ++frames;
    for (size_t i = 0; i < objects.size(); ++i) {
      const GameObject* go = objects[i].get();
      // A destroyed object reads as null through its handle. Skipping it leaves lastY at the last
      // height seen, which the checks after the loop need.
      if (!go) continue;
      const float y = go->transform().position().y;
      // The first frame only records a height; from the second on, each height must be strictly
      // lower than the one before.
      if (frames > 1) {
        EXPECT_LT(y, lastY[i]) << "particle " << i << " falls, frame " << frames;
      }
      lastY[i] = y;
    }
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i].get(), nullptr) << "particle " << i << " was destroyed";
    EXPECT_LT(lastY[i], lines[i]) << "particle " << i << " left below its line";
  }
  // With gravity -0.5 and 60 Hz frames, the fall per frame grows by half a pixel each time. A
  // particle that started about 170 above its line is then falling some 13 pixels a frame, far
  // less than the 50 between the line at 150 and this limit.
  EXPECT_GT(lastY[0], 100.0f) << "the raised line took it well before the screen's bottom";
  // This particle kept the line that createCustomEffect gave it, so it has to sink past the bottom
  // edge before it goes.
  EXPECT_LT(lastY[2], -1.0f);
  EXPECT_TRUE(effect->activeParticles.empty()) << "all gone after " << frames << " frames";
  EXPECT_LT(frames, 200);
  EXPECT_EQ(parent->transform().childCount(), 0) << "their objects were destroyed";
}

TEST_F(ParticleWorld, OneFinishedParticleLeavesTheListPerFrame) {
  // With the effect disabled, the ui.Frame() call below finishes the pending destruction without
  // adding a tick of its own, so the counts depend only on the manual ticks.
  effect->SetEnabled(false);
  effect->createCustomEffect(3, &parent->transform(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (GameEngineUIParticle& p : effect->activeParticles) p.destroyPositionY = 1000;  // all below
  effect->Tick(1.0f / 60);
  EXPECT_EQ(effect->activeParticles.size(), 3u) << "destroyed this frame, gone at its end";
  ui.Frame();
  // All three objects are gone by now, yet each tick takes out a single entry: 3 becomes 2, 1,
  // then 0. The fourth tick runs on an empty list and must leave it empty.
  const size_t expected[] = {2, 1, 0, 0};
  for (size_t e : expected) {
    effect->Tick(1.0f / 60);
    EXPECT_EQ(effect->activeParticles.size(), e);
  }
}

TEST_F(ParticleWorld, ShrinkingToNothingRemovesWhenAsked) {
  effect->SetEnabled(false);
  effect->createCustomEffect(2, &parent->transform(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.4f, 0);
  effect->activeParticles[0].destroyOnZeroScale = true;
  for (int i = 0; i < 3; ++i) effect->Tick(1.0f / 60);  // scale x: 0.6, 0.2, -0.2
  const GameObject* shrunk = effect->activeParticles[0].particle.get();
  // Destruction completes at the end of a frame and no frame runs here, so an object that is still
  // present but marked for destruction counts as removed.
  EXPECT_TRUE(shrunk == nullptr || shrunk->isDestroyPending()) << "destroyed at zero scale";
  const GameObject* other = effect->activeParticles[1].particle.get();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->isDestroyPending()) << "keeps going below zero";
  EXPECT_NEAR(effect->activeParticles[1].particle->transform().localScale().x, -0.2f, 1e-4f);
}

TEST_F(ParticleWorld, WithoutATemplateNothingHappens) {
  effect->templateParticle = nullptr;
  effect->createExplodeAndFallDownEffect(10, &parent->transform());
  EXPECT_TRUE(effect->activeParticles.empty());
  EXPECT_EQ(parent->transform().childCount(), 0);
}

}  // namespace
}  // namespace kickabout
