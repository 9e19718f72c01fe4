#include "framework/core/FrameworkTypes.h"

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineDevice.h"
#include "framework/storage/GameEngineCrypt.h"
#include "framework/storage/GameEngineStorage.h"
#include "quality/GameEngineQuality.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "services/newsfeed/GameEngineNewsfeedMenu.h"
#include "services/platform/GameEngineFacebook.h"
#include "services/platform/GameEngineGameCenter.h"
#include "services/platform/GameEngineInternetReachability.h"
#include "services/platform/GameEnginePushNotification.h"
#include "services/platform/GameEngineRecord.h"
#include "services/platform/GameEngineSharing.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/Autoplay.h"

namespace kickabout {

void RegisterFrameworkTypes() {
  TypeOf<GameEngine>();
  TypeOf<GameEngineDevice>();
  TypeOf<GameEngineStorage>();
  TypeOf<GameEngineCrypt>();
  TypeOf<GameEngineAppConfig>();
  TypeOf<GameEngineAnalytics>();
  TypeOf<GameEngineAds>();
  TypeOf<GameEngineNewsfeed>();
  TypeOf<GameEngineNewsfeedMenu>();
  TypeOf<GameEngineFacebook>();
  TypeOf<GameEngineGameCenter>();
  TypeOf<GameEngineRecord>();
  TypeOf<GameEngineSharing>();
  TypeOf<GameEnginePushNotification>();
  TypeOf<GameEngineInternetReachability>();
  TypeOf<GameEngineQuality>();
  TypeOf<GameEngineAudio>();
  TypeOf<GameEngineInput>();
  TypeOf<Autoplay>();
}

}  // namespace kickabout
