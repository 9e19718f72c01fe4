#pragma once
// The quality range shared by the removal components: the levels (inclusive) at which their
// object or components stay.
#include "quality/GameEngineQuality.h"

namespace kickabout {

struct GameEngineQualityRange {
  static bool Contains(int level, GameEngineQuality::QualityLevel minimum,
                       GameEngineQuality::QualityLevel maximum) {
    return level >= static_cast<int>(minimum) && level <= static_cast<int>(maximum);
  }
  /// The current level clamped to 0..2; High when the service cannot be had (quitting).
  static int CurrentLevel() {
    const GameEngineQuality* quality = GameEngineQuality::Instance();
    return quality ? quality->GetQualityLevel()
                   : static_cast<int>(GameEngineQuality::QualityLevel::High);
  }
};

}  // namespace kickabout
