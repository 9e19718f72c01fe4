#pragma once
// The scene's panel manager (one per scene, on the object named "MenuManager"): which panel is
// current, the back chain through `previousMenu`, the stack of panels covered by pushed
// overlays, and scene loading behind a loading panel. Back input (Escape, which is also the
// platform's back key, and controller B) is read every frame and handed to OnBackPressed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"
#include "ui/menu/GameEngineMenu.h"

namespace platform {
class GameObject;
class SceneLoadOperation;
}  // namespace platform

namespace kickabout {

class GameEngineMenuManager : public platform::Component {
  KB_COMPONENT(GameEngineMenuManager, platform::Component)

 public:
  using Callback = GameEngineMenu::Callback;

  // ---- content fields
  /// Panel shown when the manager first becomes active (none: nothing is shown).
  platform::Ref<GameEngineMenu> intialMenu;
  float initalMenuOpenDelayTime = 0.0f;
  /// Shown while a scene loads (kept hidden otherwise).
  platform::Ref<platform::GameObject> canvasLoading;

  // ---- state
  platform::Ref<GameEngineMenu> CurrentMenu;
  std::vector<platform::Ref<GameEngineMenu>> popMenus;
  std::string lastShownMenu;
  platform::Ref<platform::Component> caller;

  /// The manager of the running scene, or nullptr.
  static GameEngineMenuManager* menuManager();

  void ShowMenu(GameEngineMenu* menu, bool setPrevious, float overrideOpenMenuTime,
                Callback onMenuOpen, Callback onMenuOpened, Callback onMenuClose,
                Callback onMenuClosed);
  void ShowMenu(GameEngineMenu* menu, bool setPrevious = true, float overrideOpenMenuTime = -1.0f) {
    ShowMenu(menu, setPrevious, overrideOpenMenuTime, nullptr, nullptr, nullptr, nullptr);
  }
  void ShowMenu(GameEngineMenu* menu, Callback onMenuOpen, Callback onMenuOpened,
                Callback onMenuClose, Callback onMenuClosed) {
    ShowMenu(menu, true, -1.0f, std::move(onMenuOpen), std::move(onMenuOpened),
             std::move(onMenuClose), std::move(onMenuClosed));
  }
  void BackMenu();
  void PushMenu(GameEngineMenu* menu, Callback onMenuOpen = nullptr,
                Callback onMenuOpened = nullptr, Callback onMenuClose = nullptr,
                Callback onMenuClosed = nullptr);
  void PopMenu(GameEngineMenu* popMenu);
  void OpenMenu(GameEngineMenu* menu, float overrideOpenMenuTime);
  void DelayedOpenMenu();
  static bool MenuChainContains(GameEngineMenu* menuChain, GameEngineMenu* menu);
  bool IsTopLevelAndOpen(GameEngineMenu* menu) const;
  GameEngineMenu* GetPreviousMenu() const { return nullptr; }

  /// Loads `sceneName` in the background behind the loading panel; the new scene activates
  /// once the load has reached 0.9.
  void StartGame(platform::Component* caller_, const std::string& sceneName,
                 bool showLoadingCanvas);
  platform::Routine LoadLevel(std::string sceneName);
  /// The background load started by StartGame (nullptr before).
  const std::shared_ptr<platform::SceneLoadOperation>& loadOperation() const { return loadOp_; }

  /// What the back input does: the current panel's own back handler when it takes the press;
  /// else a panel with a back chain goes back along it and any other panel is popped. With no
  /// panel open, onBackWithoutMenu decides (false when there is none).
  bool OnBackPressed();
  /// Called for a back press with no panel open (set by the scene's owner, e.g. the main menu).
  std::function<bool()> onBackWithoutMenu;
  /// Plays a named UI sound; the game installs the player (the framework knows no sound bank).
  std::function<void(const std::string&)> uiSoundPlayer;
  void PlayUiSound(const std::string& name) const {
    if (uiSoundPlayer) uiSoundPlayer(name);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(platform::TypeBuilder<GameEngineMenuManager>& t);

 private:
  std::shared_ptr<platform::SceneLoadOperation> loadOp_;
  /// The control that had the focus when a panel was pushed over a screen that is no panel;
  /// it gets the focus back when that panel is popped.
  platform::Ref<platform::GameObject> selectionBeforeOverlay_;
};

}  // namespace kickabout
