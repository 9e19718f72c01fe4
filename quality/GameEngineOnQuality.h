#pragma once
// Base of components that adapt themselves to the quality level: when created it makes sure the
// quality service exists and calls OnQuality with the current level (unclamped, as set).
#include "quality/GameEngineQuality.h"

namespace kickabout {

class GameEngineOnQuality : public Component {
  KB_COMPONENT(GameEngineOnQuality, Component)

 public:
  /// Override to adapt; the base does nothing.
  virtual void OnQuality(GameEngineQuality::QualityLevel level) { (void)level; }

  void Awake() override;
};

}  // namespace kickabout
