#pragma once
// The level camera as the controller uses it: it follows the ball at a fixed distance, watches
// whether the ball has left the level's borders, and glides back to the kick position when a
// shot is repeated (telling the controller when the glide ends). Framing, lead, zoom and
// gestures come with the full camera.
#include "game/course/ShootDirection.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "presentation/camera/CameraMode.h"

namespace kickabout {

class GameManagement;
class Level;

class GameCamera : public platform::Component {
  KB_COMPONENT(GameCamera, platform::Component)

 public:
  platform::Ref<GameManagement> gameManagement;
  CameraMode mode = CameraMode::Standard;
  platform::Ref<platform::Transform> referenceObject;
  /// Offset subtracted from the reference position; z is the camera distance.
  platform::Vector3 distanceToReference{0, -10, 59};
  platform::Ref<platform::Transform> trBorderBottom;
  platform::Ref<platform::Transform> trBorderLeft;
  platform::Ref<platform::Transform> trBorderRight;
  platform::Ref<platform::Transform> trBorderTop;
  bool isPositionFixed = false;
  float lerpFactor = 0.0f;
  platform::Vector3 lerpPositionFrom{};
  platform::Vector3 lerpPositionTo{};
  bool applySavedSettingsAfterLerp = false;
  /// Glide progress per second.
  float lerpSpeed = 2.5f;
  float cameraShiftX = 17.5f;
  float shiftX = 0.0f;
  bool neutralizeZoomAndShift = false;

  void Awake() override;
  void Update() override;

  void Reset();
  void SetBorders(Level& level);
  void ForceSetPosition(platform::Vector3 position, ShootDirection direction,
                        bool includeDistanceToReference);
  void SecureBorderBottom(platform::Vector3 /*levelStartPosition*/, ShootDirection /*dir*/) {}
  void SetReferenceObject(platform::Transform* reference) { referenceObject = reference; }
  void ResetShifts() {}
  void SaveSettings() {}
  /// The camera position to return to when the shot is repeated.
  platform::Vector3 GetShiftYNormalizedPosition() const { return transform().position(); }
  /// Left of the left border, right of the right border, below the bottom border, or below
  /// y = -40.
  bool IsReferenceObjectOutOfBorders() const;
  bool IsFinished() const { return mode == CameraMode::Standard || !neutralizeZoomAndShift; }
  bool IsLerping() const { return mode == CameraMode::Lerp; }
  void LerpTo(platform::Vector3 position, bool resetShiftY, bool applySavedSettings);
  void FixPosition() { isPositionFixed = true; }
  void MoveWithReference(float shootAngle, float shootStrength, int ballState);
  void StartZoomIn(platform::Vector3 /*position*/) { mode = CameraMode::ZoomIn; }
  void StartZoomOut() { mode = CameraMode::Standard; }
  void ZoomStarted() { neutralizeZoomAndShift = false; }

  static void Describe(platform::TypeBuilder<GameCamera>& t);
};

}  // namespace kickabout
