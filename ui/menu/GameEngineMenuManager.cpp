/*
 * Keeps one panel current and switches panels in two ways. ShowMenu closes the current panel and
 * links the new one to it through previousMenu, while PushMenu leaves the covered panel open but
 * frozen on popMenus until PopMenu uncovers it. Both end in OpenMenu, which opens at once or
 * through a delayed call, and a back press picks the matching way back. StartGame runs a routine
 * that loads a scene; once its load operation is stored, back input and further StartGame calls
 * are ignored.
 */
#include "ui/menu/GameEngineMenuManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/CanvasGroup.h"
#include "quality/GameEngineQuality.h"
#include "ui/input/GameEngineInput.h"

namespace kickabout {

namespace {
// The manager of the running scene; set when one is created, cleared with it.
platform::Ref<GameEngineMenuManager>& CurrentManager() {
  static platform::Ref<GameEngineMenuManager> manager;
  return manager;
}

// A component marked for destruction still has a non-null pointer, so both tests are needed.
bool Alive(GameEngineMenu* m) { return m && !m->isDestroyPending(); }
}  // namespace

// OpenMenu schedules DelayedOpenMenu by this same string, so a rename has to change both places.
void GameEngineMenuManager::Describe(platform::TypeBuilder<GameEngineMenuManager>& t) {
  t.Field("intialMenu", &GameEngineMenuManager::intialMenu)
      .Field("initalMenuOpenDelayTime", &GameEngineMenuManager::initalMenuOpenDelayTime)
      .Field("canvasLoading", &GameEngineMenuManager::canvasLoading)
      .Method("DelayedOpenMenu", &GameEngineMenuManager::DelayedOpenMenu)
      .Method("BackMenu", &GameEngineMenuManager::BackMenu);
}

GameEngineMenuManager* GameEngineMenuManager::menuManager() { return CurrentManager().get(); }

void GameEngineMenuManager::Awake() {
  CurrentManager() = this;
  // The flag is static and outlives a scene, so a spinner still showing when the last scene went
  // could otherwise leave it set.
  GameEngineMenu::anySpinnerActive_ = false;
  if (canvasLoading) canvasLoading->SetActive(false);
}

void GameEngineMenuManager::OnDestroy() {
  // When the next manager's Awake has already run, the reference belongs to that one and must
  // stay.
  if (CurrentManager().get() == this) CurrentManager().Reset();
}

void GameEngineMenuManager::Start() {
  popMenus.clear();
  // If nothing is current yet, the first panel gets a null previousMenu and so forms the end of
  // the back chain.
  if (intialMenu) ShowMenu(intialMenu.get(), true, initalMenuOpenDelayTime);
}

void GameEngineMenuManager::Update() {
  if (loadOp_) return;  // a scene is on its way: no more back presses
  auto* input = platform::Runtime::Current().GetSubsystem<platform::InputSystem>();
  if (!input) return;
  // The devices are combined into one flag, so Escape and a controller button in the same frame
  // count as a single press.
  bool back = input->GetKeyDown(platform::Key::Escape);
  for (const platform::Joystick* j : input->joysticks())
    back = back || (j && j->GetButtonDown(platform::GamepadButton::B));
  if (back) OnBackPressed();
}

// Returns true when the press was used. With A shown and then B shown, B links to A and popMenus
// is empty, so back returns to A; with C pushed over B, popMenus holds B and C is popped instead.
bool GameEngineMenuManager::OnBackPressed() {
  GameEngineMenu* current = CurrentMenu.get();
  if (current && current->OnBackRequested()) return true;
  if (!current) return onBackWithoutMenu ? onBackWithoutMenu() : false;
  // The top panel goes: a pushed one uncovers what lies beneath, a shown one returns along its
  // back chain, and one with neither (an overlay pushed over nothing) simply closes.
  if (current->previousMenu && popMenus.empty())
    BackMenu();
  else
    PopMenu(current);
  return true;
}

// Closes the current panel first, then prepares and opens the new one. A null menu only closes,
// leaving no panel current; BackMenu relies on this at the end of the chain.
void GameEngineMenuManager::ShowMenu(GameEngineMenu* menu, bool setPrevious,
                                     float overrideOpenMenuTime, Callback onMenuOpen,
                                     Callback onMenuOpened, Callback onMenuClose,
                                     Callback onMenuClosed) {
  if (menu && CurrentMenu.get() == menu) return;
  // Kept as a string, not a reference, so that BackMenu can still log it when the panel is gone.
  if (menu) lastShownMenu = menu->gameObject().name();
  if (GameEngineMenu* old = CurrentMenu.get()) {
    if (old->canvasGroup()) old->canvasGroup()->interactable = false;
    old->IsClosing = true;
    old->OnMenuClosing();
    old->SetIsOpen(false);
  }
  GameEngineMenu* oldMenu = CurrentMenu.get();
  CurrentMenu = menu;
  if (!Alive(menu)) {
    CurrentMenu.Reset();
    return;
  }
  // The panel is wanted again while it is still closing. Rebinding the animator cuts the close
  // animation short, so the close and closed reports still outstanding are made here first. This
  // has to come before the callbacks are replaced below, so that the ones from the previous
  // showing receive them.
  if (menu->IsClosing && menu->animator()) {
    if (!menu->onMenuCloseCalled) menu->_OnMenuClose();
    if (!menu->onMenuClosedCalled) menu->_OnMenuClosed();
    menu->animator()->Rebind();
  }
  menu->onMenuOpen = std::move(onMenuOpen);
  menu->onMenuOpened = std::move(onMenuOpened);
  menu->onMenuClose = std::move(onMenuClose);
  menu->onMenuClosed = std::move(onMenuClosed);
  menu->gameObject().SetActive(true);
  // Keeps the back chain free of loops. After A, B and C are shown in turn, C links to B and B to
  // A; showing A from C finds A in that chain and leaves its link alone, so back from A does not
  // lead to C.
  if (setPrevious && (!oldMenu || oldMenu->previousMenu.get() != menu) &&
      !MenuChainContains(oldMenu, menu))
    menu->previousMenu = oldMenu;
  menu->transform().SetAsLastSibling();
  // Runs within the show request, even when the opening itself is delayed.
  menu->OnMenuOpening();
  OpenMenu(menu, overrideOpenMenuTime);
}

void GameEngineMenuManager::OpenMenu(GameEngineMenu* menu, float t) {
  if (!menu) return;
  // Exactly -1 selects the panel's own delay. A resulting 0 opens within this call, while 0.5 goes
  // through DelayedOpenMenu.
  if (t == -1.0f) t = menu->openDelayTime;
  if (t != 0.0f)
    Invoke("DelayedOpenMenu", t);
  else
    menu->SetIsOpen(true);
}

void GameEngineMenuManager::DelayedOpenMenu() {
  // The delayed call carries no panel: it opens whichever one is current when it fires, so a panel
  // replaced during the wait is not opened by it.
  if (CurrentMenu) CurrentMenu->SetIsOpen(true);
}

// Follows previousMenu starting with menuChain itself, so a chain contains its own first panel and
// a null chain contains nothing.
bool GameEngineMenuManager::MenuChainContains(GameEngineMenu* menuChain, GameEngineMenu* menu) {
  // The chain may loop when content wires panels badly; stop after a generous length.
  for (int guard = 0; menuChain && guard < 256; ++guard) {
    if (menuChain == menu) return true;
    menuChain = menuChain->previousMenu.get();
  }
  return false;
}

void GameEngineMenuManager::BackMenu() {
  if (!CurrentMenu) {
    if (lastShownMenu.empty())
      platform::Log::Error("GameEngineMenuManager: BackMenu requested with no CurrentMenu");
    else
      platform::Log::Error(
          "GameEngineMenuManager: BackMenu requested with no CurrentMenu (last: " + lastShownMenu +
          ", " + platform::Runtime::Current().activeSceneName() + ")");
    return;
  }
  // setPrevious is false so that the panel returned to keeps its own link: going from C back to B
  // leaves B linked to A, and the next back reaches A.
  ShowMenu(CurrentMenu->previousMenu.get(), false, -1.0f);
}

void GameEngineMenuManager::PushMenu(GameEngineMenu* menu, Callback onMenuOpen,
                                     Callback onMenuOpened, Callback onMenuClose,
                                     Callback onMenuClosed) {
  if (!menu || CurrentMenu.get() == menu) return;
  for (auto& m : popMenus)
    if (m.get() == menu) {
      // Popping erases from popMenus and invalidates the loop's iterators, so the loop must end
      // right after it.
      menu->PopMenu();
      break;
    }
  GameEngineMenu* old = CurrentMenu.get();
  if (!old)
    if (GameEngineInput* input = GameEngineInput::Instance())
      selectionBeforeOverlay_ = input->selectedObject();
  if (old) {
    // The covered panel is frozen, not closed; PopMenu undoes this with interactable,
    // EnableNavigation and OnMenuPoped.
    popMenus.emplace_back(old);
    old->DisableNavigation();
    old->OnMenuPush();
    if (old->canvasGroup()) old->canvasGroup()->interactable = false;
  }
  CurrentMenu = menu;
  if (!Alive(menu)) {
    CurrentMenu.Reset();
    return;
  }
  if (menu->IsClosing && menu->animator()) {
    menu->OnMenuClose();
    menu->OnMenuClosed();
    menu->animator()->Rebind();
    menu->IsClosing = false;
  }
  menu->onMenuOpen = std::move(onMenuOpen);
  menu->onMenuOpened = std::move(onMenuOpened);
  menu->onMenuClose = std::move(onMenuClose);
  menu->onMenuClosed = std::move(onMenuClosed);
  menu->OnMenuPreOpen();
  menu->gameObject().SetActive(true);
  // A pushed panel has no back chain. The null link makes OnBackPressed pop it rather than call
  // BackMenu.
  menu->previousMenu.Reset();
  menu->transform().SetAsLastSibling();
  menu->OnMenuOpening();
  OpenMenu(menu, -1.0f);
  if (old) old->OnMenuPushed();
}

void GameEngineMenuManager::PopMenu(GameEngineMenu* popMenu) {
  if (!popMenu) return;
  using S = GameEngineMenu::MenuState;
  // A panel still on its way to opened is only marked with requestClosing, and its closing is not
  // started here. The stack below is updated at once in either case.
  if (popMenu->state == S::Opening || popMenu->state == S::Open) {
    popMenu->requestClosing = true;
  } else {
    popMenu->IsClosing = true;
    popMenu->OnMenuClosing();
    popMenu->SetIsOpen(false);
  }
  // Entries whose panel is gone are dropped too, so the back() taken below is not null.
  std::erase_if(popMenus, [&](const auto& m) { return m.get() == popMenu || !m; });
  // With popMenus holding A and B under the current C, popping C makes B current and leaves A on
  // the stack.
  if (CurrentMenu.get() == popMenu && !popMenus.empty()) {
    GameEngineMenu* back = popMenus.back().get();
    popMenus.pop_back();
    CurrentMenu = back;
    if (back->canvasGroup()) back->canvasGroup()->interactable = true;
    back->EnableNavigation();
    back->OnMenuPoped(popMenu);
    return;
  }
  // Has to be read before the reset, after which the comparison would be false.
  const bool wasCurrent = CurrentMenu.get() == popMenu;
  CurrentMenu.Reset();
  // The screen beneath takes the focus back where it was.
  if (wasCurrent && selectionBeforeOverlay_ && selectionBeforeOverlay_->activeInHierarchy())
    if (GameEngineInput* input = GameEngineInput::Instance())
      input->SelectObject(selectionBeforeOverlay_.get());
  selectionBeforeOverlay_.Reset();
}

// A covered panel may still be open, but it fails the CurrentMenu test.
bool GameEngineMenuManager::IsTopLevelAndOpen(GameEngineMenu* menu) const {
  return menu && menu->IsOpen() && menu->gameObject().activeSelf() && CurrentMenu.get() == menu &&
         !menu->IsClosing;
}

void GameEngineMenuManager::StartGame(platform::Component* caller_, const std::string& sceneName,
                                      bool showLoadingCanvas) {
  // Nothing here clears loadOp_ after a load, so it also blocks later calls. An unknown scene name
  // leaves it null, and StartGame can then be tried again.
  if (loadOp_) {
    platform::Log::Warning("GameEngineMenuManager: a scene is already loading; '" + sceneName +
                           "' ignored");
    return;
  }
  caller = caller_;
  if (canvasLoading && showLoadingCanvas) {
    canvasLoading->SetActive(true);
    canvasLoading->transform().SetAsLastSibling();
  }
  StartRoutine(LoadLevel(sceneName));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first co_await.
platform::Routine GameEngineMenuManager::LoadLevel(std::string sceneName) {
  platform::Runtime& rt = platform::Runtime::Current();
  if (!rt.SceneExists(sceneName)) {
    platform::Log::Error("GameEngineMenuManager: scene '" + sceneName + "' could not be loaded");
    if (canvasLoading) canvasLoading->SetActive(false);
    co_return;
  }
  loadOp_ = rt.LoadSceneAsync(sceneName);
  // Activation is held back so that the resolution is applied before the new scene starts. The
  // loop therefore waits for 0.9, not for completion.
  loadOp_->allowSceneActivation = false;
  while (loadOp_->progress() < 0.9f && !loadOp_->isDone()) co_await platform::NextFrame{};
  // The render resolution of the stored quality choice takes effect with the new scene.
  if (GameEngineQuality* quality = GameEngineQuality::Instance())
    quality->ApplyResolution(quality->GetResolution());
  loadOp_->allowSceneActivation = true;
}

}  // namespace kickabout
