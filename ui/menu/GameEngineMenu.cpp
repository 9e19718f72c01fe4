/*
 * Runs a menu panel through its life cycle, from hidden through opening and opened to closed, and
 * blocks its input whenever it should not react. SetIsOpen drives the animator's "IsOpen"
 * parameter, or calls the opening hooks itself when animation is skipped. The underscore-prefixed
 * methods run a hook first and then the optional callback. Spinner and life cycle share the canvas
 * group's input flags, while the navigation freeze works on the single controls. Objects lacking
 * an Animator or a CanvasGroup are not panels, and SetIsOpen ignores them.
 */
#include "ui/menu/GameEngineMenu.h"

#include "framework/core/GameEngine.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "ui/focus/GameEngineFocusable.h"
#include "ui/input/GameEngineInput.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/menu/Autoplay.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

// "DisableMenuAnimator" is also the name passed to Invoke and CancelInvoke below, so a rename has
// to change all of these places.
void GameEngineMenu::Describe(platform::TypeBuilder<GameEngineMenu>& t) {
  t.Field("location", &GameEngineMenu::location)
      .Field("openDelayTime", &GameEngineMenu::openDelayTime)
      .Field("openImmediateAndSkipAnimation", &GameEngineMenu::openImmediateAndSkipAnimation)
      .Field("dontShowNewsFeed", &GameEngineMenu::dontShowNewsFeed)
      .Field("initialCanvasAlpha", &GameEngineMenu::initialCanvasAlpha)
      .Field("associatedObjects", &GameEngineMenu::associatedObjects)
      .Field("audioClipOpen", &GameEngineMenu::audioClipOpen)
      .Field("initialSelectables", &GameEngineMenu::initialSelectables)
      .Method("DisableMenuAnimator", &GameEngineMenu::DisableMenuAnimator)
      .Method("OnMenuAudioAnimationEvent", &GameEngineMenu::OnMenuAudioAnimationEvent)
      .Method("PopMenu", &GameEngineMenu::PopMenu);
}

bool GameEngineMenu::IsPanel() const { return animator_ && canvasGroup_; }

void GameEngineMenu::Awake() {
  animator_ = gameObject().GetComponent<platform::Animator>();
  canvasGroup_ = gameObject().GetComponent<platform::CanvasGroup>();
  // Looked up before the panel check, so components that are not panels get their manager too.
  if (platform::GameObject* go = platform::Runtime::Current().Find("MenuManager", true))
    manager_ = go->GetComponent<GameEngineMenuManager>();
  // Only a real panel hides and stretches itself: a component that merely derives from the
  // panel base (the level controller) must keep running.
  if (!IsPanel()) return;
  gameObject().SetActive(false);
  for (auto& obj : associatedObjects)
    if (obj) obj->SetActive(false);
  canvasGroup_->alpha = 0.0f;
  canvasGroup_->interactable = false;
  canvasGroup_->blocksRaycasts = false;
  if (auto* rt = gameObject().GetComponent<platform::RectTransform>()) {
    // With the anchors on the parent's corners, zero offsets make the panel fill its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
}

void GameEngineMenu::OnDestroy() {
  // A panel destroyed with its spinner showing does not go through HideSpinner, so the flag is
  // cleared here.
  if (spinner_) anySpinnerActive_ = false;
}

void GameEngineMenu::Update() {
  timeSinceOpenMenu += platform::Time::deltaTime();
  // Only a positive timeout counts down; with zero or less the spinner stays until HideSpinner is
  // called. A timeout of 2 with updates of 0.5 seconds hides it on the fourth update.
  if (spinner_ && spinnerTimeout > 0.0f) {
    spinnerTimeout -= platform::Time::deltaTime();
    if (spinnerTimeout <= 0.0f) HideSpinner();
  }
}

void GameEngineMenu::LateUpdate() {
  if (Autoplay::Instantiated()) {
    Autoplay* autoplay = Autoplay::Instance();
    if (autoplay && autoplay->isAutoplayActive && IsPanel() && IsOpen() && IsInteractable() &&
        !IsSpinnerActive())
      UpdateAutoplay();
  }
  // EnableNavigation sets this flag, and it lasts only until the next LateUpdate.
  navigationJustEnabled = false;
}

// Reads the requested state, not the progress of the animation: it is already true while the panel
// is still animating open.
bool GameEngineMenu::IsOpen() const {
  platform::Animator* a = animator_.get();
  if (!a || !a->isInitialized()) return false;
  return a->GetBool("IsOpen");
}

void GameEngineMenu::SetIsOpen(bool open) {
  platform::Animator* a = animator_.get();
  if (!a || !canvasGroup_) return;  // not a panel: nothing to open or close
  if (openImmediateAndSkipAnimation) {
    // The animator is switched off so that it does not write over the alpha set here. OnMenuOpen
    // resets alpha to initialCanvasAlpha, so the full value has to follow it.
    a->SetEnabled(false);
    if (open) {
      OnMenuOpen();
      canvasGroup_->alpha = 1.0f;
      OnMenuOpened();
    } else {
      // The animator was switched off after opening and must run again to play the closed state.
      a->SetEnabled(true);
      a->Play("Closed");
    }
    a->SetBool("IsOpen", open);
    return;
  }
  // Only a real change wakes the animator. A pending DisableMenuAnimator from an earlier opening
  // is cancelled, as it would otherwise stop the new animation.
  if (a->GetBool("IsOpen") != open) {
    a->SetEnabled(true);
    CancelInvoke("DisableMenuAnimator");
    if (open) {
      onMenuCloseCalled = false;
      onMenuClosedCalled = false;
    }
  }
  a->SetBool("IsOpen", open);
}

bool GameEngineMenu::IsInteractable() const {
  return gameObject().activeInHierarchy() && canvasGroup_ && canvasGroup_->interactable &&
         !IsSpinnerActive();
}

void GameEngineMenu::AddInitialSelectable(platform::GameObject* selectable) {
  if (selectable) initialSelectables.emplace_back(selectable);
}

void GameEngineMenu::RemoveInitialSelectable(platform::GameObject* selectable) {
  if (!selectable) return;
  // Removes every matching entry, since AddInitialSelectable does not filter out duplicates.
  std::erase_if(initialSelectables, [&](const auto& r) { return r.get() == selectable; });
}

// ---------------------------------------------------------------- spinner

namespace {
// Spinner texts are table keys (a text already translated passes through unchanged).
std::string Translated(const std::string& text) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  return l ? l->Translate(text) : text;
}
}  // namespace

// A repeated call keeps the existing spinner and replaces its timeout; an empty text leaves the
// label as it is.
void GameEngineMenu::ShowSpinner(const std::string& text, float timeout) {
  if (canvasGroup_) {
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
  }
  spinnerTimeout = timeout;
  if (!spinner_) {
    spinner_ = platform::Runtime::Current().Instantiate("GameEnginePanelSpinner", &transform());
    if (!spinner_) {
      platform::Log::Error("GameEngineMenu: the spinner template could not be loaded");
      return;
    }
    anySpinnerActive_ = true;
  }
  if (!text.empty())
    if (auto* label = spinner_->GetComponentInChildren<platform::Text>(true)) label->SetText(Translated(text));
}

void GameEngineMenu::UpdateSpinner(const std::string& text, float timeout) {
  if (!spinner_) return;
  if (!text.empty())
    if (auto* label = spinner_->GetComponentInChildren<platform::Text>(true)) label->SetText(Translated(text));
  // -1 keeps the time that remains, while 0 ends the countdown and leaves the spinner up.
  if (timeout != -1.0f) spinnerTimeout = timeout;
}

void GameEngineMenu::HideSpinner() {
  // Without a spinner the input flags stay untouched, so a stray call cannot enable a panel that
  // is closed or still opening.
  if (!spinner_) return;
  if (canvasGroup_) {
    canvasGroup_->interactable = true;
    canvasGroup_->blocksRaycasts = true;
  }
  platform::Runtime::Current().Destroy(spinner_.get());
  // Cleared at once so that the next ShowSpinner creates a new spinner instead of reusing the
  // destroyed one.
  spinner_.Reset();
  anySpinnerActive_ = false;
}

// ---------------------------------------------------------------- hooks

void GameEngineMenu::OnMenuAudioAnimationEvent() {
  // The IsOpen test keeps the opening sound silent if the event arrives while the panel is
  // closing.
  if (audioClipOpen.empty() || !IsOpen()) return;
  if (manager_) manager_->PlayUiSound(audioClipOpen);
}

void GameEngineMenu::PopMenu() {
  if (manager_) manager_->PopMenu(this);
}

void GameEngineMenu::OnMenuOpening() {
  // Drops an old close request; one made after this point is carried out at the end of
  // OnMenuOpened.
  requestClosing = false;
  timeSinceOpenMenu = 0.0f;
  state = MenuState::Opening;
}

// Input stays off until OnMenuOpened, so controls cannot be used during the opening animation.
void GameEngineMenu::OnMenuOpen() {
  if (canvasGroup_) {
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
    canvasGroup_->alpha = initialCanvasAlpha;
  }
  state = MenuState::Open;
}

void GameEngineMenu::OnMenuOpened() {
  Invoke("DisableMenuAnimator", 0.0f);
  // Set before the newsfeed step below, which passes on the engine's location. A menu with an
  // empty location leaves the previous one in force.
  if (!location.empty() && GameEngine::Instantiated()) GameEngine::Instance()->SetLocation(location);
  if (canvasGroup_) {
    canvasGroup_->interactable = true;
    canvasGroup_->blocksRaycasts = true;
  }
  state = MenuState::Opened;
  // Keys, controllers and remotes start on the panel's first control.
  if (!initialSelectables.empty())
    if (GameEngineInput* input = GameEngineInput::Instance()) (void)input->SelectObject(initialSelectables);
  // The newsfeed (created with the framework at start) may show itself here.
  if (!dontShowNewsFeed && GameEngineNewsfeed::Instantiated())
    if (GameEngineNewsfeed* feed = GameEngineNewsfeed::Instance())
      feed->OnShowNewsfeed(GameEngine::Instantiated() ? GameEngine::Instance()->location() : location);
  // A close requested during opening is held back until here, so the panel finishes opening before
  // it starts to close.
  if (requestClosing) {
    IsClosing = true;
    OnMenuClosing();
    SetIsOpen(false);
  }
}

void GameEngineMenu::OnMenuClosing() { state = MenuState::Closing; }

void GameEngineMenu::OnMenuClose() {
  if (canvasGroup_) {
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
  }
  state = MenuState::Close;
}

void GameEngineMenu::OnMenuClosed() {
  gameObject().SetActive(false);
  // Puts alpha back to its starting value for the next opening.
  if (canvasGroup_) canvasGroup_->alpha = initialCanvasAlpha;
  state = MenuState::Closed;
}

// The hook runs before the callback, so listeners already see the new state and input flags.
void GameEngineMenu::_OnMenuOpen() {
  OnMenuOpen();
  if (onMenuOpen) onMenuOpen();
}

void GameEngineMenu::_OnMenuOpened() {
  OnMenuOpened();
  if (onMenuOpened) onMenuOpened();
}

void GameEngineMenu::_OnMenuClose() {
  onMenuCloseCalled = true;
  OnMenuClose();
  if (onMenuClose) onMenuClose();
}

void GameEngineMenu::_OnMenuClosed() {
  // Cleared before the hook and the callback, so both see the close as finished.
  IsClosing = false;
  onMenuClosedCalled = true;
  OnMenuClosed();
  if (onMenuClosed) onMenuClosed();
}

void GameEngineMenu::DisableMenuAnimator() {
  if (animator_) animator_->SetEnabled(false);
}

// ---------------------------------------------------------------- navigation freeze

void GameEngineMenu::DisableNavigation() {
  if (platform::EventSystem* es = platform::EventSystem::current())
    lastSelectedObject_ = es->currentSelectedGameObject();
  // EnableNavigation has to run before this is called again: a second pass would save the None
  // modes set below and lose the real ones.
  frozenButtons_.clear();
  savedNavigation_.clear();
  for (platform::Selectable* s : gameObject().GetComponentsInChildren<platform::Selectable>(true)) {
    // The two lists are parallel: entry i of savedNavigation_ belongs to entry i of
    // frozenButtons_, so they must grow and be cleared together.
    frozenButtons_.emplace_back(s);
    savedNavigation_.push_back(static_cast<int>(s->navigation.mode));
    s->navigation.mode = platform::Navigation::Mode::None;  // explicit targets are kept
    if (auto* f = s->gameObject().GetComponent<GameEngineFocusable>()) {
      f->savedNavigation = savedNavigation_.back();
      f->disableNavigation = true;
    }
  }
}

void GameEngineMenu::EnableNavigation() {
  // Entries that no longer yield a Selectable are skipped by index, which keeps the remaining
  // controls paired with their own modes.
  for (size_t i = 0; i < frozenButtons_.size(); ++i)
    if (auto* s = dynamic_cast<platform::Selectable*>(frozenButtons_[i].get())) {
      s->navigation.mode = static_cast<platform::Navigation::Mode>(savedNavigation_[i]);
      if (auto* f = s->gameObject().GetComponent<GameEngineFocusable>()) f->disableNavigation = false;
    }
  frozenButtons_.clear();
  savedNavigation_.clear();
  // The selection returns only after the modes are restored, so the selected control can be
  // navigated from straight away.
  if (lastSelectedObject_)
    if (platform::EventSystem* es = platform::EventSystem::current())
      es->SetSelectedGameObject(lastSelectedObject_.get());
  navigationJustEnabled = true;
}

}  // namespace kickabout
