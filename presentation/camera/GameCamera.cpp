/*
 * Moves the level's camera: it follows a reference object, glides between positions, and opens and
 * closes an overview of the whole level. Update advances the overview, the glide and the return to
 * standard zoom, while MoveWithReference takes the aim and does the follow step, only in Standard
 * mode. The follow position is the reference plus a sideways lead and a rise, minus
 * distanceToReference, pulled inside the learned borders, with extraShift added last. Border
 * limits start unlearned and are taken once a marker comes into view. Awake must set
 * initialReferenceZ first, since the zoom factor is measured against it.
 */
#include "presentation/camera/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "game/ball/Ball.h"
#include "game/course/ControlMethod.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/view/GameEngineCamera.h"

namespace kickabout {

using platform::Mathf;
using platform::Vector3;

namespace {

// Per-frame blends (the smoothing follows the frame rate on purpose: it is tuned per frame).
constexpr float kLeadBlend = 0.025f;
constexpr float kZoomBackBlend = 0.02f;
// Per frame: about 27 frames halve the shift, since 0.975^27 is close to 0.5.
constexpr float kExtraShiftDecay = 0.975f;
// Lead: the aim must be this strong and at least this far from straight up to change sides.
constexpr float kLeadMinStrength = 25.0f;
// Angles from 80 to 100 are a dead zone that keeps the lead on its present side.
constexpr float kLeadLeftAngle = 100.0f;
constexpr float kLeadRightAngle = 80.0f;
// Rise: strength threshold and angle band from straight up, before and after 0.5 s inside.
constexpr float kRiseInsideTime = 0.5f;
constexpr float kRiseStartTimeSimple = 0.4f;
constexpr float kRiseFallDelay = 0.35f;
constexpr float kRiseStrengthSimple = 5.0f;
constexpr float kRiseStrength = 50.0f;
constexpr float kRiseStrengthInside = 35.0f;
constexpr float kRiseBand = 35.0f;
constexpr float kRiseBandInside = 45.0f;
constexpr float kRiseNoneZoom = 0.6f;
// The border pull returns (100 % per second) only while the zoom is this close to standard.
constexpr float kPullBackZoomLow = 0.925f;
constexpr float kPullBackZoomHigh = 1.075f;
constexpr float kPullBackSpeed = 100.0f;
constexpr float kStandardZoomTolerance = 0.01f;
// The camera counts as "at the follow distance" (not in the overview) within this much of it.
constexpr float kFollowDepthTolerance = 1e-3f;

// kNonVisible stands for a limit not known yet, so limits are tested with this before they are
// used. The exact comparison works because the value is assigned, not computed.
bool Learned(float limit) { return limit != GameCamera::kNonVisible; }

ControlMethod CurrentControlMethod() {
  GameProfile* profile = GameProfile::Instance();
  return profile ? profile->controlMethod : ControlMethod::WYSIWYG;
}

}  // namespace

void GameCamera::Describe(platform::TypeBuilder<GameCamera>& t) {
  t.Field("mode", &GameCamera::mode)
      .Field("distanceToReference", &GameCamera::distanceToReference)
      .Field("extraShift", &GameCamera::extraShift)
      .Field("lerpSpeed", &GameCamera::lerpSpeed)
      .Field("cameraShiftX", &GameCamera::cameraShiftX)
      .Field("neutralizeZoomAndShift", &GameCamera::neutralizeZoomAndShift)
      .Field("borderWeightPercentage", &GameCamera::borderWeightPercentage)
      .Field("standardDistanceAt4By3", &GameCamera::standardDistanceAt4By3)
      .Field("standardDistanceAt16By9", &GameCamera::standardDistanceAt16By9)
      .Field("keepDesignHorizontalFieldOfView", &GameCamera::keepDesignHorizontalFieldOfView)
      .Field("maxShiftY", &GameCamera::maxShiftY)
      .Field("spriteBackground", &GameCamera::spriteBackground)
      .Method("Reset", &GameCamera::Reset)
      .Method("StartZoomOut", &GameCamera::StartZoomOut)
      .Method("ResetReferenceZ", &GameCamera::ResetReferenceZ)
      .Method("ResetExtraShift", &GameCamera::ResetExtraShift);
}

float GameCamera::StandardDistanceForAspect(float aspect, float at4By3, float at16By9) {
  // The negated comparison also catches NaN. A 16:10 screen gives t = (1.6 - 1.333) / 0.444 = 0.6,
  // so the distance lies 60 % of the way to the 16:9 one.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
    platform::Log::Warning("GameCamera: no usable screen aspect ratio; using the 16:9 distance");
    return at16By9;
  }
  constexpr float kLow = 4.0f / 3.0f;
  constexpr float kHigh = 16.0f / 9.0f;
  const float t = (Mathf::Clamp(aspect, kLow, kHigh) - kLow) / (kHigh - kLow);
  return Mathf::LerpUnclamped(at4By3, at16By9, t);
}

// ---------------------------------------------------------------- creation

void GameCamera::Awake() {
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  if (!(standardDistanceAt4By3 > 0.0f) || !(standardDistanceAt16By9 > 0.0f)) {
    platform::Log::Warning(
        "GameCamera: standard distances must be positive; using the shipped one");
    standardDistanceAt4By3 = standardDistanceAt16By9 = SHIPPED_DISTANCE;
  }
  // A screen without height passes 0, which takes the fallback to the 16:9 distance.
  initialReferenceZ =
      StandardDistanceForAspect(h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f,
                                standardDistanceAt4By3, standardDistanceAt16By9);
  // distanceToReference is subtracted from the reference, so a positive z puts the camera on the
  // negative z side.
  distanceToReference.z = initialReferenceZ;
  savedDistanceToReference = distanceToReference;
  // Looked up and reset at creation rather than at first activation: the controller sets the
  // camera up in its own first-activation hook, which may run before ours.
  FindCollaborators();
  ApplyFieldOfView();
  Reset();
}

void GameCamera::Start() {
  FindCollaborators();
  ApplyFieldOfView();
}

void GameCamera::ApplyFieldOfView() {
  // Only a level's camera: the menu frames its fixed presentation with its own field of view.
  if (!keepDesignHorizontalFieldOfView || !gameManagement) return;
  platform::Camera* view = GetComponent<platform::Camera>();
  if (!view) return;
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  // Nothing to do until the screen changes size. The size is stored only after the rule has run,
  // so a camera or rule that is not there yet is tried again on the next Update.
  if (w == fovScreenWidth_ && h == fovScreenHeight_) return;
  GameEngineCamera* rule = GameEngineCamera::Instance();
  if (!rule) return;
  rule->UpdateCameraFOV_VerticalMinus(view);
  fovScreenWidth_ = w;
  fovScreenHeight_ = h;
}

void GameCamera::FindCollaborators() {
  if (!gameManagement) gameManagement = GameManagement::FindInScene();
}

platform::Camera* GameCamera::ViewCamera() const {
  if (auto* own = const_cast<GameCamera*>(this)->GetComponent<platform::Camera>()) return own;
  return platform::Camera::main();
}

// ---------------------------------------------------------------- level flow

void GameCamera::UnlearnBorders() { borderBottomY = borderLeftX = borderRightX = kNonVisible; }

// Forgets the limits and the reference and returns to Standard; the zoom distance, the rise and
// the drag in extraShift are left as they are.
void GameCamera::Reset() {
  UnlearnBorders();
  referenceObject.Reset();
  isPositionFixed = false;
  mode = CameraMode::Standard;
  ResetShifts();
  shiftX = cameraShiftX;
}

void GameCamera::SetBorders(Level& level) {
  trBorderBottom = level.borderBottom;
  trBorderLeft = level.borderLeft;
  trBorderRight = level.borderRight;
  trBorderTop = level.borderTop;
  if (!level.HasBorders())
    platform::Log::Warning("GameCamera: level '" + level.name() +
                           "' lacks a border marker; the camera is not limited on that side");
  // Limits learned from the former markers would hold the view in the wrong place.
  UnlearnBorders();
}

void GameCamera::ForceSetPosition(Vector3 position, ShootDirection shootDirection,
                                  bool includeDistanceToReference) {
  // Takes the full lead at once, unlike the follow step, which blends towards it; borders are not
  // applied here.
  shiftX = shootDirection == ShootDirection::Right  ? cameraShiftX
           : shootDirection == ShootDirection::Left ? -cameraShiftX
                                                    : 0.0f;
  Vector3 p = position + Vector3{shiftX, 0, 0};
  if (includeDistanceToReference) p -= distanceToReference;
  transform().SetPosition(p + extraShift);
}

float GameCamera::BottomLimitForMarker() const {
  platform::Camera* camera = ViewCamera();
  if (!camera || !trBorderBottom) return kNonVisible;
  const Vector3 marker = trBorderBottom->position();
  const Vector3 v = camera->WorldToViewportPoint(marker);
  const Vector3 edge = camera->ViewportToWorldPoint({v.x, 0.0f, v.z});
  // Moving the camera up moves the edge up equally. Camera at 10, marker at 2 and edge at -1 give
  // 10 + 3 = 13, where the edge meets the marker.
  return transform().position().y + (marker.y - edge.y);
}

bool GameCamera::TryLearnBottom() {
  if (Learned(borderBottomY) || !trBorderBottom) return false;
  if (!IsPointVisible(trBorderBottom->position())) return false;
  // Not the camera height of this moment: the marker may already lie well inside the view (a
  // jump at level start, a sweep that starts close to the marker, a tall 4:3 view), and a limit
  // taken there would let the view show what lies below the level. The limit is the height at
  // which the view's bottom edge sits on the marker.
  borderBottomY = std::max(transform().position().y, BottomLimitForMarker());
  return true;
}

void GameCamera::SecureBorderBottom(Vector3 levelStartPosition,
                                    ShootDirection initialShootDirection) {
  if (!trBorderBottom) return;
  const float bottomY = trBorderBottom->position().y;
  // Sweeps only when the start lies within the range of the marker; farther away, the limit is
  // left to LearnBorders as the camera follows.
  if (std::fabs(levelStartPosition.y - bottomY) >= SECURE_BOTTOM_RANGE) return;

  const Vector3 camera = transform().position();
  Vector3 marker = trBorderBottom->position();
  // Under the camera's x, so that the visibility test depends on the height alone.
  trBorderBottom->SetPosition({camera.x, marker.y, marker.z});
  // Remember where the camera stands without its current lead and drag, so that restoring it
  // with the same direction puts it back exactly.
  const Vector3 remembered = camera - Vector3{shiftX, 0, 0} - extraShift;

  // Integer steps: a float accumulator would drift and could skip the last row.
  const int steps = static_cast<int>(std::floor(SECURE_BOTTOM_RANGE / SECURE_BOTTOM_STEP + 1e-3f));
  for (int i = 0; i <= steps; ++i) {
    const float y = bottomY + SECURE_BOTTOM_RANGE - static_cast<float>(i) * SECURE_BOTTOM_STEP;
    if (y < bottomY) break;
    // No direction means no lead, so the camera's x stays over the marker except for extraShift.
    // Stepping downward, the first height that shows the marker sets the limit.
    ForceSetPosition({camera.x, y, 0}, ShootDirection::None, true);
    if (TryLearnBottom()) break;
  }
  // Adds the lead and the drag again that were taken out of remembered.
  ForceSetPosition(remembered, initialShootDirection, false);
}

void GameCamera::SetBackgroundSprite(const CourseDefinition* courseDefinition) {
  if (!courseDefinition || !spriteBackground) return;
  spriteBackground->texture = courseDefinition->background;
}

void GameCamera::SetReferenceObject(platform::Transform* reference, Level* /*level*/) {
  if (!reference) {
    referenceObject.Reset();
    return;
  }
  // The first reference wins: another one is ignored until Reset or a null call clears it.
  if (referenceObject) return;
  referenceObject = reference;
  transform().SetPosition(reference->position() - distanceToReference + extraShift);
}

void GameCamera::ResetShifts() {
  minShiftXForThisShot = -std::numeric_limits<float>::max();
  maxShiftXForThisShot = std::numeric_limits<float>::max();
}

Vector3 GameCamera::GetShiftYNormalizedPosition() const {
  Vector3 p = transform().position();
  p.y -= shiftY;
  // Taking the rise away may put the height below the bottom limit. With a limit of 5, a camera at
  // 6 and a rise of 3, the result is 5 rather than 3.
  if (Learned(borderBottomY) && borderBottomY > p.y && HasStandardZoom()) p.y = borderBottomY;
  return p;
}

void GameCamera::SaveSettings() {
  savedBorderWeightPercentage = borderWeightPercentage;
  savedDistanceToReference = distanceToReference;
  savedExtraShift = extraShift;
  savedShiftX = shiftX;
}

bool GameCamera::IsReferenceObjectOutOfBorders() const {
  if (!referenceObject) return false;
  const Vector3 p = referenceObject->position();
  // Compares the object with the marker, not with the camera's limit; the learned limit only tells
  // that this side has been seen.
  if (Learned(borderLeftX) && trBorderLeft && p.x < trBorderLeft->position().x) return true;
  if (Learned(borderRightX) && trBorderRight && p.x > trBorderRight->position().x) return true;
  if (Learned(borderBottomY) && trBorderBottom && p.y < trBorderBottom->position().y) return true;
  return p.y < OUT_OF_WORLD_Y;
}

void GameCamera::LerpTo(Vector3 position, bool resetShiftY, bool applySavedSettings) {
  // Otherwise StepNeutralize would go on changing the distance and shift during the glide.
  neutralizeZoomAndShift = false;
  lerpPositionFrom = transform().position();
  lerpPositionTo = position;
  lerpFactor = 0.0f;
  if (resetShiftY) shiftY = 0.0f;
  isPositionFixed = false;
  // When true, the values last stored by SaveSettings return at the end of the glide.
  applySavedSettingsAfterLerp = applySavedSettings;
  mode = CameraMode::Lerp;
}

// ---------------------------------------------------------------- every frame

void GameCamera::Update() {
  ApplyFieldOfView();
  const float dt = platform::Time::deltaTime();
  StepZoom(dt);
  StepLerp(dt);
  StepNeutralize(dt);
}

void GameCamera::StepZoom(float dt) {
  if (mode == CameraMode::ZoomOut) {
    if (zoomLerpFactor > 0.0f) {
      zoomLerpFactor = std::max(0.0f, zoomLerpFactor - ZOOM_SPEED * dt);
      ApplyZoomPose();
    }
    // At 0 the camera is back at its start pose, and MoveWithReference may move it again.
    if (zoomLerpFactor <= 0.0f) mode = CameraMode::Standard;
  }
  if (mode == CameraMode::ZoomIn) {
    if (zoomLerpFactor < 1.0f) {
      zoomLerpFactor = std::min(1.0f, zoomLerpFactor + ZOOM_SPEED * dt);
      ApplyZoomPose();
    }
    if (zoomLerpFactor >= 1.0f) mode = CameraMode::ZoomIdle;
  }
}

void GameCamera::ApplyZoomPose() {
  // Factor 0 is the start pose and 1 the overview. The angles are blended number by number, so 350
  // to 10 turns back through 180 rather than over 360.
  const Vector3 rotation =
      Vector3::LerpUnclamped(zoomStartRotation, zoomDestinationRotation, zoomLerpFactor);
  transform().SetEulerAngles(rotation);
  transform().SetPosition(
      Vector3::LerpUnclamped(zoomStartPosition, zoomDestinationPosition, zoomLerpFactor) +
      extraShift);
}

void GameCamera::StepLerp(float dt) {
  if (mode != CameraMode::Lerp) return;
  lerpFactor += dt * lerpSpeed;
  const bool done = lerpFactor > 1.0f;
  if (done) lerpFactor = 1.0f;
  // The factor is cut to 1 first, so a long frame cannot carry the camera past its target.
  transform().SetPosition(Vector3::LerpUnclamped(lerpPositionFrom, lerpPositionTo, lerpFactor));
  if (!done) return;
  // Mode and settings are final before the two notifications, so a listener may start another
  // glide without this step overwriting it.
  mode = CameraMode::Standard;
  if (applySavedSettingsAfterLerp) {
    borderWeightPercentage = savedBorderWeightPercentage;
    distanceToReference = savedDistanceToReference;
    extraShift = savedExtraShift;
    shiftX = savedShiftX;
    applySavedSettingsAfterLerp = false;
  }
  if (gameManagement) gameManagement->FinishedLerping();
  onFinishedLerping.Invoke();
}

void GameCamera::StepNeutralize(float dt) {
  if (!neutralizeZoomAndShift) return;
  // Closes 2 % of the gap per frame: with a standard of 10 and a distance of 20, the next is 0.2 +
  // 19.6 = 19.8.
  distanceToReference.z =
      kZoomBackBlend * initialReferenceZ + (1.0f - kZoomBackBlend) * distanceToReference.z;
  extraShift *= kExtraShiftDecay;
  // Back at standard zoom, the next ZoomStarted may release the border pull anew.
  if (HasStandardZoom()) hasOnceZoomed = false;
  const float zoom = GetZoomFactor();
  if (zoom > kPullBackZoomLow && zoom < kPullBackZoomHigh)
    borderWeightPercentage = std::min(100.0f, borderWeightPercentage + kPullBackSpeed * dt);
}

// ---------------------------------------------------------------- follow step

void GameCamera::MoveWithReference(float shootAngle, float shootStrength, int ballState) {
  if (isPositionFixed) return;
  // Runs before the mode test, so a side can be learned in other modes when the camera stands at
  // the follow distance.
  LearnBorders();
  if (mode != CameraMode::Standard || !referenceObject) return;

  // Without a clear aim the target is the present lead, so nothing moves. Otherwise a lead of 0
  // aiming at 4 becomes 0.025 * 4 = 0.1 after one frame.
  float target = shiftX;
  if (shootStrength > kLeadMinStrength && shootAngle > kLeadLeftAngle) target = -cameraShiftX;
  if (shootStrength > kLeadMinStrength && shootAngle < kLeadRightAngle) target = cameraShiftX;
  target = Mathf::Clamp(target, minShiftXForThisShot, maxShiftXForThisShot);
  shiftX = (1.0f - kLeadBlend) * shiftX + kLeadBlend * target;

  UpdateShiftY(shootAngle, shootStrength, ballState, platform::Time::deltaTime());

  distanceToReference.x = 0.0f;
  const Vector3 ref = referenceObject->position();
  const Vector3 point = Vector3{ref.x + shiftX, ref.y + shiftY, ref.z} - distanceToReference;
  transform().SetPosition(ApplyBordersToPosition(point) + extraShift);
}

void GameCamera::UpdateShiftY(float shootAngle, float shootStrength, int ballState, float dt) {
  const bool simple = CurrentControlMethod() == ControlMethod::Simple;
  // Once the aim has held for 0.5 s the limits loosen, outside the Simple scheme from strength 50
  // to 35 and in each scheme from 35 to 45 degrees, so small wobbles do not end the rise.
  const bool inside = timeInShiftYArea > kRiseInsideTime;
  const float strengthThreshold =
      simple ? kRiseStrengthSimple : (inside ? kRiseStrengthInside : kRiseStrength);
  const float band = inside ? kRiseBandInside : kRiseBand;
  const bool flying = ballState == static_cast<int>(Ball::BallState::Flying);
  const bool holds =
      shootStrength >= strengthThreshold && !flying && std::fabs(90.0f - shootAngle) < band;
  if (holds) {
    timeInShiftYArea += dt;
    timeOutShiftYArea = 0.0f;
  } else {
    timeInShiftYArea = 0.0f;
    timeOutShiftYArea += dt;
  }
  const float startTime = simple ? kRiseStartTimeSimple : kRiseInsideTime;
  if (timeInShiftYArea > startTime) {
    // The cap shrinks with the zoom: at 0.8 it is (0.8 - 0.6) / 0.4 = half of maxShiftY. While the
    // aim holds, a rise above a shrunken cap drops to it at once.
    const float cap =
        Mathf::Clamp01((GetZoomFactor() - kRiseNoneZoom) / (1.0f - kRiseNoneZoom)) * maxShiftY;
    shiftY = std::min(shiftY + kShiftYSpeed * dt, cap);
  } else if (timeOutShiftYArea > kRiseFallDelay) {
    shiftY = std::max(0.0f, shiftY - kShiftYSpeed * dt);
  }
}

void GameCamera::LearnBorders() {
  if (!referenceObject) return;
  const Vector3 camera = transform().position();
  // A limit is a camera position, valid only at the distance it was learned at, so zoomed or
  // overview views teach nothing. The sum is 0 when the camera stands at z =
  // -distanceToReference.z.
  if (std::fabs(camera.z + distanceToReference.z) > kFollowDepthTolerance || !HasStandardZoom())
    return;
  const Vector3 ref = referenceObject->position();

  // Keep each marker level with the ball, so "visible" asks whether the view reaches that side
  // at the ball's height (bottom: at the ball's x, inside the field).
  if (trBorderBottom) {
    Vector3 b = trBorderBottom->position();
    float x = ref.x;
    if (trBorderLeft && trBorderRight)
      x = Mathf::Clamp(x, trBorderLeft->position().x, trBorderRight->position().x);
    trBorderBottom->SetPosition({x, b.y, b.z});
  }
  // A ball below the bottom marker leaves the side markers at that marker's height.
  const float sideY = trBorderBottom ? std::max(ref.y, trBorderBottom->position().y) : ref.y;
  for (platform::Transform* side : {trBorderLeft.get(), trBorderRight.get()}) {
    if (!side) continue;
    const Vector3 s = side->position();
    side->SetPosition({s.x, sideY, s.z});
  }

  (void)TryLearnBottom();
  if (!Learned(borderLeftX) && trBorderLeft && IsPointVisible(trBorderLeft->position())) {
    borderLeftX = camera.x;
    // Fixes the lead at its present size: a camera at 5 with the ball at 8 allows no lead below
    // -3.
    minShiftXForThisShot = camera.x - ref.x;
  }
  if (!Learned(borderRightX) && trBorderRight && IsPointVisible(trBorderRight->position())) {
    borderRightX = camera.x;
    maxShiftXForThisShot = camera.x - ref.x;
  }
}

Vector3 GameCamera::ApplyBordersToPosition(Vector3 point) {
  const float w = Mathf::Clamp01(borderWeightPercentage / 100.0f);
  // The compensation kept is the correction actually applied this step (none when the point is
  // inside the limits), so a pinch that releases the pull keeps the view exactly where it is.
  lastBorderCompensationY = 0.0f;
  lastBorderCompensationX = 0.0f;
  if (Learned(borderBottomY) && point.y < borderBottomY) {
    // A limit of 4, a point at 3 and a weight of 50 % give 0.5, so y becomes 3.5.
    lastBorderCompensationY = w * (borderBottomY - point.y);
    point.y += lastBorderCompensationY;
  }
  float limitX = kNonVisible;
  if (Learned(borderLeftX) && point.x < borderLeftX)
    limitX = borderLeftX;
  else if (Learned(borderRightX) && point.x > borderRightX)
    limitX = borderRightX;
  // limitX is still kNonVisible when neither side is passed; if both were, the left one would win.
  if (Learned(limitX)) {
    lastBorderCompensationX = w * (limitX - point.x);
    point.x += lastBorderCompensationX;
  }
  return point;
}

// ---------------------------------------------------------------- overview

void GameCamera::StartZoomIn(Vector3 zoomEndPosition, Vector3 zoomEndRotation) {
  // A running glide is not interrupted, and an overview already opening or open is not restarted.
  if (mode != CameraMode::Standard && mode != CameraMode::ZoomOut) return;
  AudioBox::Play(Sounds::Zoom, 1.0f, 1.0f);
  zoomDestinationPosition = zoomEndPosition;
  zoomDestinationRotation = zoomEndRotation;
  if (mode == CameraMode::Standard) {
    // The pose adds extraShift on top, so the start is kept without it: the first overview
    // frame then starts exactly where the camera stands.
    zoomStartPosition = transform().position() - extraShift;
    zoomStartRotation = transform().eulerAngles();
    zoomLerpFactor = 0.0f;
  }
  // From ZoomOut the overview turns round from where it is, towards the same start.
  mode = CameraMode::ZoomIn;

  float f = 1.0f;
  float visibleHeight = 0.0f;
  platform::Camera* camera = ViewCamera();
  const bool haveMarkers = trBorderLeft && trBorderRight && trBorderTop && trBorderBottom;
  if (camera && haveMarkers) {
    const platform::Quaternion rotation = transform().rotation();
    // The visible size is measured looking straight ahead, since a tilt would distort it; the old
    // rotation returns as soon as both corners are read.
    transform().SetRotation(platform::Quaternion::identity());
    const float depth = distanceToReference.z;
    const Vector3 topLeft =
        camera->ScreenToWorldPoint({0.0f, static_cast<float>(platform::Screen::height()), depth});
    const Vector3 bottomRight =
        camera->ScreenToWorldPoint({static_cast<float>(platform::Screen::width()), 0.0f, depth});
    transform().SetRotation(rotation);
    const float w = std::fabs(bottomRight.x - topLeft.x);
    const float h = std::fabs(topLeft.y - bottomRight.y);
    visibleHeight = h;
    const float levelW = trBorderRight->position().x - trBorderLeft->position().x;
    const float levelH = trBorderTop->position().y - trBorderBottom->position().y;
    // The larger ratio fits the whole level: 60 by 20 units in a view of 20 by 15 gives max(3,
    // 1.33) = 3, and a distance of 10 becomes z = -30.
    if (w > 0.0f && h > 0.0f)
      f = std::max(levelW / w, levelH / h);
    else
      platform::Log::Warning("GameCamera: the screen has no size; the overview keeps the distance");
  } else {
    platform::Log::Warning(
        "GameCamera: overview without a camera or border markers; it keeps the distance");
  }
  zoomDestinationZ = -f * distanceToReference.z;
  zoomDestinationPosition.z = zoomDestinationZ;
  // When the width decides, the overview is taller than the level: the spare height goes above
  // it, never below the bottom marker (nothing is drawn under the level's ground).
  if (camera && haveMarkers && visibleHeight > 0.0f) {
    const float bottomEdge = zoomDestinationPosition.y - 0.5f * f * visibleHeight;
    const float bottomY = trBorderBottom->position().y;
    // With f = 3, a height of 15 and y = 10, the edge is at 10 - 22.5 = -12.5; a marker at 0
    // raises y to 22.5.
    if (bottomEdge < bottomY) zoomDestinationPosition.y += bottomY - bottomEdge;
  }
}

void GameCamera::StartZoomOut() {
  // zoomLerpFactor is kept, so a half-open overview closes from where it is.
  if (mode == CameraMode::ZoomIn || mode == CameraMode::ZoomIdle) mode = CameraMode::ZoomOut;
}

// ---------------------------------------------------------------- gestures

void GameCamera::ZoomStarted() {
  neutralizeZoomAndShift = false;
  if (hasOnceZoomed) return;
  hasOnceZoomed = true;
  // Dropping the pull would make the view jump by the last correction, so that correction moves
  // into extraShift; hasOnceZoomed keeps it from being added twice.
  borderWeightPercentage = 0.0f;
  extraShift += Vector3{lastBorderCompensationX, lastBorderCompensationY, 0.0f};
}

void GameCamera::MultiplyReferenceZ(float multiplier) {
  if (!std::isfinite(multiplier)) {
    platform::Log::Warning("GameCamera: MultiplyReferenceZ ignores a non-finite multiplier");
    return;
  }
  // Clamped against the standard distance, not the current one, so repeated pinches cannot add up
  // past the limits.
  distanceToReference.z =
      Mathf::Clamp(distanceToReference.z * multiplier, MIN_ZOOM_DISTANCE * initialReferenceZ,
                   MAX_ZOOM_DISTANCE * initialReferenceZ);
}

void GameCamera::AddExtraShift(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    platform::Log::Warning("GameCamera: AddExtraShift ignores a non-finite shift");
    return;
  }
  extraShift += Vector3{x, y, 0.0f};
}

// Restores the full border pull along with the shift, but leaves the zoom distance alone.
void GameCamera::ResetExtraShift() {
  extraShift = Vector3::zero();
  hasOnceZoomed = false;
  borderWeightPercentage = 100.0f;
}

float GameCamera::GetZoomFactor() const {
  // Above 1 is closer than standard: 10 / 20 = 0.5 means twice as far away.
  return distanceToReference.z != 0.0f ? initialReferenceZ / distanceToReference.z : 1.0f;
}

bool GameCamera::HasStandardZoom() const {
  return std::fabs(1.0f - GetZoomFactor()) < kStandardZoomTolerance;
}

bool GameCamera::IsPointVisible(Vector3 point) const {
  platform::Camera* camera = ViewCamera();
  if (!camera) return false;
  const Vector3 v = camera->WorldToViewportPoint(point);
  // z must be checked too, since a point behind the camera can still project into the 0 to 1
  // square.
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z >= 0.0f;
}

}  // namespace kickabout
