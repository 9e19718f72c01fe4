#pragma once
// The one camera of a level scene (and, placed at fixed positions only, of the menu scene).
//
// It sits on the object that carries the scene's platform::Camera (tag "MainCamera"), stands at
// negative z and looks along +z at the level, which lies in the plane z = 0 with y up. In a level
// it follows the ball side-on:
//   - it leads horizontally towards the side the player aims at (cameraShiftX, blended 2.5 % a
//     frame) and rises when the player aims steeply and strongly (up to 12.5 units);
//   - it learns the level's borders once it has seen their markers and from then on does not
//     move past them (the learned limits pull it back with borderWeightPercentage);
//   - while the overview button is held it zooms out so the whole level fits the screen;
//   - the player can pinch and drag the view; from the kick on (neutralizeZoomAndShift) zoom and
//     drag ease back to normal;
//   - it glides back to the kick position when a failed shot is repeated and then tells the game
//     controller (GameManagement::FinishedLerping) and onFinishedLerping, exactly once per glide.
//
// Who calls what (all on the main thread, once per frame at most):
//   GameManagement, level (re)start: Reset, SetBorders, ForceSetPosition; once at scene start:
//     SecureBorderBottom, SetBackgroundSprite; each shot set-up: SetReferenceObject, ResetShifts;
//     at the kick: GetShiftYNormalizedPosition, SaveSettings, then sets neutralizeZoomAndShift
//     when the kicker hits the ball; every frame after all updates (LateUpdate):
//     MoveWithReference; during flight: IsReferenceObjectOutOfBorders, IsFinished, IsLerping;
//     repeat: LerpTo; goal and burst: FixPosition / SetReferenceObject(nullptr); overview button:
//     StartZoomIn (held) and StartZoomOut (released).
//   The HUD's camera gestures (see "Gestures" below).
// The camera advances its own transitions (overview, glide, easing back) in Update.
//
// Distances are world units, times seconds, angles degrees (90 = straight up, below 90 aims
// right towards +x, above 90 aims left), shot strengths the controller's launch strengths.
#include <limits>

#include "game/course/ShootDirection.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"
#include "presentation/camera/CameraMode.h"

namespace platform {
class Camera;
class SpriteRenderer;
}  // namespace platform

namespace kickabout {

class CourseDefinition;
class GameManagement;
class Level;

class GameCamera : public platform::Component {
  KB_COMPONENT(GameCamera, platform::Component)

 public:
  /// Value of a border limit that has not been learned yet.
  static constexpr float kNonVisible = -66666664.0f;
  /// Vertical rise speed (units per second) and its largest value at standard zoom.
  static constexpr float kShiftYSpeed = 30.0f;
  static constexpr float kMaxShiftY = 12.5f;
  /// Standard distance at a 4:3 screen and at a 16:9 (or wider) screen; linear in between, for
  /// a camera whose field of view does not follow the screen shape (a fixed 60 degrees high).
  static constexpr float DISTANCE_AT_4_3 = 80.0f;
  static constexpr float DISTANCE_AT_16_9 = 59.0f;
  /// The shipped framing: with the design's horizontal field of view kept on every screen
  /// (GameEngineCamera) the level is framed by one distance on every screen shape. 33 units show
  /// about 38 units of height at 16:9, so the ball (1 unit across) is about 19 pixels wide at
  /// 1280x720 and the kicker (3 units) at least 45 pixels tall at 4:3.
  static constexpr float SHIPPED_DISTANCE = 33.0f;
  /// The shipped camera height above the ball and largest rise, for that distance (the rise of
  /// kMaxShiftY and the 10 units above the ball suit the 59-unit distance).
  static constexpr float SHIPPED_HEIGHT_ABOVE_BALL = 5.0f;
  static constexpr float SHIPPED_MAX_SHIFT_Y = 7.0f;
  /// Pinch limits, as multiples of the standard distance.
  static constexpr float MIN_ZOOM_DISTANCE = 0.5f;
  static constexpr float MAX_ZOOM_DISTANCE = 2.0f;
  /// Overview progress per second (ZoomIn and ZoomOut take 0.2 s).
  static constexpr float ZOOM_SPEED = 5.0f;
  /// SecureBorderBottom works only for a level start this close to the bottom marker, and
  /// sweeps the camera down in steps of SECURE_BOTTOM_STEP.
  static constexpr float SECURE_BOTTOM_RANGE = 30.0f;
  static constexpr float SECURE_BOTTOM_STEP = 0.2f;
  /// A reference below this y is always out of borders.
  static constexpr float OUT_OF_WORLD_Y = -40.0f;

  // ---- collaborators
  /// Game controller, found by the scene tag "GameManagement"; empty in the menu.
  platform::Ref<GameManagement> gameManagement;
  /// The course background behind the level (content reference, optional).
  platform::Ref<platform::SpriteRenderer> spriteBackground;
  /// The followed object (the ball); empty until the first shot set-up.
  platform::Ref<platform::Transform> referenceObject;
  /// The level's border markers (SetBorders). The camera moves the bottom marker along x and the
  /// side markers along y so that each stays level with the ball; top is read only.
  platform::Ref<platform::Transform> trBorderBottom;
  platform::Ref<platform::Transform> trBorderLeft;
  platform::Ref<platform::Transform> trBorderRight;
  platform::Ref<platform::Transform> trBorderTop;

  // ---- state (content may set mode, distanceToReference, extraShift, lerpSpeed, cameraShiftX,
  //      neutralizeZoomAndShift and borderWeightPercentage)
  CameraMode mode = CameraMode::Standard;
  /// Content: the standard distance at a 4:3 and at a 16:9 (or wider) screen, linear in
  /// between (read when the camera is created).
  float standardDistanceAt4By3 = SHIPPED_DISTANCE;
  float standardDistanceAt16By9 = SHIPPED_DISTANCE;
  /// Content: in a level, the view camera's vertical field of view comes from GameEngineCamera
  /// (the design's horizontal field of view on every screen shape), set when the camera is
  /// created and again whenever the screen's size changes. The menu keeps its own.
  bool keepDesignHorizontalFieldOfView = true;
  /// Content: the largest vertical rise at standard zoom (units).
  float maxShiftY = SHIPPED_MAX_SHIFT_Y;
  /// Standard camera distance, from the screen's aspect ratio when the camera is created.
  float initialReferenceZ = SHIPPED_DISTANCE;
  /// Offset subtracted from the followed point: z is the current camera distance (the zoom),
  /// y = -5 puts the camera 5 units above the ball.
  platform::Vector3 distanceToReference{0, -SHIPPED_HEIGHT_ABOVE_BALL, SHIPPED_DISTANCE};
  /// Offset added by the player's two-finger drag.
  platform::Vector3 extraShift{};
  /// Learned camera limits (camera positions), kNonVisible until learned.
  float borderBottomY = kNonVisible;
  float borderLeftX = kNonVisible;
  float borderRightX = kNonVisible;
  /// How strongly the learned limits pull the camera back, 0..100 (0 after the first pinch).
  float borderWeightPercentage = 100.0f;
  /// The correction the limits applied in the last follow step (what a pinch keeps).
  float lastBorderCompensationY = 0.0f;
  float lastBorderCompensationX = 0.0f;
  // Saved at the kick, restored at the end of a glide that asks for it. The lead comes back too:
  // with the ball put back at the kick position, following then resumes exactly where the glide
  // ended instead of jumping by however much the lead drifted during the flight.
  float savedBorderWeightPercentage = 100.0f;
  platform::Vector3 savedDistanceToReference{0, -SHIPPED_HEIGHT_ABOVE_BALL, SHIPPED_DISTANCE};
  platform::Vector3 savedExtraShift{};
  float savedShiftX = 0.0f;

  bool isPositionFixed = false;
  float lerpFactor = 0.0f;
  platform::Vector3 lerpPositionFrom{};
  platform::Vector3 lerpPositionTo{};
  bool applySavedSettingsAfterLerp = false;
  /// Glide progress per second (2.5: a glide takes 0.4 s).
  float lerpSpeed = 2.5f;
  /// Horizontal lead towards the aimed side.
  float cameraShiftX = 17.5f;
  /// While set, zoom and drag ease back to standard (set by the controller when the kicker hits
  /// the ball; cleared by the HUD when a two-finger drag begins, by ZoomStarted and by LerpTo).
  bool neutralizeZoomAndShift = false;
  /// Limits of the horizontal lead for this shot (learned with the side borders).
  float minShiftXForThisShot = -std::numeric_limits<float>::max();
  float maxShiftXForThisShot = std::numeric_limits<float>::max();
  // Overview end points (rotations as Euler angles in degrees) and progress 0..1.
  platform::Vector3 zoomStartPosition{};
  platform::Vector3 zoomStartRotation{};
  platform::Vector3 zoomDestinationPosition{};
  platform::Vector3 zoomDestinationRotation{};
  float zoomLerpFactor = 0.0f;
  float zoomDestinationZ = 0.0f;
  /// Current horizontal lead and vertical rise.
  float shiftX = 0.0f;
  float shiftY = 0.0f;
  /// Seconds the aim has been inside / outside the rise condition.
  float timeInShiftYArea = 0.0f;
  float timeOutShiftYArea = 0.0f;
  /// The player has pinched since the extra shift was last reset.
  bool hasOnceZoomed = false;

  /// Raised at the end of every glide (after the controller's FinishedLerping).
  platform::Event<> onFinishedLerping;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- level flow (GameManagement)
  /// Level (re)start: unlearns the limits, drops the reference, follows again, mode Standard,
  /// opens the lead limits, full lead to the right.
  void Reset();
  /// Takes the level's four border markers and unlearns the limits.
  void SetBorders(Level& level);
  /// Jumps to `position` + the lead of `shootDirection` (-distanceToReference if asked)
  /// + extraShift.
  void ForceSetPosition(platform::Vector3 position, ShootDirection shootDirection,
                        bool includeDistanceToReference);
  /// Once at scene start: learns the bottom limit before play by sweeping the camera down to
  /// the bottom marker, when the level start lies within 30 units of it. The camera ends where
  /// it was, with the lead of `initialShootDirection`.
  void SecureBorderBottom(platform::Vector3 levelStartPosition,
                          ShootDirection initialShootDirection);
  /// Shows the course's background image on spriteBackground (nothing without either).
  void SetBackgroundSprite(const CourseDefinition* courseDefinition);
  /// A new reference is taken only when none is set, and the camera jumps to it; nullptr drops
  /// the reference (the camera then stays where it is until the next one is set).
  void SetReferenceObject(platform::Transform* reference, Level* level = nullptr);
  /// Opens the lead limits for a new shot.
  void ResetShifts();
  /// The camera position without the vertical rise (held at the bottom limit): where a repeated
  /// shot glides back to.
  platform::Vector3 GetShiftYNormalizedPosition() const;
  /// Saves border weight, distanceToReference, extraShift and the lead (restored after a glide).
  void SaveSettings();
  /// The follow step; call once per frame after all frame updates. `ballState` is the ball's
  /// Ball::BallState as int.
  void MoveWithReference(float shootAngle, float shootStrength, int ballState);
  /// Stops following (goal, burst) until the next LerpTo or Reset.
  void FixPosition() { isPositionFixed = true; }
  /// Starts a glide from the current position to `position`; at its end the mode is Standard,
  /// the saved settings return if asked, and FinishedLerping is reported once.
  void LerpTo(platform::Vector3 position, bool resetShiftY, bool applySavedSettingsAfterLerp);
  bool IsLerping() const { return mode == CameraMode::Lerp; }
  /// True when the zoom is standard or the camera is not easing back.
  bool IsFinished() const { return HasStandardZoom() || !neutralizeZoomAndShift; }
  /// Reference past a learned limit's marker, or below y = -40. False without a reference.
  bool IsReferenceObjectOutOfBorders() const;

  // ---- overview (GameManagement, overview button)
  /// Zooms out to `zoomEndPosition` (x, y; z is chosen so the border markers fit the screen)
  /// with `zoomEndRotation` (Euler degrees). From Standard; from ZoomOut it turns round.
  void StartZoomIn(platform::Vector3 zoomEndPosition, platform::Vector3 zoomEndRotation = {});
  /// Back from the overview (from ZoomIn or ZoomIdle; ignored otherwise, so a release of the
  /// button never interrupts a glide).
  void StartZoomOut();

  // ---- Gestures (the HUD), with k = GetZoomFactor() * 25 and (dx, dy) the drag's pixel delta:
  //   two-finger drag begins: neutralizeZoomAndShift = false
  //   two-finger drag moves:  AddExtraShift(-dx / k, -dy / k)
  //   pinch begins:           GameManagement::ZoomStarted() (ends aiming, calls ZoomStarted)
  //   pinch moves:            MultiplyReferenceZ(2 - scale multiplier) (spreading: closer)
  //   double tap:             ResetReferenceZ(); ResetExtraShift();
  /// Pinch begins: stops easing back; the first pinch since ResetExtraShift releases the border
  /// pull and keeps its current correction in extraShift so the view does not jump.
  void ZoomStarted();
  /// Camera distance × multiplier, kept within 0.5..2 × the standard distance.
  void MultiplyReferenceZ(float multiplier);
  void ResetReferenceZ() { distanceToReference.z = initialReferenceZ; }
  void AddExtraShift(float x, float y);
  /// Drag offset to zero, border pull to full strength.
  void ResetExtraShift();

  /// initialReferenceZ / current distance: above 1 is closer than standard.
  float GetZoomFactor() const;
  bool HasStandardZoom() const;
  /// True when `point` projects into this camera's viewport (x, y in 0..1) in front of it.
  bool IsPointVisible(platform::Vector3 point) const;

  /// Standard distance for a screen of this aspect ratio (width / height): `at4By3` at 4:3,
  /// `at16By9` at 16:9 and wider, linear in between.
  static float StandardDistanceForAspect(float aspect, float at4By3 = DISTANCE_AT_4_3,
                                         float at16By9 = DISTANCE_AT_16_9);
  /// The camera height at which the bottom edge of the view lies on the bottom marker: the
  /// lowest the bottom limit lets the camera go (kNonVisible without a camera or marker).
  float BottomLimitForMarker() const;

  static void Describe(platform::TypeBuilder<GameCamera>& t);

 private:
  platform::Camera* ViewCamera() const;
  void ApplyFieldOfView();
  int fovScreenWidth_ = 0;
  int fovScreenHeight_ = 0;
  void FindCollaborators();
  void StepZoom(float dt);
  void StepLerp(float dt);
  void StepNeutralize(float dt);
  void ApplyZoomPose();
  void LearnBorders();
  [[nodiscard]] bool TryLearnBottom();
  void UpdateShiftY(float shootAngle, float shootStrength, int ballState, float dt);
  platform::Vector3 ApplyBordersToPosition(platform::Vector3 point);
  void UnlearnBorders();
};

}  // namespace kickabout
