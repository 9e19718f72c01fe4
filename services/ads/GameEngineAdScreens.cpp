/*
 * Shows simulated adverts as canvases made from templates. PresentFullScreen creates an
 * interstitial or rewarded canvas and gives it the callback; the canvas mutes the sound, blocks
 * the current menu and counts down until Close restores both and reports the result. The closed_
 * flag and the emptied onDone keep that result from being reported twice, whether the screen ends
 * through Close or OnDestroy. The banner is a separate canvas that is kept and reused until it is
 * removed with destroy set.
 */
#include "services/ads/GameEngineAdScreens.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/input/GameEngineInput.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
// Looks up the menu that is current at the time of the call; null when there is no manager, no
// current menu or no group.
platform::CanvasGroup* CurrentMenuGroup() {
  GameEngineMenuManager* manager = GameEngineMenuManager::menuManager();
  GameEngineMenu* menu = manager ? manager->CurrentMenu.get() : nullptr;
  return menu ? menu->canvasGroup() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- full-screen ads

void GameEngineAdCanvas::Describe(platform::TypeBuilder<GameEngineAdCanvas>& t) {
  t.Field("duration", &GameEngineAdCanvas::duration)
      .Field("labelCountdown", &GameEngineAdCanvas::labelCountdown)
      .Field("labelClose", &GameEngineAdCanvas::labelClose)
      .Field("progressBar", &GameEngineAdCanvas::progressBar);
}

void GameEngineInterstitialCanvas::Describe(platform::TypeBuilder<GameEngineInterstitialCanvas>& t) {
  t.Method("OnClick", &GameEngineInterstitialCanvas::OnClick);
}

void GameEngineRewardedCanvas::Describe(platform::TypeBuilder<GameEngineRewardedCanvas>& t) {
  t.Method("OnClickComplete", &GameEngineRewardedCanvas::OnClickComplete)
      .Method("OnClickAbort", &GameEngineRewardedCanvas::OnClickAbort)
      .Method("OnClickClose", &GameEngineRewardedCanvas::OnClickClose);
}

void GameEngineAdCanvas::Awake() {
  remaining = duration;
  // Update compares against this frame before it accepts a key press.
  openedFrame_ = platform::Time::frameCount();
  // The game goes quiet and the menu beneath stops reacting while the ad is up.
  platform::AudioListener::SetVolume(0.0f);
  if (platform::CanvasGroup* group = CurrentMenuGroup()) {
    // The earlier value is kept so that Close does not enable a menu that was already blocked.
    menuWasInteractable_ = group->interactable;
    group->interactable = false;
    menuTouched_ = true;
  }
  UpdateLabels();
}

void GameEngineAdCanvas::Update() {
  if (closed_) return;
  // Unscaled time keeps the countdown running when the game's time scale is zero.
  remaining -= platform::Time::unscaledDeltaTime();
  UpdateLabels();
  if (remaining <= 0.0f) {
    remaining = 0.0f;
    OnCountdownEnded();
    return;
  }
  // Keyboard and controller players close the screen like its close button: Back or Confirm.
  // Not in the frame the screen opened, whose key press asked for the ad.
  if (platform::Time::frameCount() > openedFrame_) {
    GameEngineInput* input = GameEngineInput::Instance();
    if (input && (input->GetButtonDown("UICancel") || input->GetButtonDown("UISubmit"))) OnCloseClicked();
  }
}

void GameEngineAdCanvas::OnDestroy() {
  // Removed without a close (runtime teardown): the ad counts as skipped. Nothing else is
  // touched here: the object is already going and the services may be gone.
  if (closed_) return;
  closed_ = true;
  // Moving the callback out and clearing the member first means nothing can call it again through
  // this object.
  auto done = std::move(onDone);
  onDone = nullptr;
  if (done) done(platform::AdFinishResult::Skipped);
}

std::string GameEngineAdCanvas::CountdownText() const {
  // Rounds up, so 4.2 seconds left reads 5 and the last fraction of a second still reads 1.
  return std::to_string(static_cast<int>(std::ceil(remaining)));
}

std::string GameEngineInterstitialCanvas::CountdownText() const {
  // Adds the sentence around the plain number from the base class; the rewarded canvas does the
  // same with its own text.
  return GameEngineLocalization::Localized("Closes in {0} s", {GameEngineAdCanvas::CountdownText()});
}

std::string GameEngineRewardedCanvas::CountdownText() const {
  return GameEngineLocalization::Localized("Reward in {0} s", {GameEngineAdCanvas::CountdownText()});
}

// One button with two meanings: after the countdown it completes the ad, before that it aborts it.
void GameEngineRewardedCanvas::OnClickClose() {
  if (remaining <= 0.0f)
    OnClickComplete();
  else
    OnClickAbort();
}

void GameEngineAdCanvas::UpdateLabels() {
  if (labelCountdown) labelCountdown->SetText(CountdownText());
  if (progressBar && duration > 0.0f) {
    // With 2 of 5 seconds left the bar is 0.6 full. The clamp absorbs the last frame's overshoot,
    // when remaining is below zero, and the duration test above avoids a division by zero.
    const float done = std::clamp(1.0f - remaining / duration, 0.0f, 1.0f);
    progressBar->SetAnchorMax({done, progressBar->anchorMax().y});
  }
}

// Ends the screen once; later calls return at the flag. Sound and menu are restored first, and the
// callback runs last, when the screen has already been given up for destruction.
void GameEngineAdCanvas::Close(platform::AdFinishResult result) {
  if (closed_) return;
  closed_ = true;
  platform::AudioListener::SetVolume(1.0f);
  // Restores only if Awake actually found a menu to block.
  if (menuTouched_)
    if (platform::CanvasGroup* group = CurrentMenuGroup()) group->interactable = menuWasInteractable_;
  // Held in a local variable, so the call below does not depend on the canvas after Destroy.
  auto done = std::move(onDone);
  onDone = nullptr;
  if (platform::Runtime::HasCurrent()) platform::Runtime::Current().Destroy(&gameObject());
  if (done) done(result);
}

// ---------------------------------------------------------------- banner

void GameEngineBannerCanvas::Describe(platform::TypeBuilder<GameEngineBannerCanvas>& t) {
  t.Method("MoveToFront", &GameEngineBannerCanvas::MoveToFront);
}

// Repeated every 0.1 seconds because a sibling added later would otherwise stay in front of the
// banner.
void GameEngineBannerCanvas::Awake() { InvokeRepeating("MoveToFront", 0.1f, 0.1f); }

void GameEngineBannerCanvas::MoveToFront() { transform().SetAsLastSibling(); }

// ---------------------------------------------------------------- presenter

void GameEngineAdScreens::RegisterTypes() {
  platform::TypeOf<GameEngineInterstitialCanvas>();
  platform::TypeOf<GameEngineRewardedCanvas>();
  platform::TypeOf<GameEngineBannerCanvas>();
  platform::TypeOf<GameEngineBannerAffectedArea>();
}

GameEngineAdScreens::~GameEngineAdScreens() {
  // The canvas can outlive this presenter; without its callback it closes without reporting to
  // anyone.
  if (GameEngineAdCanvas* canvas = current_.get()) canvas->onDone = nullptr;
}

// Returns true once the screen is up and owns the callback. On false, done has not been called and
// will not be, so the caller must handle that case itself.
bool GameEngineAdScreens::PresentFullScreen(const std::string& placement, platform::AdPlacementKind kind,
                                            std::function<void(platform::AdFinishResult)> done) {
  // Refuses a second full-screen ad while current_ still refers to one.
  if (!platform::Runtime::HasCurrent() || current_) return false;
  const char* name = kind == platform::AdPlacementKind::Rewarded ? "GameEngineRewardedCanvas"
                                                                 : "GameEngineInterstitialCanvas";
  platform::GameObject* go = platform::Runtime::Current().Instantiate(name, parent_);
  GameEngineAdCanvas* canvas = go ? go->GetComponent<GameEngineAdCanvas>() : nullptr;
  // Covers both a template that could not be created and one without an ad canvas; in the second
  // case the stray object is destroyed.
  if (!canvas) {
    platform::Log::Error(std::string("GameEngineAdScreens: the template ") + name + " could not be shown");
    if (go) platform::Runtime::Current().Destroy(go);
    return false;
  }
  platform::Log::Info(std::string("GameEngineAdScreens: showing the simulated ") +
            (kind == platform::AdPlacementKind::Rewarded ? "rewarded video" : "interstitial") + " for placement " +
            placement);
  canvas->onDone = std::move(done);
  current_ = canvas;
  return true;
}

void GameEngineAdScreens::PresentBanner(const std::string& placement, platform::AdBannerPosition position) {
  if (!platform::Runtime::HasCurrent()) return;
  // An existing banner, even a hidden one, is reused: it is only pinned again and shown.
  if (!banner_) {
    banner_ = platform::Runtime::Current().Instantiate("GameEngineBannerCanvas", parent_);
    if (!banner_) {
      platform::Log::Error("GameEngineAdScreens: the template GameEngineBannerCanvas could not be shown");
      return;
    }
    platform::Log::Info("GameEngineAdScreens: showing the simulated banner for placement " + placement);
  }
  // The strip is the canvas's first child: pin it to the chosen edge.
  platform::Transform& root = banner_->transform();
  if (root.childCount() > 0)
    if (auto* strip = root.GetChild(0)->gameObject().GetComponent<platform::RectTransform>()) {
      // Anchors and pivot share the same y, so the strip's own edge lies flush with the screen
      // edge: 1 is the top, 0 the bottom.
      const float y = position == platform::AdBannerPosition::TopCenter ? 1.0f : 0.0f;
      strip->SetAnchorMin({0.5f, y});
      strip->SetAnchorMax({0.5f, y});
      strip->SetPivot({0.5f, y});
    }
  banner_->SetActive(true);
}

// Without destroy the banner is only hidden, ready for the next PresentBanner. The same happens
// when no runtime is current to destroy it.
void GameEngineAdScreens::RemoveBanner(bool destroy) {
  if (!banner_) return;
  if (destroy && platform::Runtime::HasCurrent()) {
    platform::Runtime::Current().Destroy(banner_.get());
    // Cleared so that the next PresentBanner creates a new banner.
    banner_ = nullptr;
  } else {
    banner_->SetActive(false);
  }
}

}  // namespace kickabout
