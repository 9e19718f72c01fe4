#pragma once
// A fold-out debug menu for testers: a toggle "FPS: <rate>" near the top-left corner opens a
// list that switches, at run time, the quality level, anti-aliasing, the scene's fog, the lens
// flares and lights of `lensFlares` and `lights` (scene data), the lights' shadows and the main
// camera's far plane. Every row shows the current state each frame, whoever changed it.
// Sizes follow the screen height (font size = height / 40) when it first becomes active.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "ui/debug/GameEngineFrameRate.h"

namespace platform {
class Button;
class Light;
class RectTransform;
class Text;
}  // namespace platform

namespace kickabout {

class GameEngineDebugSlider;

class GameEngineRuntimeDebug : public platform::Component {
  KB_COMPONENT(GameEngineRuntimeDebug, platform::Component)

 public:
  GameEngineFrameRate rate;
  /// The menu area and the toggle's area, in pixels from the top-left corner.
  platform::Rect screenRect;
  platform::Rect rectFPS;
  int fontSize = 0;
  /// Objects with a lens flare each (scene data); the toggle shows or hides them.
  std::vector<platform::Ref<platform::GameObject>> lensFlares;
  /// Lights with a row each (scene data); empty: the lights of the scene it starts in.
  std::vector<platform::Ref<platform::Light>> lights;
  const std::array<const char*, 3> qualityLabels = {"Low", "Medium", "High"};
  const std::array<const char*, 4> antialiasingLabels = {"Off", "2x", "4x", "8x"};
  const std::array<const char*, 3> shadowLabels = {"Off", "Hard", "Soft"};
  bool showMenu = false;

  static constexpr float kMinFarClip = 0.01f;
  static constexpr float kMaxFarClip = 250.0f;

  // What the rows do; the menu's buttons call these.
  void ToggleMenu();
  void SelectQuality(int level);
  /// 0 (off), 2, 4 or 8 samples.
  void SelectAntialiasing(int samples);
  void ToggleFog();
  void ToggleLensFlare(size_t index);
  void ToggleLight(size_t index);
  void SelectLightShadow(int shadows);
  void SetFarClipPlane(float distance);

  /// The text of the menu's toggle ("FPS: <rate>").
  std::string toggleText() const;
  /// The root of the menu list (hidden while the menu is folded).
  platform::GameObject* menuObject() const { return menu_.get(); }

  void Start() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineRuntimeDebug>& t);

 private:
  struct Toolbar {
    std::vector<platform::Ref<platform::Button>> buttons;
  };
  void Build();
  void Refresh();
  Toolbar AddToolbar(platform::Transform& list, float& y, const char* title,
                     const char* const* labels, size_t count,
                     std::vector<std::function<void()>> actions);
  platform::Ref<platform::Button> AddToggle(platform::Transform& list, float& y,
                                            const std::string& label, std::function<void()> action);
  static void Highlight(const Toolbar& bar, int selected);
  static void Highlight(const platform::Ref<platform::Button>& button, bool on);

  platform::Ref<platform::GameObject> menu_;
  platform::Ref<platform::Button> toggle_;
  Toolbar quality_, antialiasing_, shadows_;
  platform::Ref<platform::Button> fog_;
  std::vector<platform::Ref<platform::Button>> flareToggles_, lightToggles_;
  platform::Ref<GameEngineDebugSlider> farClip_;
  platform::Ref<platform::Text> farClipValue_;
  bool built_ = false;
};

}  // namespace kickabout
