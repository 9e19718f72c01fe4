#include "quality/GameEngineDestroyObjectOnQuality.h"

#include "platform/core/TypeBuilder.h"
#include "quality/GameEngineQualityRange.h"

namespace kickabout {

void GameEngineDestroyObjectOnQuality::Describe(TypeBuilder<GameEngineDestroyObjectOnQuality>& t) {
  t.Field("minimumQualityLevel", &GameEngineDestroyObjectOnQuality::minimumQualityLevel)
      .Field("maximumQualityLevel", &GameEngineDestroyObjectOnQuality::maximumQualityLevel)
      .Field("justDisable", &GameEngineDestroyObjectOnQuality::justDisable);
}

void GameEngineDestroyObjectOnQuality::Awake() {
  // A hidden object follows later level changes. Subscribe first: Evaluate may destroy the
  // object, and with it this component, at once while its scene is loading.
  if (justDisable && changed_ == 0)
    changed_ = GameEngineQuality::OnQualityChanged.Add([this] { Evaluate(); });
  Evaluate();
}

void GameEngineDestroyObjectOnQuality::OnDestroy() {
  if (changed_ != 0) GameEngineQuality::OnQualityChanged.Remove(changed_);
  changed_ = 0;
}

void GameEngineDestroyObjectOnQuality::Evaluate() {
  const bool keep = GameEngineQualityRange::Contains(GameEngineQualityRange::CurrentLevel(),
                                                     minimumQualityLevel, maximumQualityLevel);
  if (justDisable) {
    if (gameObject().activeSelf() != keep) gameObject().SetActive(keep);
  } else if (!keep) {
    Destroy(&gameObject());
  }
}

}  // namespace kickabout
