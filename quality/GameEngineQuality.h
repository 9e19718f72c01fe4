#pragma once
// Device quality levels, chosen automatically at start.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineQuality : public GameEngineSingleton<GameEngineQuality> {
  KB_COMPONENT(GameEngineQuality, GameEngineSingleton<GameEngineQuality>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  enum class QualityLevel : int { Low = 0, Medium = 1, High = 2 };

  /// The current level clamped to 0..2.
  int GetQualityLevel() const;
  /// "Low", "Medium" or "High".
  const char* GetQualityLevelName() const;
  /// Applies the level at once and writes "GraphicsQuality".
  void SetQualityLevel(int level);
  /// Low -> Medium -> High -> Low.
  void NextQualityLevel();

  void Awake() override;

 private:
  int qualityLevel_ = static_cast<int>(QualityLevel::High);
};

}  // namespace kickabout
