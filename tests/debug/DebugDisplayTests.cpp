// The debug overlays: the frame-rate text over scripted frame times, the runtime menu driven by
// pointer clicks, and the overlay template that debug runs show (and release runs remove).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "quality/GameEngineQuality.h"
#include "ui/debug/GameEngineFPSDisplay.h"
#include "ui/debug/GameEngineFrameRate.h"
#include "ui/debug/GameEnginePerformanceDebug.h"
#include "ui/debug/GameEngineRuntimeDebug.h"

namespace kickabout::test {
namespace {

// One rate object is carried through every row, so each row starts from the smoothed value the row
// before left behind. Reordering or removing a row changes the numbers expected after it. The row
// at 0.023417 s also pins the conversion: 1 / 0.023417 is about 42.7 and 42 is expected, so the
// fraction is dropped, not rounded.
TEST(FrameRate, FollowsAScriptedSequenceOfFrameTimes) {
  struct Step {
    int frames;
    float frameTime;
    int shown;  // after these frames
  };
  // Smoothing: deltaTime += (frame time - deltaTime) * 0.1, shown as whole fps, at most 99.
  const std::vector<Step> script = {
      {0, 0, 99},             // nothing measured yet
      {120, 1.0f / 60, 60},   // steady 60
      {1, 0.1f, 40},          // one slow frame: 1/60 + (0.1 - 1/60) / 10 = 0.025 s
      {1, 1.0f / 60, 41},     // 0.024167 s
      {1, 1.0f / 60, 42},     // 0.023417 s
      {150, 1.0f / 30, 30},   // steady 30
      {150, 1.0f / 200, 99},  // 200 fps shows 99
      {2, 1.0f / 10, 43},     // 0.005 -> 0.0145 -> 0.02305: slow frames show at once
  };
  GameEngineFrameRate rate;
  int n = 0;
  for (const Step& s : script) {
    // A row with zero frames skips this loop and checks the value shown before any measurement.
    for (int i = 0; i < s.frames; ++i) rate.Add(s.frameTime);
    n += s.frames;
    EXPECT_EQ(rate.Rate(), s.shown) << "after frame " << n;
  }
}

class FPSDisplayWorld : public DebugWorld {};

TEST_F(FPSDisplayWorld, ALabelShowsTheRateAsANumber) {
  platform::RectTransform& rt = *runtime_->CreateGameObject("Label", &canvas_->transform())
                                     .AddComponent<platform::RectTransform>();
  auto* label = rt.gameObject().AddComponent<platform::Text>();
  GameObject& host = runtime_->CreateGameObject("FPS");
  // The host stays inactive while the label is assigned and the component disabled, so both are
  // settled before activation. No frame is run in this test, which leaves the Step calls as the
  // only source of frame times.
  host.SetActive(false);
  auto* fps = host.AddComponent<GameEngineFPSDisplay>();
  fps->labelText = label;
  fps->SetEnabled(false);  // stepped by hand
  host.SetActive(true);
  const float times[] = {1.0f / 60, 1.0f / 60, 0.1f};
  // Enough equal steps for the smoothing to settle at 1/60 s. The single 0.1 s step after it then
  // moves the value to 0.025 s, which reads as 40.
  for (int i = 0; i < 120; ++i) fps->Step(times[0]);
  EXPECT_EQ(label->text(), "60");
  fps->Step(times[2]);
  EXPECT_EQ(label->text(), "40");
  EXPECT_EQ(fps->transform().childCount(), 0) << "with a label it draws nothing of its own";
}

TEST_F(FPSDisplayWorld, WithoutALabelItDrawsItselfAtTheBottomCentre) {
  GameObject& host = runtime_->CreateGameObject("FPS");
  auto* fps = host.AddComponent<GameEngineFPSDisplay>();
  Frame(100);  // the real frame loop: fixed frames of 0.02 s
  EXPECT_EQ(fps->shownText(), "50 fps");
  EXPECT_EQ(fps->oldFPS, 50);
  // Integer arithmetic on the screen height: 1600 / 60 gives 26, the size also expected on the
  // text itself below.
  EXPECT_EQ(fps->fontSize, 800 * 2 / 60);
  const platform::Text* own = host.GetComponentInChildren<platform::Text>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->alignment, platform::TextAnchor::LowerCenter);
  EXPECT_EQ(own->color, platform::Color::black());
  EXPECT_EQ(own->fontSize, 26);

  Screen::SetSize(1920, 1080);
  // The new size is picked up by running a frame, so the checks must come after it. The height of
  // 1080 gives 1080 * 2 / 60 = 36.
  Frame();
  EXPECT_EQ(fps->fontSize, 36) << "restyled for the new screen";
  EXPECT_EQ(own->fontSize, 36);
  EXPECT_EQ(fps->drawRect.width, 1920);
}

class RuntimeDebugWorld : public DebugWorld {
 protected:
  RuntimeDebugWorld() {
    GameObject& sun = runtime_->CreateGameObject("Sun");
    light = sun.AddComponent<platform::Light>();
    GameObject& host = runtime_->CreateGameObject("Debug");
    // Kept inactive until the light list is filled, so the menu already has its light when it is
    // activated.
    host.SetActive(false);
    menu = host.AddComponent<GameEngineRuntimeDebug>();
    menu->lights = {light};
    host.SetActive(true);
    Frame(2);
  }
  // The path is relative to the menu's own canvas and must name an existing element, because the
  // result is a reference into the object found.
  platform::RectTransform& Element(const std::string& path) {
    GameObject* go = runtime_->Find("Debug/DebugCanvas/" + path, true);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<platform::RectTransform>();
  }
  // The centre is taken from the element's rectangle at the time of the call. Click then runs one
  // frame for the press and one for the release, so callers can check the effect straight away.
  void ClickOn(const std::string& path) { Click(CentreOf(Element(path))); }
  platform::Light* light = nullptr;
  GameEngineRuntimeDebug* menu = nullptr;
};

TEST_F(RuntimeDebugWorld, TheFoldOutMenuSwitchesGraphicsSettingsAtRunTime) {
  GameEngineQuality* q = GameEngineQuality::Instance();
  ASSERT_NE(q, nullptr);
  // The cases below start from level 2, so the first one, which expects level 0, has to make a
  // real change.
  ASSERT_EQ(q->GetQualityLevel(), 2);
  EXPECT_EQ(menu->fontSize, 800 / 40);
  EXPECT_EQ(menu->rectFPS, platform::Rect(20, 40, 400, 20));
  EXPECT_EQ(menu->screenRect, platform::Rect(20, 80, 400, 266));
  ASSERT_NE(menu->menuObject(), nullptr);
  EXPECT_FALSE(menu->menuObject()->activeSelf()) << "folded at first";

  ClickOn("ToggleFPS");
  EXPECT_TRUE(menu->showMenu);
  EXPECT_TRUE(menu->menuObject()->activeSelf());

  struct Case {
    const char* button;
    int level, samples;
  };
  // The rows build on each other. Low sets level 0 without samples, 8x then changes the samples
  // but keeps the level, and Medium replaces those 8 samples with its own 2. Off clears the
  // samples and stays at level 1.
  const Case cases[] = {{"Menu/Low", 0, 0},
                        {"Menu/8x", 0, 8},
                        {"Menu/Medium", 1, 2},
                        {"Menu/2x", 1, 2},
                        {"Menu/Off", 1, 0}};
  for (const Case& c : cases) {
    ClickOn(c.button);
    EXPECT_EQ(q->GetQualityLevel(), c.level) << c.button;
    EXPECT_EQ(q->graphics().antiAliasing, c.samples) << c.button;
  }

  // Read beforehand so that the check proves a toggle, whatever the fog setting was at the start.
  const bool fog = platform::RenderSettings::fog();
  ClickOn("Menu/Fog");
  EXPECT_EQ(platform::RenderSettings::fog(), !fog);
  ClickOn("Menu/Light");
  EXPECT_FALSE(light->enabled());
  ClickOn("Menu/Soft");
  EXPECT_EQ(q->graphics().shadows, GraphicsQualitySettings::Shadows::Soft);

  // The far plane: a press on the middle of the track picks the middle of 0.01..250.
  ClickOn("Menu/FarClip");
  // The middle is (0.01 + 250) / 2 = 125.005; the tolerance leaves room for the exact point the
  // press lands on.
  EXPECT_NEAR(camera_->farClipPlane, 125.0f, 1.0f);
  // Only the first three characters are compared, so the number of decimals shown does not matter.
  EXPECT_EQ(runtime_->Find("Debug/DebugCanvas/Menu/FarClipValue", true)
                ->GetComponent<platform::Text>()
                ->text()
                .substr(0, 3),
            "125");

  // With fixed frames of 0.02 s the rate settles at 1 / 0.02 = 50.
  Frame(60);
  EXPECT_EQ(menu->toggleText(), "FPS: 50");
  ClickOn("ToggleFPS");
  EXPECT_FALSE(menu->menuObject()->activeSelf());
  const float far = camera_->farClipPlane;
  Frame(3);
  EXPECT_EQ(camera_->farClipPlane, far) << "showing the value never changes it";
}

TEST_F(RuntimeDebugWorld, OpeningTheMenuLeavesAFarPlaneBeyondTheSliderAlone) {
  // 1000 lies above the slider's maximum of 250. If opening the menu wrote a clamped slider value
  // back to the camera, the plane would drop to 250 and cut off distant scenery.
  camera_->farClipPlane = 1000;
  ClickOn("ToggleFPS");
  Frame(3);
  EXPECT_EQ(camera_->farClipPlane, 1000);
}

class OverlayWorld : public DebugWorld {};

TEST_F(OverlayWorld, DebugRunsShowTheOverlayFromItsTemplate) {
  // Set before the quality object is first asked for in this test. The fixture clears the variable
  // before and after each test, so the setting does not leak into others.
  setenv("KICKABOUT_DEBUG", "1", 1);
  GameEngineQuality* q = GameEngineQuality::Instance();
  ASSERT_NE(q, nullptr);
  GameObject* overlay = q->debugOverlay();
  ASSERT_NE(overlay, nullptr);
  Frame(2);
  EXPECT_NE(overlay->GetComponent<GameEngineFPSDisplay>(), nullptr);
  EXPECT_NE(overlay->GetComponent<GameEngineRuntimeDebug>(), nullptr);
  auto* perf = overlay->GetComponentInChildren<GameEnginePerformanceDebug>();
  ASSERT_NE(perf, nullptr);
  // These starting labels are what the click table below counts on.
  EXPECT_EQ(perf->labelShadow->text(), "All");
  EXPECT_EQ(perf->labelVSync->text(), "VSYNC 1");
  EXPECT_EQ(perf->labelShadowResolution->text(), "High");
  EXPECT_EQ(perf->labelShadowCascades->text(), "Cascades 2");
  EXPECT_EQ(perf->labelShadowFit->text(), "StableFit");

  // The panel's buttons, clicked where they are drawn.
  struct Case {
    const char* button;
    // A pointer to member lets one loop read a different label for each row.
    platform::Ref<platform::Text> GameEnginePerformanceDebug::*label;
    const char* shown;
  };
  // Each click moves a setting one step on, so rows for the same button must keep their order.
  // Cascades, for example, go from 2 to 4 and then wrap round to 0.
  const Case cases[] = {
      {"shadow", &GameEnginePerformanceDebug::labelShadow, "Disable"},
      {"shadow", &GameEnginePerformanceDebug::labelShadow, "HardOnly"},
      {"shadowResolution", &GameEnginePerformanceDebug::labelShadowResolution, "VeryHigh"},
      {"shadowResolution", &GameEnginePerformanceDebug::labelShadowResolution, "Low"},
      {"shadowFit", &GameEnginePerformanceDebug::labelShadowFit, "CloseFit"},
      {"shadowCascades", &GameEnginePerformanceDebug::labelShadowCascades, "Cascades 4"},
      {"shadowCascades", &GameEnginePerformanceDebug::labelShadowCascades, "Cascades 0"},
      {"vsync", &GameEnginePerformanceDebug::labelVSync, "VSYNC 2"},
      {"vsync", &GameEnginePerformanceDebug::labelVSync, "VSYNC 0"},
  };
  for (const Case& c : cases) {
    // Created anew for each row, so that a message from an earlier click cannot satisfy the check
    // for this one.
    LogCapture log;
    GameObject* b = runtime_->Find(
        std::string("GameEngineDebugOverlay(Clone)/DebugPanels/PerformanceDebug/") + c.button,
        true);
    ASSERT_NE(b, nullptr) << c.button;
    Click(CentreOf(*b->GetComponent<platform::RectTransform>()));
    EXPECT_EQ((perf->*(c.label))->text(), c.shown) << c.button;
    if (std::string(c.button) == "vsync") {
      // Index 6 is the digit after "VSYNC ", so "VSYNC 2" looks for "set to : 2".
      EXPECT_TRUE(log.Contains(std::string("set to : ") + c.shown[6]));
    }
  }
  // The settings must match the last row for each button, which shows that the clicks changed more
  // than the label texts.
  EXPECT_EQ(q->graphics().shadows, GraphicsQualitySettings::Shadows::Hard);
  EXPECT_EQ(q->graphics().shadowCascades, 0);
  EXPECT_EQ(q->graphics().vSyncCount, 0);
  Frame(60);
  EXPECT_EQ(perf->labelFPS->text(), "50");
}

TEST_F(OverlayWorld, ReleaseRunsRemoveIt) {
  GameEngineQuality* q = GameEngineQuality::Instance();
  ASSERT_NE(q, nullptr);
  // The fixture has cleared the debug variable, so this run counts as a release run.
  EXPECT_EQ(q->debugOverlay(), nullptr) << "not shown";
  // Placed by a scene all the same: it removes itself.
  GameObject* placed = runtime_->Instantiate(GameEngineQuality::kDebugOverlayTemplate);
  ASSERT_NE(placed, nullptr);
  Frame();
  // Looked up by name, since the pointer from Instantiate must not be used once the object has
  // removed itself.
  EXPECT_EQ(runtime_->Find("GameEngineDebugOverlay(Clone)", true), nullptr);
}

}  // namespace
}  // namespace kickabout::test
