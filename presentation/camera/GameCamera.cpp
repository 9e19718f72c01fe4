#include "presentation/camera/GameCamera.h"

#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

using platform::Vector3;

void GameCamera::Describe(platform::TypeBuilder<GameCamera>& t) {
  t.Field("distanceToReference", &GameCamera::distanceToReference)
      .Field("lerpSpeed", &GameCamera::lerpSpeed)
      .Field("cameraShiftX", &GameCamera::cameraShiftX);
}

void GameCamera::Awake() {
  gameManagement = GameManagement::FindInScene();
}

void GameCamera::Reset() {
  referenceObject.Reset();
  isPositionFixed = false;
  mode = CameraMode::Standard;
  shiftX = cameraShiftX;
}

void GameCamera::SetBorders(Level& level) {
  trBorderBottom = level.borderBottom;
  trBorderLeft = level.borderLeft;
  trBorderRight = level.borderRight;
  trBorderTop = level.borderTop;
}

void GameCamera::ForceSetPosition(Vector3 position, ShootDirection direction,
                                  bool includeDistanceToReference) {
  shiftX = direction == ShootDirection::Right  ? cameraShiftX
           : direction == ShootDirection::Left ? -cameraShiftX
                                               : 0.0f;
  Vector3 p = position + Vector3{shiftX, 0, 0};
  if (includeDistanceToReference) p -= distanceToReference;
  transform().SetPosition(p);
}

bool GameCamera::IsReferenceObjectOutOfBorders() const {
  if (!referenceObject) return false;
  const Vector3 p = referenceObject->position();
  if (trBorderLeft && p.x < trBorderLeft->position().x) return true;
  if (trBorderRight && p.x > trBorderRight->position().x) return true;
  if (trBorderBottom && p.y < trBorderBottom->position().y) return true;
  return p.y < -40.0f;
}

void GameCamera::LerpTo(Vector3 position, bool /*resetShiftY*/, bool applySavedSettings) {
  neutralizeZoomAndShift = false;
  lerpPositionFrom = transform().position();
  lerpPositionTo = position;
  lerpFactor = 0.0f;
  isPositionFixed = false;
  applySavedSettingsAfterLerp = applySavedSettings;
  mode = CameraMode::Lerp;
}

void GameCamera::Update() {
  if (mode != CameraMode::Lerp) return;
  lerpFactor += platform::Time::deltaTime() * lerpSpeed;
  const bool done = lerpFactor > 1.0f;
  if (done) lerpFactor = 1.0f;
  transform().SetPosition(Vector3::LerpUnclamped(lerpPositionFrom, lerpPositionTo, lerpFactor));
  if (done) {
    mode = CameraMode::Standard;
    applySavedSettingsAfterLerp = false;
    if (gameManagement) gameManagement->FinishedLerping();
  }
}

void GameCamera::MoveWithReference(float /*shootAngle*/, float /*shootStrength*/,
                                   int /*ballState*/) {
  if (isPositionFixed || mode != CameraMode::Standard || !referenceObject) return;
  const Vector3 target = referenceObject->position() + Vector3{shiftX, 0, 0} - distanceToReference;
  transform().SetPosition(target);
}

}  // namespace kickabout
