#include "quality/GameEngineQuality.h"

#include <algorithm>

namespace kickabout {

void GameEngineQuality::Awake() { Log::Info("GameEngineQuality: started"); }

int GameEngineQuality::GetQualityLevel() const { return std::clamp(qualityLevel_, 0, 2); }

const char* GameEngineQuality::GetQualityLevelName() const {
  static const char* const kNames[] = {"Low", "Medium", "High"};
  return kNames[GetQualityLevel()];
}

void GameEngineQuality::SetQualityLevel(int level) { qualityLevel_ = level; }

void GameEngineQuality::NextQualityLevel() {
  SetQualityLevel(qualityLevel_ >= 2 ? 0 : (qualityLevel_ < 0 ? 1 : qualityLevel_ + 1));
}

}  // namespace kickabout
