#pragma once
// One ball type: a child of the Ball that carries the type's looks (mesh, trail) and the values
// that shape its flight (bounce factors, roll-out, wind resilience), plus how it is counted in
// the progress store. Only the active skin is shown (Ball::ActivateSkin).
#include <string>

#include "game/ball/BallSkinType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class MeshRenderer;
class TrailRenderer;
}  // namespace platform

namespace kickabout {

class BallSkin : public platform::Component {
  KB_COMPONENT(BallSkin, platform::Component)

 public:
  /// Progress-store key of this type's ball count.
  std::string key;
  /// Count before anything is stored.
  int initialCount = 0;
  BallSkinType ballSkinType = BallSkinType::Standard;
  /// Content flag, not read by the game.
  bool redeemOnActivate = false;
  /// Never counted or consumed.
  bool unlimited = false;
  /// Consumed when chosen rather than when kicked.
  bool immediateRedeem = false;
  /// Balls credited for a watched video.
  int amountForVideo = 0;
  /// Explodes on the first solid contact after take-off.
  bool explodable = false;
  /// The ball's rotation goes back to identity before each shot.
  bool needsZeroRotationForShot = false;
  platform::AudioClipPtr clipFirstBounce;
  std::string displayName;
  platform::Color particleColorMin = platform::Color::white();
  platform::Color particleColorMax = platform::Color::white();
  platform::Ref<platform::MeshRenderer> meshRenderer;
  /// Found among the children when the skin first becomes active, unless set.
  platform::Ref<platform::TrailRenderer> trailRenderer;

  float velocityFactorXOnFirstBounce = 0.4f;
  float velocityFactorYOnFirstBounce = 1.0f;
  float velocityFactorYOnFurtherBounces = 1.0f;
  /// Drag growth per second while rolling out.
  float rollOutFactor = 1.5f;
  /// Multiplier of the wind force.
  float windResilenceFactor = 1.0f;
  /// Lifts the first bounce: up to 4x when landing while still rising (see Ball).
  bool boostJumpY = false;
  /// Time step of the trajectory preview, seconds.
  float predictionTimeStep = 0.025f;

  void Awake() override;

  /// The skin object on or off.
  void Show(bool show);
  /// Only the mesh.
  void SetVisible(bool visible);
  void EnableTrail(bool enable);
  void EnableTrail(bool enable, bool emit);
  void EmitTrail(bool emit);

  static void Describe(platform::TypeBuilder<BallSkin>& t);

 private:
  /// The trail, or nullptr after logging that this skin has none.
  platform::TrailRenderer* Trail();
};

}  // namespace kickabout
