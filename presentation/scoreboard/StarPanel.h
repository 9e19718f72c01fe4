#pragma once
// The stars of one scoreboard row: up to five gold stars for the result of the current run and
// grey ones behind them for the best finished run. The reveal after a goal shows the gold stars
// one by one (after 0.2 s, then every 0.5 s), each with a chime a tenth higher than the one
// before, a spray of three small stars and a burst of sparks that fly up, fall and fade below
// the row (a UI particle effect; scene data may wire its own, else the panel makes one whose
// spark looks like the thrower's small star).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineUIParticleEffect;
class Star;
class StarThrower;

class StarPanel : public platform::Component {
  KB_COMPONENT(StarPanel, platform::Component)

 public:
  static constexpr float FIRST_STAR_DELAY = 0.2f;  // seconds
  static constexpr float STAR_INTERVAL = 0.5f;     // seconds
  static constexpr float PITCH_STEP = 0.1f;
  static constexpr int STARS_PER_THROW = 3;
  static constexpr int SPARKS_PER_STAR = 10;
  /// Sparks leave when they fall this far (pixels) below the star they came from.
  static constexpr float SPARK_FALL = 90.0f;

  /// Gold stars in order, one per star a result can earn.
  std::vector<platform::Ref<platform::GameObject>> stars;
  /// Grey stars of the best finished run, in order.
  std::vector<platform::Ref<platform::GameObject>> starsGrey;
  platform::Ref<StarThrower> starThrower;
  /// The sparks of each revealed star (made when created if the scene has none).
  platform::Ref<GameEngineUIParticleEffect> sparkle;
  /// Pitch of the next chime.
  float starsPitch = 1.0f;
  int invokeStarIndex = 0;
  int invokeMaxStarIndex = 0;
  bool isEffectActive = false;

  void SetStars(int par, int shots);
  void SetStarsWithEffect(int par, int shots);
  void ClearStars();
  void SetStarsGrey(int par, int shots);
  void ClearStarsGrey();
  /// One step of the reveal (called by the repeating timer).
  void StarEffect();

  /// Gold (or grey) stars shown now; for tools and tests.
  int ShownStars() const;
  int ShownGreyStars() const;

  void Awake() override;
  static void Describe(platform::TypeBuilder<StarPanel>& t);

 private:
  void Sparkle(platform::GameObject& star);
  void StopEffect();
};

}  // namespace kickabout
