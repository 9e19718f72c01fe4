#pragma once
// Base of every animated panel: a component on the panel's root object together with an
// Animator (parameters "IsOpen" and "DidOpen", a "Closed" state, an opening state carrying
// GameEngineMenuAnimationBehaviourOpen and a closing state carrying
// GameEngineMenuAnimationBehaviourClose) and a CanvasGroup. The scene's GameEngineMenuManager
// (the object named "MenuManager") shows, pushes and pops panels; the animator drives the
// lifecycle hooks below.
//
// A component deriving from this class that has no animator on its object (the level
// controller is one) is not a panel: it stays active, is never stretched or faded, and every
// open or close request on it is a no-op.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Animator;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform

namespace kickabout {

class GameEngineMenuManager;

class GameEngineMenu : public platform::Component {
  KB_COMPONENT(GameEngineMenu, platform::Component)

 public:
  /// Lifecycle of a panel, in the order it runs through.
  enum class MenuState { Closed = 0, Opening, Open, Opened, Closing, Close };
  using Callback = std::function<void()>;

  // ---- content fields
  /// Location announced to GameEngine when the panel has opened ("" = none).
  std::string location;
  /// Seconds between a show request with delay -1 and the panel's opening.
  float openDelayTime = 0.0f;
  /// Open and close without the animator (alpha set at once).
  bool openImmediateAndSkipAnimation = false;
  bool dontShowNewsFeed = false;
  /// Canvas alpha set when the panel opens and after it closed.
  float initialCanvasAlpha = 1.0f;
  /// Objects hidden with the panel when it is created.
  std::vector<platform::Ref<platform::GameObject>> associatedObjects;
  /// Sound name played by the open animation's audio event ("" = none); see OnMenuAudioAnimationEvent.
  std::string audioClipOpen;
  /// Set by the manager: the panel BackMenu returns to.
  platform::Ref<GameEngineMenu> previousMenu;
  /// Objects to select first when navigating by keys or controller.
  std::vector<platform::Ref<platform::GameObject>> initialSelectables;

  // ---- run-time state
  MenuState state = MenuState::Closed;
  bool IsClosing = false;
  bool requestClosing = false;
  bool didOpen = false;
  bool onMenuCloseCalled = false;
  bool onMenuClosedCalled = false;
  bool navigationJustEnabled = false;
  float timeSinceOpenMenu = 0.0f;
  float spinnerTimeout = 0.0f;
  Callback onMenuOpen, onMenuOpened, onMenuClose, onMenuClosed;

  /// False without an animator or before it is bound; else the animator's "IsOpen".
  bool IsOpen() const;
  /// Opens (true) or closes (false) the panel; see the .cpp for the two paths.
  void SetIsOpen(bool open);
  static bool IsAnySpinnerActive() { return anySpinnerActive_; }
  bool IsInteractable() const;
  /// A real panel: it has an animator and a canvas group.
  bool IsPanel() const;

  void AddInitialSelectable(platform::GameObject* selectable);
  void RemoveInitialSelectable(platform::GameObject* selectable);

  // ---- spinner (an overlay from the template "GameEnginePanelSpinner")
  /// timeout <= 0: stays until hidden.
  void ShowSpinner(const std::string& text = "", float timeout = -1.0f);
  /// Only while shown; timeout -1 keeps the current one.
  void UpdateSpinner(const std::string& text = "", float timeout = -1.0f);
  void HideSpinner();
  bool IsSpinnerActive() const { return spinner_ != nullptr; }

  /// Called by an event of the open animation: plays `audioClipOpen` once while open.
  void OnMenuAudioAnimationEvent();
  /// Asks the scene's manager to pop this panel.
  virtual void PopMenu();

  // ---- hooks for derived panels (call the base when overriding)
  virtual void OnMenuOpening();
  virtual void OnMenuOpen();
  virtual void OnMenuOpened();
  virtual void OnMenuClosing();
  virtual void OnMenuClose();
  virtual void OnMenuClosed();
  virtual void OnMenuPreOpen() {}
  /// This panel is being covered by a pushed one.
  virtual void OnMenuPush() {}
  /// This panel has been covered (the pushed one is opening).
  virtual void OnMenuPushed() {}
  /// The panel that covered this one was popped.
  virtual void OnMenuPoped(GameEngineMenu* /*popped*/) {}
  /// A back press while this panel is current; true when the panel dealt with it itself.
  virtual bool OnBackRequested() { return false; }
  /// Runs after all updates while autoplay drives menus.
  virtual void UpdateAutoplay() {}

  // ---- wrappers the behaviours and the manager call (hook, then callback)
  void _OnMenuOpen();
  void _OnMenuOpened();
  void _OnMenuClose();
  void _OnMenuClosed();

  /// Navigation freeze while covered by a pushed panel.
  void DisableNavigation();
  void EnableNavigation();
  /// Disables the animator (scheduled for the frame after the panel opened).
  void DisableMenuAnimator();

  platform::Animator* animator() const { return animator_.get(); }
  platform::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
  GameEngineMenuManager* menuManager() const { return manager_.get(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Describe(platform::TypeBuilder<GameEngineMenu>& t);

 private:
  static inline bool anySpinnerActive_ = false;
  friend class GameEngineMenuManager;
  platform::Ref<platform::Animator> animator_;
  platform::Ref<platform::CanvasGroup> canvasGroup_;
  platform::Ref<GameEngineMenuManager> manager_;
  platform::Ref<platform::GameObject> spinner_;
  platform::Ref<platform::GameObject> lastSelectedObject_;
  std::vector<platform::Ref<platform::Component>> frozenButtons_;
  std::vector<int> savedNavigation_;
};

}  // namespace kickabout
