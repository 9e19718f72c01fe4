/*
 * Builds a fold-out menu in code and keeps it in step with the state it controls. Start creates
 * the widgets once through Build, and Update then feeds the frame rate counter and calls Refresh.
 * Clicks go through the small Select and Toggle methods, which change the quality service, render
 * settings, scene objects or lights and call Refresh again. The widgets hold no state of their
 * own: Refresh reads everything back from its source, so a change made elsewhere shows up too. The
 * far plane slider writes straight to the main camera and gets its position back without a
 * notification.
 */
#include "ui/debug/GameEngineRuntimeDebug.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quality/GameEngineQuality.h"
#include "quality/QualityRenderBridge.h"
#include "ui/debug/GameEngineDebugSlider.h"
#include "ui/debug/GameEngineDebugUi.h"

namespace kickabout {

using platform::Color;
using platform::Vector2;

namespace {
// Highlight compares a button's image with these two colours, so they also serve as the record of
// what is lit.
const Color kOff(0.1f, 0.1f, 0.12f, 0.8f);
const Color kOn(0.15f, 0.45f, 0.85f, 0.95f);
}  // namespace

// Only the scene data is described; sizes and widgets are worked out in Build.
void GameEngineRuntimeDebug::Describe(platform::TypeBuilder<GameEngineRuntimeDebug>& t) {
  t.Field("lensFlares", &GameEngineRuntimeDebug::lensFlares)
      .Field("lights", &GameEngineRuntimeDebug::lights)
      .Field("showMenu", &GameEngineRuntimeDebug::showMenu);
}

void GameEngineRuntimeDebug::Start() {
  // KICKABOUT_DEBUG=menu: testers (and the docs pictures) start with the menu unfolded.
  if (const char* env = std::getenv("KICKABOUT_DEBUG"); env && std::string_view(env) == "menu")
    showMenu = true;
  // Runs after showMenu is settled, because Build ends with a Refresh that folds or unfolds the
  // list accordingly.
  Build();
}

void GameEngineRuntimeDebug::Update() {
  // Unscaled time keeps the rate right when the game is paused or slowed down.
  rate.Add(platform::Time::unscaledDeltaTime());
  Refresh();
}

std::string GameEngineRuntimeDebug::toggleText() const {
  return "FPS: " + std::to_string(rate.Rate());
}

void GameEngineRuntimeDebug::Build() {
  // A second call would add a second set of widgets and rows, so the flag is set before any work.
  if (built_) return;
  built_ = true;
  const int w = platform::Screen::width(), h = platform::Screen::height();
  // All sizes derive from this. On a 1200 x 800 screen the font size is 20, the toggle starts at y
  // 40 and is 28 high, and the list starts at y 80 with a width of 400.
  fontSize = h / 40;
  screenRect = platform::Rect(20, static_cast<float>(fontSize * 4), static_cast<float>(w / 3),
                              static_cast<float>(h / 3));
  rectFPS = platform::Rect(20, static_cast<float>(fontSize * 2), static_cast<float>(w / 3),
                           static_cast<float>(fontSize));

  platform::Canvas& canvas = GameEngineDebugUi::OverlayCanvas(transform());
  platform::Transform& root = canvas.transform();
  toggle_ = &GameEngineDebugUi::Button("ToggleFPS", root, {rectFPS.x, rectFPS.y},
                                       {rectFPS.width, rectFPS.height * 1.4f}, toggleText(),
                                       fontSize, [this] { ToggleMenu(); });
  // The button may come without a label, hence the check.
  if (platform::Text* label = GameEngineDebugUi::ButtonLabel(*toggle_))
    label->alignment = platform::TextAnchor::MiddleLeft;

  platform::RectTransform& menu = GameEngineDebugUi::TopLeft(
      "Menu", root, {screenRect.x, screenRect.y}, {screenRect.width, screenRect.height});
  menu_ = &menu.gameObject();
  // A dark backing so the rows stay readable over the play screen.
  platform::Image* backing = menu.gameObject().AddComponent<platform::Image>();
  backing->color = Color(0.05f, 0.05f, 0.07f, 0.75f);
  // The backing is only for looks and must not take pointer hits.
  backing->raycastTarget = false;
  // Without lights from scene data, the lights of the scene it starts in.
  if (lights.empty())
    for (platform::Light* l : platform::Runtime::Current().FindObjectsOfType<platform::Light>(true))
      lights.push_back(l);
  // The running top edge of the next row. AddToolbar and AddToggle take it by reference and move
  // it down by one row, so the order of the calls is the order on screen.
  float y = 0;
  platform::Transform& list = menu.transform();

  quality_ = AddToolbar(
      list, y, "Quality:", qualityLabels.data(), qualityLabels.size(),
      {[this] { SelectQuality(0); }, [this] { SelectQuality(1); }, [this] { SelectQuality(2); }});
  // The actions pass sample counts while the buttons are numbered 0 to 3; Refresh maps the counts
  // back to those positions.
  antialiasing_ =
      AddToolbar(list, y, "Antialiasing:", antialiasingLabels.data(), antialiasingLabels.size(),
                 {[this] { SelectAntialiasing(0); }, [this] { SelectAntialiasing(2); },
                  [this] { SelectAntialiasing(4); }, [this] { SelectAntialiasing(8); }});
  fog_ = AddToggle(list, y, "Fog", [this] { ToggleFog(); });
  // The index is captured by value, since i changes as the loop goes on. ToggleLensFlare checks it
  // again at click time, so a list that has shrunk since does no harm.
  for (size_t i = 0; i < lensFlares.size(); ++i)
    flareToggles_.push_back(AddToggle(list, y, "Lensflare", [this, i] { ToggleLensFlare(i); }));
  for (size_t i = 0; i < lights.size(); ++i) {
    lightToggles_.push_back(AddToggle(list, y, "Light", [this, i] { ToggleLight(i); }));
    shadows_ = AddToolbar(list, y, "Lightshadow:", shadowLabels.data(), shadowLabels.size(),
                          {[this] { SelectLightShadow(0); }, [this] { SelectLightShadow(1); },
                           [this] { SelectLightShadow(2); }});
  }

  // Same row height and title width as in AddToolbar, so the slider row lines up with the rows
  // above; change them together.
  const float rowH = static_cast<float>(fontSize) * 1.5f;
  const float titleW = static_cast<float>(fontSize) * 7.0f;
  platform::RectTransform& title =
      GameEngineDebugUi::TopLeft("FarClipTitle", list, {0, y}, {titleW, rowH});
  GameEngineDebugUi::Label(title, "farClipPlane:", fontSize, Color::white(),
                           platform::TextAnchor::MiddleLeft);
  // Leaves four font sizes on the right for the number. With font size 20 and a list width of 400
  // the track is 400 - 140 - 80 = 180 wide; the number starts at 330 and is 70 wide, ending at the
  // list's edge.
  const float trackW = screenRect.width - titleW - static_cast<float>(fontSize) * 4.0f;
  platform::RectTransform& track =
      GameEngineDebugUi::TopLeft("FarClip", list, {titleW, y + rowH * 0.3f}, {trackW, rowH * 0.4f});
  track.gameObject().AddComponent<platform::Image>()->color = kOff;
  platform::RectTransform& handle = GameEngineDebugUi::Stretch("Handle", track.transform());
  // Equal x anchors pin the handle to the left edge of the track, so its width comes from the size
  // delta alone: 12 at font size 20.
  handle.SetAnchors({0, 0}, {0, 1});
  handle.SetSizeDelta({static_cast<float>(fontSize) * 0.6f, rowH * 0.5f});
  handle.gameObject().AddComponent<platform::Image>()->color = kOn;
  GameEngineDebugSlider* slider = track.gameObject().AddComponent<GameEngineDebugSlider>();
  slider->minValue = kMinFarClip;
  slider->maxValue = kMaxFarClip;
  slider->handle = &handle;
  // The camera's value goes in before the listener is added and without notifying, so building the
  // menu never changes the far plane. Without a main camera the slider keeps its own default.
  if (const platform::Camera* cam = platform::Camera::main())
    slider->SetValueWithoutNotify(cam->farClipPlane);
  slider->onValueChanged.Add([this](float v) { SetFarClipPlane(v); });
  farClip_ = slider;
  platform::RectTransform& value = GameEngineDebugUi::TopLeft(
      "FarClipValue", list, {titleW + trackW + static_cast<float>(fontSize) * 0.5f, y},
      {static_cast<float>(fontSize) * 3.5f, rowH});
  farClipValue_ = &GameEngineDebugUi::Label(value, "", fontSize, Color::white(),
                                            platform::TextAnchor::MiddleLeft);
  Refresh();
}

// Adds a title and a row of equally wide buttons, then moves y down by one row. Both labels and
// actions must hold at least count entries, as they are indexed without a check. The returned
// buttons keep the order of the labels, which Highlight relies on.
GameEngineRuntimeDebug::Toolbar GameEngineRuntimeDebug::AddToolbar(
    platform::Transform& list, float& y, const char* title, const char* const* labels, size_t count,
    std::vector<std::function<void()>> actions) {
  const float rowH = static_cast<float>(fontSize) * 1.5f;
  const float titleW = static_cast<float>(fontSize) * 7.0f;
  platform::RectTransform& t =
      GameEngineDebugUi::TopLeft(std::string(title), list, {0, y}, {titleW, rowH});
  GameEngineDebugUi::Label(t, title, fontSize, Color::white(), platform::TextAnchor::MiddleLeft);
  Toolbar bar;
  // With a list width of 400 and font size 20, four buttons share 400 - 140 = 260, so each gets 65
  // and they start at 140, 205, 270 and 335. Two pixels of each are left as a gap.
  const float bw = (screenRect.width - titleW) / static_cast<float>(count);
  for (size_t i = 0; i < count; ++i) {
    platform::Button& b =
        GameEngineDebugUi::Button(labels[i], list, {titleW + bw * static_cast<float>(i), y},
                                  {bw - 2.0f, rowH - 2.0f}, labels[i], fontSize, actions[i]);
    bar.buttons.push_back(&b);
  }
  y += rowH;
  return bar;
}

// Adds one button of half the list's width and moves y down by one row. The label doubles as the
// object's name, so several rows may share a name; callers keep the returned reference to tell
// them apart.
platform::Ref<platform::Button> GameEngineRuntimeDebug::AddToggle(platform::Transform& list,
                                                                  float& y,
                                                                  const std::string& label,
                                                                  std::function<void()> action) {
  const float rowH = static_cast<float>(fontSize) * 1.5f;
  platform::Button& b =
      GameEngineDebugUi::Button(label, list, {0, y}, {screenRect.width * 0.5f, rowH - 2.0f}, label,
                                fontSize, std::move(action));
  y += rowH;
  return &b;
}

// Lights the button at position selected and dims the others; a value outside the row, such as -1,
// dims them all.
void GameEngineRuntimeDebug::Highlight(const Toolbar& bar, int selected) {
  for (size_t i = 0; i < bar.buttons.size(); ++i)
    Highlight(bar.buttons[i], static_cast<int>(i) == selected);
}

void GameEngineRuntimeDebug::Highlight(const platform::Ref<platform::Button>& button, bool on) {
  platform::Button* b = button.get();
  if (!b) return;
  // Writes the colour only when it differs, because Refresh comes here every frame.
  if (auto* image = b->GetComponent<platform::Image>(); image && image->color != (on ? kOn : kOff))
    image->color = on ? kOn : kOff;
}

// Copies the current state into the widgets. It must not trigger any of the row actions, since it
// runs every frame and also at the end of most of them.
void GameEngineRuntimeDebug::Refresh() {
  if (!built_) return;
  if (platform::Button* t = toggle_.get())
    if (platform::Text* label = GameEngineDebugUi::ButtonLabel(*t)) label->SetText(toggleText());
  Highlight(toggle_, showMenu);
  // Only the list object is switched off, so the toggle stays visible and can unfold it again.
  if (platform::GameObject* menu = menu_.get(); menu && menu->activeSelf() != showMenu)
    menu->SetActive(showMenu);
  // A folded list needs no update; ToggleMenu refreshes as it unfolds, so no stale row is seen.
  if (!showMenu) return;
  const GameEngineQuality* q = GameEngineQuality::Instance();
  // Without the quality service no level is lit.
  Highlight(quality_, q ? q->GetQualityLevel() : -1);
  const int samples = q ? q->graphics().antiAliasing : 0;
  // Turns samples into a button position: 4 samples light button 2, labelled 4x. Any count other
  // than 2, 4 or 8 lights Off.
  Highlight(antialiasing_, samples == 2 ? 1 : samples == 4 ? 2 : samples == 8 ? 3 : 0);
  // The enum's number is used as the button position, so shadowLabels must follow the order of the
  // enum.
  Highlight(shadows_, q ? static_cast<int>(q->graphics().shadows) : 0);
  Highlight(fog_, platform::RenderSettings::fog());
  for (size_t i = 0; i < flareToggles_.size() && i < lensFlares.size(); ++i)
    Highlight(flareToggles_[i], lensFlares[i] && lensFlares[i]->activeSelf());
  for (size_t i = 0; i < lightToggles_.size() && i < lights.size(); ++i)
    Highlight(lightToggles_[i], lights[i] && lights[i]->enabled());
  if (const platform::Camera* cam = platform::Camera::main()) {
    // Setting the value without notifying keeps this from calling SetFarClipPlane in return.
    if (GameEngineDebugSlider* s = farClip_.get()) s->SetValueWithoutNotify(cam->farClipPlane);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(cam->farClipPlane));
    if (platform::Text* v = farClipValue_.get()) v->SetText(text);
  }
}

void GameEngineRuntimeDebug::ToggleMenu() {
  showMenu = !showMenu;
  Refresh();
}

void GameEngineRuntimeDebug::SelectQuality(int level) {
  GameEngineQuality* q = GameEngineQuality::Instance();
  // Picking the level already in use does nothing, which spares a needless switch.
  if (q && q->GetQualityLevel() != level) q->SetQualityLevel(level);
  Refresh();
}

void GameEngineRuntimeDebug::SelectAntialiasing(int samples) {
  GameEngineQuality* q = GameEngineQuality::Instance();
  if (q && q->graphics().antiAliasing != samples) {
    q->graphics().antiAliasing = samples;
    // Changing the field alone is not enough; the settings take effect through this call.
    q->ApplyGraphics();
  }
  Refresh();
}

void GameEngineRuntimeDebug::ToggleFog() {
  platform::RenderSettings::SetFog(!platform::RenderSettings::fog());
  Refresh();
}

void GameEngineRuntimeDebug::ToggleLensFlare(size_t index) {
  if (index < lensFlares.size())
    if (platform::GameObject* go = lensFlares[index].get()) go->SetActive(!go->activeSelf());
  Refresh();
}

void GameEngineRuntimeDebug::ToggleLight(size_t index) {
  if (index < lights.size())
    if (platform::Light* l = lights[index].get()) l->SetEnabled(!l->enabled());
  Refresh();
}

void GameEngineRuntimeDebug::SelectLightShadow(int shadows) {
  GameEngineQuality* q = GameEngineQuality::Instance();
  if (q && static_cast<int>(q->graphics().shadows) != shadows) {
    q->graphics().shadows = static_cast<GraphicsQualitySettings::Shadows>(shadows);
    q->ApplyGraphics();
  }
  Refresh();
}

// Called by the slider while it is dragged. It needs no Refresh, as the next Update brings the
// number up to date.
void GameEngineRuntimeDebug::SetFarClipPlane(float distance) {
  if (platform::Camera* cam = platform::Camera::main()) cam->farClipPlane = distance;
}

}  // namespace kickabout
