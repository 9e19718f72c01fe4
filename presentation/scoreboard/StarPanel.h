#pragma once
// The stars of one scoreboard row: up to five gold stars for the result of the current run and
// grey ones behind them for the best finished run. The reveal after a goal shows the gold stars
// one by one (after 0.2 s, then every 0.5 s), each with a chime a tenth higher than the one
// before and a spray of three small stars.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Star;
class StarThrower;

class StarPanel : public platform::Component {
  KB_COMPONENT(StarPanel, platform::Component)

 public:
  static constexpr float FIRST_STAR_DELAY = 0.2f;  // seconds
  static constexpr float STAR_INTERVAL = 0.5f;     // seconds
  static constexpr float PITCH_STEP = 0.1f;
  static constexpr int STARS_PER_THROW = 3;

  /// Gold stars in order, one per star a result can earn.
  std::vector<platform::Ref<platform::GameObject>> stars;
  /// Grey stars of the best finished run, in order.
  std::vector<platform::Ref<platform::GameObject>> starsGrey;
  platform::Ref<StarThrower> starThrower;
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

  static void Describe(platform::TypeBuilder<StarPanel>& t);

 private:
  void StopEffect();
};

}  // namespace kickabout
