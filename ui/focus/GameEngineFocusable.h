#pragma once
// Focus look and explicit navigation of one control for keys, controllers and TV remotes. Put it
// beside the control's Selectable (a Button). While the control is selected and the input
// service shows focus (GameEngineInput::ShowsFocus), its focus objects (default: the child named
// "Focus", a frame drawn around the control) are shown, its texts and images take colorFocus,
// and the parts chosen flash.
//
// With overideStandardNavigation the arrays up/down/left/right steer the focus (the first
// selectable usable one wins; the …Auto flags fall back to the nearest control that way), and
// the selectable's own geometric navigation is switched off. `confirm` moves the focus on with
// the submit action.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace platform

namespace kickabout {

class GameEngineMenu;
class GameEngineMenuManager;

struct Defs {
  static constexpr float kGameEngineFocusDefaultFlashMin = 0.3f;
  static constexpr float kGameEngineFocusDefaultFlashSpeed = 6.0f;
  static constexpr float kGameEngineFocusDefaultFlashMultiplier = 0.3f;
  static constexpr platform::Color kGameEngineFocusDefaultColorNormal{1, 1, 1, 1};
  static constexpr platform::Color kGameEngineFocusDefaultColorFocus{1, 0, 0, 1};
};

class GameEngineFocusable : public platform::Component,
                            public platform::ISelectHandler,
                            public platform::IDeselectHandler,
                            public platform::IMoveHandler {
  KB_COMPONENT(GameEngineFocusable, platform::Component)

 public:
  using SelectableList = std::vector<platform::Ref<platform::Selectable>>;

  bool disableNavigation = false;
  bool overideStandardNavigation = false;
  bool selectableIfNotInteractable = false;
  SelectableList up, down, left, right, confirm;
  bool upAuto = false, downAuto = false, leftAuto = false, rightAuto = false;
  bool highlightText = true;
  std::vector<platform::Ref<platform::Text>> highlightTextObjects;
  bool highlightImage = false;
  std::vector<platform::Ref<platform::Image>> highlightImageObjects;
  bool activateFocusObject = false;
  std::vector<platform::Ref<platform::GameObject>> activableObjects;
  platform::Color colorNormal = Defs::kGameEngineFocusDefaultColorNormal;
  platform::Color colorFocus = Defs::kGameEngineFocusDefaultColorFocus;
  bool flashFocusText = true, flashFocusImage = true, flashFocusObject = true;
  float flashMin = Defs::kGameEngineFocusDefaultFlashMin;
  float flashSpeed = Defs::kGameEngineFocusDefaultFlashSpeed;
  float flashMultiplier = Defs::kGameEngineFocusDefaultFlashMultiplier;

  // ---- run-time state
  platform::Ref<platform::Selectable> selectable;
  bool isSelected = false;
  int savedNavigation = 0;
  platform::Event<> onSelect;
  std::vector<platform::Ref<platform::Text>> listTextObjects;
  std::vector<platform::Ref<platform::Image>> listImageObjects;
  std::vector<platform::Ref<platform::GameObject>> listObjects;
  float flashTime = 1.0f;
  platform::Ref<GameEngineMenu> menu;
  platform::Ref<platform::CanvasGroup> menuCanvasGroup;
  platform::Ref<platform::GameObject> switchFocusOnLateTo;

  void Select();
  void UpdateSelectedState();
  void Flash();
  /// Exists, is active in the hierarchy, and is interactable (or marked as selectable anyway).
  static bool IsSelectable(const platform::Selectable* s);
  void FocusSelectable(platform::Selectable* s);
  /// Focuses the first selectable one; false when none is.
  bool FocusNextSelectable(const SelectableList& selectables);
  /// The nearest control in a world direction, when it qualifies.
  bool FocusAutoSelectable(platform::Vector2 direction);
  static void InvokeButtonClick(platform::GameObject* button);
  void SetNavigationUp(platform::Selectable* next);
  void SetNavigationDown(platform::Selectable* next);
  void SetNavigationLeft(platform::Selectable* next);
  void SetNavigationRight(platform::Selectable* next);
  void SetNavigationConfirm(platform::Selectable* next);
  /// The target a move would go to (nullptr: none); for tests and tools.
  platform::Selectable* MoveTarget(platform::MoveDirection dir) const;

  void OnSelect(platform::BaseEventData& e) override;
  void OnDeselect(platform::BaseEventData& e) override;
  void OnMove(platform::AxisEventData& e) override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineFocusable>& t);

 private:
  bool IsSelectableHere(const platform::Selectable* s) const;
};

}  // namespace kickabout
