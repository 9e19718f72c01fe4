/*
 * Runs one showing of the newsfeed panel, from choosing its close button to handing the screen
 * back. Awake switches key navigation off and picks the button by orientation, remote settings or
 * chance; the service then sets the feed, which Start needs for the picture and the analytics
 * event. Update counts the time until the button appears and until a clicked close takes effect.
 * Close and OnDestroy share `closed_`, so the cleanup runs once, whichever comes first.
 */
#include "services/newsfeed/GameEngineNewsfeedMenu.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/download/GameEngineDownload.h"
#include "services/newsfeed/GameEngineNewsfeed.h"

namespace kickabout {

namespace {

// Any orientation other than these two is treated as landscape by this panel.
bool PortraitScreen() {
  const ScreenOrientation o = Screen::orientation();
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

std::string Lower(std::string s) {
  // The inner cast is needed because tolower is undefined for negative values, which bytes above
  // 127 give where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void SendDesignEvent(const std::string& path) {
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance()) analytics->DesignEvent(path);
}

void PlayClick() {
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->Click(true);
}

// Makes a button both unclickable and clear; Update undoes both for the chosen one. Either pointer
// may be null when the template lacks that part.
void HideButton(platform::Button* button, platform::CanvasGroup* group) {
  if (button) button->interactable = false;
  if (group) group->alpha = 0.0f;
}

}  // namespace

void GameEngineNewsfeedMenu::Describe(platform::TypeBuilder<GameEngineNewsfeedMenu>& t) {
  t.Field("newsFeedImage", &GameEngineNewsfeedMenu::newsFeedImage)
      .Field("buttonCloseLandscapeLeft", &GameEngineNewsfeedMenu::buttonCloseLandscapeLeft)
      .Field("buttonCloseLandscapeRight", &GameEngineNewsfeedMenu::buttonCloseLandscapeRight)
      .Field("buttonClosePortraitLeft", &GameEngineNewsfeedMenu::buttonClosePortraitLeft)
      .Field("buttonClosePortraitRight", &GameEngineNewsfeedMenu::buttonClosePortraitRight)
      .Field("canvasGroupCloseLandscapeLeft", &GameEngineNewsfeedMenu::canvasGroupCloseLandscapeLeft)
      .Field("canvasGroupCloseLandscapeRight", &GameEngineNewsfeedMenu::canvasGroupCloseLandscapeRight)
      .Field("canvasGroupClosePortraitLeft", &GameEngineNewsfeedMenu::canvasGroupClosePortraitLeft)
      .Field("canvasGroupClosePortraitRight", &GameEngineNewsfeedMenu::canvasGroupClosePortraitRight)
      .Field("timeCloseButtonDelay", &GameEngineNewsfeedMenu::timeCloseButtonDelay)
      .Field("timeCloseButtonFade", &GameEngineNewsfeedMenu::timeCloseButtonFade)
      .Method("OnImageClicked", &GameEngineNewsfeedMenu::OnImageClicked)
      .Method("OnCloseClicked", &GameEngineNewsfeedMenu::OnCloseClicked)
      .Method("Close", &GameEngineNewsfeedMenu::Close);
}

void GameEngineNewsfeedMenu::Awake() {
  if (platform::EventSystem* events = platform::EventSystem::current()) {
    // The earlier setting is kept, not assumed to be on, so Restore does not enable navigation
    // that was off before.
    navigationWasOn_ = events->sendNavigationEvents;
    events->sendNavigationEvents = false;
  }
  time = 0.0f;
  // Its own generator: the game's random sequence (replays, seeds) is left alone.
  std::random_device device;
  // A draw above 0.5 puts the button on the right. The remote position replaces it with 0 or 1;
  // any other text leaves the draw in place.
  float side = std::uniform_real_distribution<float>(0.0f, 1.0f)(device);

  if (GameEngineAppConfig* config = GameEngineAppConfig::Instance()) {
    const GameEnginePropertyList& remote = config->appConfig;
    // Remote times are in milliseconds, the fields in seconds, so the default is multiplied by
    // 1000 and the result divided again: 1500 gives 1.5 s, -200 gives 0, and a non-finite value
    // keeps the field.
    const float delayMs = remote.getFloat("Newsfeed/CloseButtonDelay", timeCloseButtonDelay * 1000.0f);
    const float fadeMs = remote.getFloat("Newsfeed/CloseButtonFade", timeCloseButtonFade * 1000.0f);
    // A negative or non-finite time from outside would leave the button hidden or broken.
    if (std::isfinite(delayMs)) timeCloseButtonDelay = std::max(0.0f, delayMs / 1000.0f);
    if (std::isfinite(fadeMs)) timeCloseButtonFade = std::max(0.0f, fadeMs / 1000.0f);
    const std::string position = Lower(remote.getString("Newsfeed/CloseButtonPosition", ""));
    if (position == "left") side = 0.0f;
    if (position == "right") side = 1.0f;
  }

  const bool portrait = PortraitScreen();
  const bool right = side > 0.5f;
  for (platform::Button* b : {buttonCloseLandscapeLeft.get(), buttonCloseLandscapeRight.get()})
    if (b) b->gameObject().SetActive(!portrait);
  for (platform::Button* b : {buttonClosePortraitLeft.get(), buttonClosePortraitRight.get()})
    if (b) b->gameObject().SetActive(portrait);
  // All four start hidden. Both buttons of the current orientation are active, but only the chosen
  // one is revealed later; the other stays clear and unclickable.
  HideButton(buttonCloseLandscapeLeft.get(), canvasGroupCloseLandscapeLeft.get());
  HideButton(buttonCloseLandscapeRight.get(), canvasGroupCloseLandscapeRight.get());
  HideButton(buttonClosePortraitLeft.get(), canvasGroupClosePortraitLeft.get());
  HideButton(buttonClosePortraitRight.get(), canvasGroupClosePortraitRight.get());
  if (portrait) {
    buttonCloseButton = right ? buttonClosePortraitRight : buttonClosePortraitLeft;
    canvasGroupCloseButton = right ? canvasGroupClosePortraitRight : canvasGroupClosePortraitLeft;
  } else {
    buttonCloseButton = right ? buttonCloseLandscapeRight : buttonCloseLandscapeLeft;
    canvasGroupCloseButton = right ? canvasGroupCloseLandscapeRight : canvasGroupCloseLandscapeLeft;
  }
}

void GameEngineNewsfeedMenu::Start() {
  started_ = true;
  SetImage();
  transform().SetAsLastSibling();
  SendDesignEvent("Newsfeed:Show:" + (feed ? feed->name : std::string("Unknown")));
  // For the ads service the panel counts as an interstitial, and the banner stays forced away
  // until Close releases it.
  if (GameEngineAds* ads = GameEngineAds::Instance()) {
    ads->ForceHideBanner(true);
    ads->WillShowInterstitial();
  }
  // A turned or resized screen needs the other picture or a new frame. The handler captures
  // `this`, so Restore must remove it.
  screenToken_ = GameEngine::screenPropertiesChanged.Add([this] { SetImage(); });
  if (buttonCloseButton) buttonCloseButton->interactable = false;
}

void GameEngineNewsfeedMenu::SetImage() {
  if (!newsFeedImage || !feed) return;
  const bool portrait = PortraitScreen();
  std::shared_ptr<platform::Texture> picture =
      portrait && feed->imageTexturePortrait ? feed->imageTexturePortrait : feed->imageTextureLandscape;
  // Portrait does not borrow the landscape picture: without one of its own the image is switched
  // off below.
  if (portrait && !feed->imageTexturePortrait) picture = nullptr;
  newsFeedImage->SetTexture(picture);
  newsFeedImage->SetEnabled(picture != nullptr);
  // The kept pictures are square; the whole picture is shown in the largest frame of the
  // orientation's shape that fits the screen, centred.
  const float frame = portrait ? 1.0f / kLandscapeAspect : kLandscapeAspect;
  // Both sizes are raised to at least 1, so a screen reported as 0 high does not divide by zero.
  const float screen = static_cast<float>(std::max(1, Screen::width())) / static_cast<float>(std::max(1, Screen::height()));
  // Shares of the screen's width and height. For a frame of 1.5 on a 2000 x 1000 screen (2.0), w
  // is 0.75 and h is 1, so the anchors run from 0.125 to 0.875 across and the sides stay free. On
  // a narrower screen the width is filled instead.
  const float w = screen > frame ? frame / screen : 1.0f;
  const float h = screen > frame ? 1.0f : screen / frame;
  if (auto* rect = newsFeedImage->gameObject().GetComponent<platform::RectTransform>()) {
    rect->SetAnchors({0.5f - w / 2, 0.5f - h / 2}, {0.5f + w / 2, 0.5f + h / 2});
    // The anchors carry the whole size and place, so any size or offset left from the template
    // would shift the frame.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void GameEngineNewsfeedMenu::Update() {
  if (closed_) return;
  // Unscaled time keeps the button coming while the game is paused or slowed.
  time += Time::unscaledDeltaTime();
  // Zero or more means a click has asked to close at that time; the fade then stops where it is.
  if (closeAt_ >= 0.0f) {
    if (time >= closeAt_) Close();
    return;
  }
  // With a delay of 2 s and a fade of 0.5 s, the button is clickable just after 2 s, half visible
  // at 2.25 s and opaque from 2.5 s. A fade of 0 shows it at once and avoids the division.
  if (time > timeCloseButtonDelay) {
    if (buttonCloseButton) buttonCloseButton->interactable = true;
    // From clear to opaque over the whole fade, starting when the button becomes clickable
    // (so a clickable button is never invisible).
    if (canvasGroupCloseButton)
      canvasGroupCloseButton->alpha =
          timeCloseButtonFade > 0.0f ? std::clamp((time - timeCloseButtonDelay) / timeCloseButtonFade, 0.0f, 1.0f)
                                     : 1.0f;
  }
}

void GameEngineNewsfeedMenu::OnCloseClicked() {
  // A second click during the wait is ignored, so it cannot push the closing time back.
  if (closed_ || closeAt_ >= 0.0f) return;
  // Holds for calls that do not come through the button too, so the delay cannot be skipped.
  // Without a button the call goes on, and the panel can still be closed.
  if (buttonCloseButton && !buttonCloseButton->interactable) return;
  PlayClick();
  // Update does the closing once this time is reached.
  closeAt_ = time + kCloseAfterClickSeconds;
}

// A tap leaves the panel open, so it can be repeated, and each one sends the event and opens the
// link again.
void GameEngineNewsfeedMenu::OnImageClicked() {
  if (closed_ || !feed) return;
  PlayClick();
  if (!feed->linkAnalyticsUrl.empty())
    if (GameEngineDownload* download = GameEngineDownload::Instance())
      download->Download(feed->linkAnalyticsUrl, nullptr);
  SendDesignEvent("Newsfeed:Click:" + feed->name);
  std::string link = feed->linkUrl;
  // Without an engine the feed's link is used unchanged.
  if (GameEngine::Instantiated())
    if (GameEngine* engine = GameEngine::Instance()) link = engine->MakeAffiliateLink(link);
  if (GameEngineNewsfeed* service = GameEngineNewsfeed::Instance()) (void)service->linkOpener().Open(link);
}

// Puts back what Awake and Start changed outside the panel, except for the ads state, which Close
// handles itself.
void GameEngineNewsfeedMenu::Restore() {
  if (screenToken_) GameEngine::screenPropertiesChanged.Remove(screenToken_);
  screenToken_ = 0;
  if (platform::EventSystem* events = platform::EventSystem::current())
    events->sendNavigationEvents = navigationWasOn_;
}

void GameEngineNewsfeedMenu::Close() {
  if (closed_) return;
  // Set before anything else, so a call that comes back here from the steps below returns at once,
  // as does OnDestroy after the Destroy at the end.
  closed_ = true;
  if (GameEngineAds::Instantiated())
    if (GameEngineAds* ads = GameEngineAds::Instance()) {
      ads->WillHideInterstitial();
      // Start forces the banner away, so a panel closed before Start has no hold to release.
      if (started_) ads->ForceHideBanner(false);
    }
  // Told while the panel still exists: the service stores the next-show date and drops its
  // reference before the object is destroyed.
  if (GameEngineNewsfeed::Instantiated())
    if (GameEngineNewsfeed* service = GameEngineNewsfeed::Instance()) service->OnCloseNewsfeed();
  Restore();
  if (platform::Runtime::HasCurrent()) platform::Runtime::Current().Destroy(&gameObject());
}

void GameEngineNewsfeedMenu::OnDestroy() {
  // Removed without Close (the runtime ends): only what this panel changed is put back.
  if (closed_) return;
  closed_ = true;
  // The newsfeed service is not told on this path, so no next-show date is stored and this showing
  // does not start the interval.
  Restore();
}

}  // namespace kickabout
