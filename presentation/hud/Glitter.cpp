#include "presentation/hud/Glitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"

namespace kickabout {

namespace {
constexpr float kGravity = 300.0f;          // fallSpeed lost per second
constexpr float kTerminalSpeed = -1500.0f;  // fallSpeed stops decreasing here
}  // namespace

void Glitter::Describe(platform::TypeBuilder<Glitter>& t) { t.Field("image", &Glitter::image); }

void Glitter::Awake() {
  if (!image) image = GetComponent<platform::Image>();
}

void Glitter::Activate(float minX, float maxX, float actY, float deacY) {
  using platform::Random;
  transform().SetLocalPosition({Random::Range(minX, maxX), actY, 0});
  if (image)
    image->color = platform::Color::FromBytes(Random::Range(0, 255), Random::Range(0, 255),
                                              Random::Range(0, 255), 222);
  rotationX = static_cast<float>(Random::Range(250, 900));
  rotationY = static_cast<float>(Random::Range(150, 400));
  rotationZ = static_cast<float>(Random::Range(100, 300));
  fallSpeed = Random::Range(100.0f, 300.0f);
  sideSpeed = Random::Range(-150.0f, 150.0f);
  endScale = Random::Range(0.6f, 0.8f);
  const float s = 0.2f * endScale;
  transform().SetLocalScale({s, s, s});
  scaleMode = GlitterScaleMode::Grow;
  scaleSpeed = Random::Range(1.0f, 2.0f);
  deactivationY = deacY;
}

void Glitter::Update() {
  platform::Transform& tr = transform();
  // The cut-off is a screen height (pixels above the bottom edge; world space is screen space
  // on the HUD's overlay canvas), not a height below the emitter: a piece falls until it has
  // left the screen wherever the burst sits.
  if (tr.position().y <= deactivationY) {
    gameObject().SetActive(false);
    return;
  }
  const float dt = platform::Time::deltaTime();
  if (fallSpeed > kTerminalSpeed) fallSpeed -= kGravity * dt;
  tr.SetLocalPosition(tr.localPosition() + platform::Vector3{sideSpeed * dt, fallSpeed * dt, 0});
  tr.Rotate({rotationX * dt, rotationY * dt, rotationZ * dt});
  if (scaleMode == GlitterScaleMode::Grow) {
    const float s = tr.localScale().x + scaleSpeed * dt;
    tr.SetLocalScale({s, s, s});
    if (s > endScale) scaleMode = GlitterScaleMode::Stable;
  }
}

}  // namespace kickabout
