/*
 * Takes the ring's size and place afresh from the main camera's view of the ball in each
 * LateUpdate, so only the pulse clock carries on from frame to frame. Start looks up the
 * controller and the image and hides the ring until the first frame that finds the player aiming.
 * Both hiding and showing go through SetShown, which keeps the flag behind isShown() in step with
 * the image.
 */
#include "presentation/hud/BallMarker.h"

#include <algorithm>
#include <cmath>

#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

namespace {
constexpr float kBallRadius = 0.5f;  // world units; the standard ball's collider
}

void BallMarker::Describe(platform::TypeBuilder<BallMarker>& t) {
  t.Field("diameterFactor", &BallMarker::diameterFactor)
      .Field("minDiameter", &BallMarker::minDiameter)
      .Field("pulse", &BallMarker::pulse)
      .Field("pulseSpeed", &BallMarker::pulseSpeed);
}

void BallMarker::Start() {
  gameManagement_ = GameManagement::FindInScene();
  image_ = GetComponent<platform::Image>();
  SetShown(false);
}

void BallMarker::SetShown(bool shown) {
  shown_ = shown;
  if (image_) image_->SetEnabled(shown);
}

void BallMarker::LateUpdate() {
  GameManagement* gm = gameManagement_.get();
  platform::Camera* camera = platform::Camera::main();
  auto* rt = GetComponent<platform::RectTransform>();
  const bool aiming =
      gm && (gm->gameState == GameState::WaitForAdjust || gm->gameState == GameState::AdjustAngle);
  if (!aiming || !camera || !rt || !gm->ball) {
    SetShown(false);
    return;
  }
  const platform::Vector3 centre = gm->ball->transform().position();
  const platform::Vector3 s = camera->WorldToScreenPoint(centre);
  // A point on or behind the camera's plane has no usable projection, so the ring is hidden before
  // the rim is measured.
  if (s.z <= 0.0f) {
    SetShown(false);
    return;
  }
  const platform::Vector3 rim =
      camera->WorldToScreenPoint(centre + platform::Vector3{kBallRadius, 0, 0});
  const float ballPixels = 2.0f * std::fabs(rim.x - s.x);
  // Canvas units per screen pixel from the element's own world scale (the canvas scaler's).
  const float scale = std::max(transform().lossyScale().x, 1e-3f);
  time_ += platform::Time::deltaTime();
  const float wave = 1.0f + pulse * std::sin(time_ * pulseSpeed * 6.2831853f);
  // The floor is applied before the pulse, so the smallest ring still breathes around minDiameter.
  // With ballPixels 50, factor 2.4 and scale 2 the ring is 60 units, swinging between 55.2 and
  // 64.8.
  const float units = std::max(minDiameter, ballPixels * diameterFactor / scale) * wave;
  rt->SetSizeDelta({units, units});
  transform().SetPosition({s.x, s.y, 0.0f});
  diameterPixels_ = units * scale;
  SetShown(true);
}

}  // namespace kickabout
