#pragma once
// The build's debug switches, carried by the game profile (GameEngineGameProfile<T>). Plain
// fields set by the "GameProfile" template; all false except limitFPSInEditor. Framework
// services read them through Active() without knowing the game's profile class.
namespace kickabout {

class GameEngineGameProfileSwitches {
 public:
  virtual ~GameEngineGameProfileSwitches() = default;

  bool isDebugBuild = false;
  bool showInGameDebugPanel = false;
  bool isExperimentalBuild = false;
  bool debugChatIgnoreDevStatus = false;
  bool debugSeasons = false;
  bool debugAIPath = false;
  int limitFPSInEditor = 60;
  bool debugIncomingRPC = false;
  bool debugIncomingRPCLocal = false;
  bool debugOutgoingRPC = false;
  bool debugSendSerialize = false;
  bool debugPropertiesChange = false;
  bool disableAttribution = false;
  bool simulateAndroidTV = false;
  bool simulateOfflineMode = false;
  bool simulatePlayfabError = false;
  bool presentationMode = false;
  bool disableAnalytics = false;
  bool debugAnalytics = false;
  bool sendAnalyticsInEditorMode = false;
  bool debugAds = false;
  bool showTestAds = false;

  /// The switches of the game profile in the loaded scenes; nullptr before it exists.
  static const GameEngineGameProfileSwitches* Active();

  /// Records the switches as serialised fields of a component type that carries them.
  template <class Builder>
  static void DescribeSwitches(Builder& t) {
    using S = GameEngineGameProfileSwitches;
    t.Field("isDebugBuild", &S::isDebugBuild)
        .Field("showInGameDebugPanel", &S::showInGameDebugPanel)
        .Field("isExperimentalBuild", &S::isExperimentalBuild)
        .Field("debugChatIgnoreDevStatus", &S::debugChatIgnoreDevStatus)
        .Field("debugSeasons", &S::debugSeasons)
        .Field("debugAIPath", &S::debugAIPath)
        .Field("limitFPSInEditor", &S::limitFPSInEditor)
        .Field("debugIncomingRPC", &S::debugIncomingRPC)
        .Field("debugIncomingRPCLocal", &S::debugIncomingRPCLocal)
        .Field("debugOutgoingRPC", &S::debugOutgoingRPC)
        .Field("debugSendSerialize", &S::debugSendSerialize)
        .Field("debugPropertiesChange", &S::debugPropertiesChange)
        .Field("disableAttribution", &S::disableAttribution)
        .Field("simulateAndroidTV", &S::simulateAndroidTV)
        .Field("simulateOfflineMode", &S::simulateOfflineMode)
        .Field("simulatePlayfabError", &S::simulatePlayfabError)
        .Field("presentationMode", &S::presentationMode)
        .Field("disableAnalytics", &S::disableAnalytics)
        .Field("debugAnalytics", &S::debugAnalytics)
        .Field("sendAnalyticsInEditorMode", &S::sendAnalyticsInEditorMode)
        .Field("debugAds", &S::debugAds)
        .Field("showTestAds", &S::showTestAds);
  }
};

}  // namespace kickabout
