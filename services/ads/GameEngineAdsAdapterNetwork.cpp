/*
 * Connects the ad service to one ad network in both directions. Show and hide calls from the
 * service become network calls on the three placement ids, and the network's start and finish
 * notifications come back through the listener methods as calls on `ads_`. The constructor does
 * the whole setup, and its `isReady` flag gates each later show, hide or availability call.
 * Analytics events are built along the way from the request tags that `ads_` holds, so the tag
 * must still be the one of the current request when the network reports a start or finish.
 */
#include "services/ads/GameEngineAdsAdapterNetwork.h"

#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineGameProfileSwitches.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetworkSimulated.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"

namespace kickabout {

namespace {
constexpr const char* kName = "GameEngineAdsAdapterNetwork";

bool DebugAds() {
  const GameEngineGameProfileSwitches* s = GameEngineGameProfileSwitches::Active();
  return s && s->debugAds;
}
}  // namespace

// Without an active configuration the ids stay empty, and the constructor then stops at its game
// id check.
GameEngineAdsAdapterNetwork::Placements GameEngineAdsAdapterNetwork::PlacementsFromBuild() {
  Placements p;
  if (const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration()) {
    p.gameId = config->adNetwork_GameID;
    p.interstitial = config->adNetwork_PlacementInterstitial;
    p.rewarded = config->adNetwork_PlacementRewarded;
    p.banner = config->adNetwork_PlacementBanner;
  }
  return p;
}

GameEngineAdsAdapterNetwork::GameEngineAdsAdapterNetwork(GameEngineAds& ads,
                                                         std::unique_ptr<platform::AdNetwork> network,
                                                         Placements placements,
                                                         platform::AdScreenPresenter* presenter, bool testMode)
    : ads_(ads), network_(std::move(network)), placements_(std::move(placements)) {
  // The analytics service is looked up at each event, not once here, so events sent while it does
  // not exist are dropped without an error.
  designEvent = [](const std::string& event) {
    if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance()) analytics->DesignEvent(event);
  };
  Log::Info(std::string(kName) + ": Initializing...");
  // From here on `network_` is used without null checks, so a missing network is replaced by one
  // created in the Off mode.
  if (!network_) network_ = platform::AdNetwork::Create(platform::AdNetworkMode::Off);
  // Without a game id the adapter stays inert: `isReady` remains false, no listener is registered,
  // and the show methods return false without sending a request event.
  if (placements_.gameId.empty()) {
    Log::Error(std::string(kName) + ": GameID not set");
    return;
  }
  // Means that a game id is present and setup goes ahead, not that an ad is loaded; that is asked
  // per placement with IsReady.
  isReady = true;
  if (auto* simulated = dynamic_cast<platform::AdNetworkSimulated*>(network_.get()))
    simulated->SetPresenter(presenter);
  // The listener and the placements are registered before Initialize, so a notification raised
  // during initialisation already finds them in place.
  network_->SetListener(this);
  network_->DeclarePlacement(placements_.interstitial, platform::AdPlacementKind::Interstitial);
  network_->DeclarePlacement(placements_.rewarded, platform::AdPlacementKind::Rewarded);
  network_->DeclarePlacement(placements_.banner, platform::AdPlacementKind::Banner);
  // Consent is set before and after initialising: networks read it at different moments.
  network_->SetMetaData("gdpr", "consent", "true");
  network_->Initialize(placements_.gameId, testMode);
  network_->SetMetaData("gdpr", "consent", "true");
  network_->BannerSetPosition(platform::AdBannerPosition::TopCenter);
  network_->BannerHide(false);
}

GameEngineAdsAdapterNetwork::~GameEngineAdsAdapterNetwork() {
  if (network_) {
    // The network member is destroyed only after this body, so it is detached first; otherwise it
    // could still call a listener that is being torn down.
    network_->SetListener(nullptr);
    if (auto* simulated = dynamic_cast<platform::AdNetworkSimulated*>(network_.get())) simulated->SetPresenter(nullptr);
  }
}

void GameEngineAdsAdapterNetwork::Send(const std::string& event) {
  if (designEvent) designEvent(event);
}

bool GameEngineAdsAdapterNetwork::ShowInterstitial() {
  if (!isReady) return false;
  // A request event is followed by either a miss event here or, once the network reports the
  // start, a show event from OnAdStart. All carry the service's tag: with the tag "Menu" a request
  // without a loaded ad sends "Ad:Interstitial:Request:Location:Menu" and then
  // "Ad:Interstitial:Miss:Location:Menu".
  const std::string tag = ads_.GetInterstitialRequestTag();
  Send("Ad:Interstitial:Request:Location:" + tag);
  if (network_->IsReady(placements_.interstitial)) {
    network_->Show(placements_.interstitial);
    return true;
  }
  Send("Ad:Interstitial:Miss:Location:" + tag);
  return false;
}

bool GameEngineAdsAdapterNetwork::ShowRewardedVideo() {
  if (!isReady) return false;
  const std::string tag = ads_.GetRewardedRequestTag();
  Send("Ad:Rewarded:Request:Location:" + tag);
  if (network_->IsReady(placements_.rewarded)) {
    network_->Show(placements_.rewarded);
    // True says only that the show was asked for; whether the player earned the reward arrives
    // later in OnAdFinish.
    return true;
  }
  Send("Ad:Rewarded:Miss:Location:" + tag);
  return false;
}

void GameEngineAdsAdapterNetwork::ShowBanner(bool, bool) {
  // Both switches are ignored: the position was fixed when the network was set up.
  if (isReady && !placements_.banner.empty()) network_->BannerShow(placements_.banner);
}

void GameEngineAdsAdapterNetwork::HideBanner(bool) {
  if (isReady && !placements_.banner.empty()) network_->BannerHide(false);
}

bool GameEngineAdsAdapterNetwork::GetCurrentBannerDimensions(platform::Rect& banner) {
  // No size is reported, even while a banner is shown; callers get an empty rectangle and false.
  banner = platform::Rect{};
  return false;
}

bool GameEngineAdsAdapterNetwork::IsRewardedVideAvailable() {
  // Sends no events, so asking repeatedly does not add to the request and miss counts.
  return isReady && network_->IsReady(placements_.rewarded);
}

void GameEngineAdsAdapterNetwork::OnAdReady(const std::string& placement) {
  if (DebugAds()) Log::Info(std::string(kName) + ": ready " + placement);
}

void GameEngineAdsAdapterNetwork::OnAdError(const std::string& message) {
  if (DebugAds()) Log::Info(std::string(kName) + ": error " + message);
}

void GameEngineAdsAdapterNetwork::OnAdStart(const std::string& placement) {
  if (DebugAds()) Log::Info(std::string(kName) + ": start " + placement);
  // Only full-screen placements go on to WillShowInterstitial; a banner start leaves through the
  // last branch and does not reach the service.
  if (placement == placements_.interstitial)
    Send("Ad:Interstitial:Show:Location:" + ads_.GetInterstitialRequestTag());
  else if (placement == placements_.rewarded)
    Send("Ad:Rewarded:Show:Location:" + ads_.GetRewardedRequestTag());
  else
    return;
  ads_.WillShowInterstitial();
}

void GameEngineAdsAdapterNetwork::OnAdFinish(const std::string& placement, platform::AdFinishResult result) {
  if (DebugAds())
    Log::Info(std::string(kName) + ": finish " + placement + " result " + std::to_string(static_cast<int>(result)));
  // The last-shown time is set when an interstitial finishes, whatever its result; a rewarded
  // video does not set it here.
  if (placement == placements_.interstitial) {
    ads_.WillHideInterstitial();
    ads_.SetLastInterstitialAdNow();
  } else if (placement == placements_.rewarded) {
    // Any result other than Finished counts as skipped and reaches the service as false.
    const bool finished = result == platform::AdFinishResult::Finished;
    Send((finished ? "Ad:Rewarded:Complete:Location:" : "Ad:Rewarded:Skipped:Location:") +
         ads_.GetRewardedRequestTag());
    // The reward outcome is delivered before the service is told that the ad is hidden; keep this
    // order, as code run by the second call may rely on the outcome.
    ads_.RewardedInterstitialComplete(finished);
    ads_.WillHideInterstitial();
  }
}

}  // namespace kickabout
