#pragma once
// Network reachability: whether the device is connected to a network right now. True when an
// interface other than loopback is up with an address (platform/sdk/NetworkReachability), the
// run's web client is not switched offline (--offline) and the game profile does not simulate
// offline mode. A connection to a network does not promise that any server answers.
// A singleton service; main thread only.
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineInternetReachability : public GameEngineSingleton<GameEngineInternetReachability> {
  KB_COMPONENT(GameEngineInternetReachability, GameEngineSingleton<GameEngineInternetReachability>)

 public:
  /// Set on the first question (the phone builds bind their plugin then).
  bool isInitialized = false;

  /// Asks afresh on every call.
  bool IsReachable();
};

}  // namespace kickabout
