/*
 * Requests the type info of four layout and four safe-area components, which records each type
 * under its name for content to use.
 */
#include "ui/layout/LayoutTypes.h"

#include "platform/core/TypeInfo.h"
#include "ui/layout/GameEngineContentSizeFitter.h"
#include "ui/layout/GameEngineFlowLayoutGroup.h"
#include "ui/layout/GameEngineFullWidthLayoutGroup.h"
#include "ui/layout/GameEngineLayoutElementSameSize.h"
#include "ui/safearea/GameEngineSafeAreaAdjustLayoutElement.h"
#include "ui/safearea/GameEngineSafeAreaAdjustPos.h"
#include "ui/safearea/GameEngineSafeAreaAdjustSize.h"
#include "ui/safearea/GameEngineSafeAreaInset.h"

namespace kickabout {

void RegisterLayoutTypes() {
  // The returned type info is dropped because the request alone does the recording. A further
  // component of these groups is added with one more line here.
  platform::TypeOf<GameEngineFlowLayoutGroup>();
  platform::TypeOf<GameEngineFullWidthLayoutGroup>();
  platform::TypeOf<GameEngineContentSizeFitter>();
  platform::TypeOf<GameEngineLayoutElementSameSize>();
  platform::TypeOf<GameEngineSafeAreaInset>();
  platform::TypeOf<GameEngineSafeAreaAdjustLayoutElement>();
  platform::TypeOf<GameEngineSafeAreaAdjustPos>();
  platform::TypeOf<GameEngineSafeAreaAdjustSize>();
}

}  // namespace kickabout
