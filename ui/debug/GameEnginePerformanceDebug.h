#pragma once
// A tester's panel of buttons for the shadow settings and vertical sync of the current quality
// level, with the frame rate. The labels and buttons come from scene data (the button handlers
// are wired by name: OnShadowClicked, OnShadowResolutionClicked, OnShadowFitClicked,
// OnShadowCascadesClicked, OnVSyncClicked); each click plays the UI click first. The settings
// live in the quality service (GameEngineQuality::graphics()) and apply at once.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/debug/GameEngineFrameRate.h"

namespace platform {
class Text;
}

namespace kickabout {

class GameEnginePerformanceDebug : public platform::Component {
  KB_COMPONENT(GameEnginePerformanceDebug, platform::Component)

 public:
  int vsyncCount = 0;
  platform::Ref<platform::Text> labelFPS;
  platform::Ref<platform::Text> labelShadow;
  platform::Ref<platform::Text> labelShadowResolution;
  platform::Ref<platform::Text> labelShadowFit;
  platform::Ref<platform::Text> labelShadowCascades;
  platform::Ref<platform::Text> labelVSync;
  GameEngineFrameRate rate;

  /// Shadows off when on, hard shadows when off.
  void OnShadowClicked();
  /// Low -> Medium -> High -> VeryHigh -> Low.
  void OnShadowResolutionClicked();
  /// Close fit <-> stable fit.
  void OnShadowFitClicked();
  /// 0 -> 1 -> 2 -> 4 -> 0.
  void OnShadowCascadesClicked();
  /// 0 -> 1 -> 2 -> 0.
  void OnVSyncClicked();

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEnginePerformanceDebug>& t);

 private:
  void UpdateLabels();
  static void Click();
};

}  // namespace kickabout
