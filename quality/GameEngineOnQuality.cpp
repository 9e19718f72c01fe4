/*
 * Calls OnQuality once at creation, or not at all without the service.
 */
#include "quality/GameEngineOnQuality.h"

namespace kickabout {

void GameEngineOnQuality::Awake() {
  GameEngineQuality* quality = GameEngineQuality::Instance();
  if (!quality) return;
  OnQuality(quality->GetQualityLevelEnum());
}

}  // namespace kickabout
