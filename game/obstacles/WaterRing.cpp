/*
 * Runs one ripple as a small state machine. StartRing either shows the ring at once or parks it
 * unseen in Delay, Update counts that delay down and then grows and fades the ring, and Hide
 * returns it to Idle and switches the object off. Size and tint are changed in the `scale` and
 * `color` members first, and Apply then copies both to the transform and the sprite.
 */
#include "game/obstacles/WaterRing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace kickabout {

using platform::Random;
using platform::Vector3;

namespace {
constexpr float kAppearScaleMin = 0.6f, kAppearScaleMax = 0.8f;
constexpr float kAppearAlpha = 0.75f;
constexpr float kGrowMin = 0.25f, kGrowMax = 0.75f;

// A soft white ring on a transparent square, for sprites that name no texture of their own.
std::shared_ptr<platform::Texture> MakeRingTexture() {
  constexpr int kSize = 64;
  // All channels start at 255 and only alpha is written below, so clear pixels stay white and
  // filtering gives the edge no dark fringe.
  std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4), 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Alpha peaks at radius 0.82 and falls in a line to 0 at 0.12 to either side; radius 0.88
      // gives 0.5, stored as about 127.
      const float a = std::max(0.0f, 1.0f - std::abs(r - 0.82f) / 0.12f);
      px[static_cast<size_t>((y * kSize + x) * 4 + 3)] = static_cast<uint8_t>(255.0f * a);
    }
  return platform::Texture::FromPixels(kSize, kSize, px.data());
}
}  // namespace

void WaterRing::Describe(platform::TypeBuilder<WaterRing>& t) {
  t.Field("spriteRenderer", &WaterRing::spriteRenderer).Field("alphaSpeed", &WaterRing::alphaSpeed);
}

void WaterRing::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<platform::SpriteRenderer>();
  if (platform::SpriteRenderer* r = spriteRenderer.get(); r && r->texture.empty())
    r->SetTexture(MakeRingTexture());
}

void WaterRing::StartRing(Vector3 position, float delay) {
  splashPosition = position;
  gameObject().SetActive(true);
  if (delay <= 0.0f) {
    Appear(position);
    return;
  }
  state = RingState::Delay;
  timeBeforeAppear = delay;
  // The object is active during the wait, so zero alpha is what keeps the ring unseen.
  color.a = 0.0f;
  transform().SetPosition(position);
  Apply();
}

void WaterRing::Appear(Vector3 position) {
  transform().SetPosition(position);
  const float s = Random::Range(kAppearScaleMin, kAppearScaleMax);
  scale = {s, s, scale.z};
  color.a = kAppearAlpha;
  growSpeed = Random::Range(kGrowMin, kGrowMax);
  state = RingState::Enlarge;
  Apply();
}

void WaterRing::Hide() {
  state = RingState::Idle;
  color.a = 0.0f;
  Apply();
  gameObject().SetActive(false);
}

void WaterRing::Update() {
  const float dt = platform::Time::deltaTime();
  switch (state) {
    case RingState::Delay:
      timeBeforeAppear -= dt;
      // The shift starts from the stored splash point and leaves y alone, so the ring stays at the
      // splash height.
      if (timeBeforeAppear <= 0.0f)
        Appear(splashPosition + Vector3{Random::Range(-DELAYED_OFFSET, DELAYED_OFFSET), 0,
                                        Random::Range(-DELAYED_OFFSET, DELAYED_OFFSET)});
      break;
    case RingState::Enlarge:
      scale.x += growSpeed * dt;
      scale.y += growSpeed * dt;
      // With the default speed, an alpha of 0.75 lasts about 3.3 seconds.
      color.a -= alphaSpeed * dt;
      if (color.a < 0.0f) {
        Hide();
        return;
      }
      Apply();
      break;
    case RingState::Idle:
      break;
  }
}

void WaterRing::Apply() {
  transform().SetLocalScale(scale);
  if (platform::SpriteRenderer* r = spriteRenderer.get()) r->color = color;
}

}  // namespace kickabout
