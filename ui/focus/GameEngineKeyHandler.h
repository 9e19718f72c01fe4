#pragma once
// Runs onKeyDown (and, with invokeFromButton, the click of the button on its object) when one of
// the mapped actions `keys` / `actionIDs` goes down, if every condition flag holds (see Check).
// Handlers bound to "UICancel" also answer the platform's back key (Escape) on devices without
// keyboard support (televisions), whatever the conditions say.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Selectable;
}  // namespace platform

namespace kickabout {

class GameEngineMenu;

class GameEngineKeyHandler : public platform::Component {
  KB_COMPONENT(GameEngineKeyHandler, platform::Component)

 public:
  bool onlyIfSelected = true;
  bool onlyIfInteractable = true;
  bool onlyIfMenuIsInteractable = true;
  bool onlyIfMenuIsTopLevel = true;
  bool onlyIfParentsAreInteractable = false;
  std::vector<platform::Ref<platform::Selectable>> onlyIfSelectablesAreInteractable;
  std::vector<platform::Ref<platform::GameObject>> onlyIfObjectsAreActive;
  std::vector<platform::Ref<platform::GameObject>> onlyIfObjectsAreNotActive;
  std::vector<platform::Ref<platform::GameObject>> onlyIfObjectsHaveFocus;
  bool clickSound = false;
  std::vector<std::string> keys;
  std::vector<int> actionIDs;
  bool invokeFromButton = false;
  platform::Event<> onKeyDown;

  // ---- looked up at run time
  platform::Ref<GameEngineMenu> menu;
  platform::Ref<platform::CanvasGroup> menuCanvasGroup;
  platform::Ref<platform::Selectable> selectable;
  platform::Ref<platform::Button> button;
  bool checkAndroidBackKey = false;

  /// Whether the conditions allow firing now.
  bool ConditionsHold() const;
  /// One frame's check (Update calls it); true when something fired.
  bool Check();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineKeyHandler>& t);

 private:
  void Fire();
};

}  // namespace kickabout
