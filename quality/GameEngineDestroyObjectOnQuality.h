#pragma once
// Scenery detail that only some quality levels keep: when created, an object whose quality range
// [minimumQualityLevel, maximumQualityLevel] does not hold the current level is destroyed, or
// with `justDisable` deactivated. A deactivated one follows later level changes (the settings
// panel's quality row): it comes back as soon as the level is inside its range again.
#include "platform/core/Event.h"
#include "quality/GameEngineQuality.h"

namespace kickabout {

class GameEngineDestroyObjectOnQuality : public Component {
  KB_COMPONENT(GameEngineDestroyObjectOnQuality, Component)

 public:
  GameEngineQuality::QualityLevel minimumQualityLevel = GameEngineQuality::QualityLevel::Low;
  GameEngineQuality::QualityLevel maximumQualityLevel = GameEngineQuality::QualityLevel::High;
  bool justDisable = false;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<GameEngineDestroyObjectOnQuality>& t);

 private:
  void Evaluate();
  EventToken changed_ = 0;
};

}  // namespace kickabout
