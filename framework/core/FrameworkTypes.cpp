/*
 * Makes the type system aware of the framework's component classes in one call. Single classes are
 * touched directly through TypeOf, and whole areas such as quality, shapes, debugging, layout and
 * the more-games screens are handed to their own registration functions.
 */
#include "framework/core/FrameworkTypes.h"

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineDevice.h"
#include "framework/storage/GameEngineCrypt.h"
#include "framework/storage/GameEngineStorage.h"
#include "quality/GameEngineQuality.h"
#include "quality/RegisterQualityTypes.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "services/newsfeed/GameEngineNewsfeedMenu.h"
#include "services/platform/GameEngineFacebook.h"
#include "services/platform/GameEngineGameCenter.h"
#include "services/platform/GameEngineInternetReachability.h"
#include "services/moregames/MoreGamesTypes.h"
#include "services/platform/GameEnginePushNotification.h"
#include "services/platform/GameEngineRecord.h"
#include "services/platform/GameEngineSharing.h"
#include "ui/input/GameEngineInput.h"
#include "ui/debug/RegisterDebugTypes.h"
#include "ui/layout/LayoutTypes.h"
#include "ui/menu/Autoplay.h"
#include "ui/shapes/RegisterUiShapeTypes.h"
#include "ui/view/GameEngineCamera.h"

namespace kickabout {

// The results of the TypeOf calls are discarded because the calls are made for their effect. A new
// component class needs a line here or in one of the group functions below; otherwise content that
// names it depends on other code having asked for the type earlier.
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
  TypeOf<GameEngineCamera>();
  // These areas keep their own lists, so a component added to one of them belongs in its function
  // and not here.
  RegisterQualityTypes();
  RegisterUiShapeTypes();
  RegisterDebugTypes();
  RegisterLayoutTypes();     // layout groups, size fitters, safe-area components
  RegisterMoreGamesTypes();  // the more-games list and screen, and the scroll views
}

}  // namespace kickabout
