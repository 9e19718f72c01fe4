/*
 * Runs a debug panel that shows the frame rate and steps through graphics settings. Each click
 * handler plays the click sound, edits the shared settings of GameEngineQuality in place, applies
 * them and then refreshes the labels from those settings. Without a quality instance the settings
 * and their labels stay as they are.
 */
#include "ui/debug/GameEnginePerformanceDebug.h"

#include <string>

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "quality/GameEngineQuality.h"

namespace kickabout {

using S = GraphicsQualitySettings;

namespace {
// Skips labels that aren't assigned, so a panel may leave some of them out.
void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}
}  // namespace

void GameEnginePerformanceDebug::Describe(platform::TypeBuilder<GameEnginePerformanceDebug>& t) {
  using P = GameEnginePerformanceDebug;
  t.Field("labelFPS", &P::labelFPS)
      .Field("labelShadow", &P::labelShadow)
      .Field("labelShadowResolution", &P::labelShadowResolution)
      .Field("labelShadowFit", &P::labelShadowFit)
      .Field("labelShadowCascades", &P::labelShadowCascades)
      .Field("labelVSync", &P::labelVSync)
      .Method("OnShadowClicked", &P::OnShadowClicked)
      .Method("OnShadowResolutionClicked", &P::OnShadowResolutionClicked)
      .Method("OnShadowFitClicked", &P::OnShadowFitClicked)
      .Method("OnShadowCascadesClicked", &P::OnShadowCascadesClicked)
      .Method("OnVSyncClicked", &P::OnVSyncClicked);
}

void GameEnginePerformanceDebug::Awake() {
  // Comes first so that the engine is initialised before the quality instance is looked up.
  GameEngine::Initialize();
  if (const GameEngineQuality* q = GameEngineQuality::Instance())
    vsyncCount = q->graphics().vSyncCount;
  UpdateLabels();
}

void GameEnginePerformanceDebug::Update() {
  rate.Add(platform::Time::unscaledDeltaTime());
  SetLabel(labelFPS, std::to_string(rate.Rate()));
}

void GameEnginePerformanceDebug::UpdateLabels() {
  const GameEngineQuality* q = GameEngineQuality::Instance();
  if (!q) return;
  // Labels are read back from the settings rather than from what a handler meant to set, so they
  // show what is held after applying.
  const S& g = q->graphics();
  SetLabel(labelShadow, ShadowsName(g.shadows));
  SetLabel(labelVSync, "VSYNC " + std::to_string(g.vSyncCount));
  SetLabel(labelShadowResolution, ShadowResolutionName(g.shadowResolution));
  SetLabel(labelShadowCascades, "Cascades " + std::to_string(g.shadowCascades));
  SetLabel(labelShadowFit, ShadowProjectionName(g.shadowProjection));
}

void GameEnginePerformanceDebug::Click() {
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click();
}

void GameEnginePerformanceDebug::OnShadowClicked() {
  Click();
  if (GameEngineQuality* q = GameEngineQuality::Instance()) {
    // This is a reference: the edit changes the live settings, which ApplyGraphics then puts into
    // effect. A copy would lose the change.
    S& g = q->graphics();
    // Any mode other than Off switches to Off, so switching on again always gives Hard, whatever
    // was set before.
    g.shadows = g.shadows == S::Shadows::Off ? S::Shadows::Hard : S::Shadows::Off;
    q->ApplyGraphics();
  }
  UpdateLabels();
}

void GameEnginePerformanceDebug::OnShadowResolutionClicked() {
  Click();
  if (GameEngineQuality* q = GameEngineQuality::Instance()) {
    S& g = q->graphics();
    // Steps through the underlying values 0 to 3 and wraps: (3 + 1) % 4 = 0. The 4 must follow the
    // enum if its number of values changes.
    g.shadowResolution =
        static_cast<S::ShadowResolution>((static_cast<int>(g.shadowResolution) + 1) % 4);
    q->ApplyGraphics();
  }
  UpdateLabels();
}

void GameEnginePerformanceDebug::OnShadowFitClicked() {
  Click();
  if (GameEngineQuality* q = GameEngineQuality::Instance()) {
    S& g = q->graphics();
    g.shadowProjection = g.shadowProjection == S::ShadowProjection::CloseFit
                             ? S::ShadowProjection::StableFit
                             : S::ShadowProjection::CloseFit;
    q->ApplyGraphics();
  }
  UpdateLabels();
}

void GameEnginePerformanceDebug::OnShadowCascadesClicked() {
  Click();
  if (GameEngineQuality* q = GameEngineQuality::Instance()) {
    S& g = q->graphics();
    // Cycles 0, 1, 2, 4 and back to 0. A count outside that list, such as 3, also goes to 0.
    g.shadowCascades = g.shadowCascades == 0   ? 1
                       : g.shadowCascades == 1 ? 2
                       : g.shadowCascades == 2 ? 4
                                               : 0;
    q->ApplyGraphics();
  }
  UpdateLabels();
}

void GameEnginePerformanceDebug::OnVSyncClicked() {
  Click();
  // Cycles 0, 1, 2 and back to 0; the >= also brings a larger starting count back to 0. The step
  // starts from this component's own count, which Awake takes from the settings, so it advances
  // even without a quality instance.
  vsyncCount = vsyncCount >= 2 ? 0 : vsyncCount + 1;
  platform::Log::Info("set to : " + std::to_string(vsyncCount));
  if (GameEngineQuality* q = GameEngineQuality::Instance()) {
    q->graphics().vSyncCount = vsyncCount;
    q->ApplyGraphics();
  }
  UpdateLabels();
}

}  // namespace kickabout
