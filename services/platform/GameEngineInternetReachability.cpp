/*
 * Asks in order and stops at the first no: web client, game profile, then the device's network. A
 * missing web client or profile is passed over rather than taken as offline.
 */
#include "services/platform/GameEngineInternetReachability.h"

#include "framework/core/GameEngineGameProfileSwitches.h"
#include "platform/net/WebClient.h"
#include "platform/sdk/NetworkReachability.h"

namespace kickabout {

bool GameEngineInternetReachability::IsReachable() {
  isInitialized = true;
  if (const platform::WebClient* web = platform::WebClient::Current(); web && web->offline()) return false;
  if (const GameEngineGameProfileSwitches* s = GameEngineGameProfileSwitches::Active(); s && s->simulateOfflineMode)
    return false;
  return platform::NetworkReachability::IsConnectedToNetwork();
}

}  // namespace kickabout
