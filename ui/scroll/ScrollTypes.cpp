/*
 * Asks for the type record of each scroll component and drops the result, since the calls are made
 * for their effect of recording the type; a further component needs its own line.
 */
#include "ui/scroll/ScrollTypes.h"

#include "platform/core/TypeInfo.h"
#include "ui/scroll/GameEngineOnDragPropagator.h"
#include "ui/scroll/GameEngineScrollIndicators.h"
#include "ui/scroll/GameEngineScrollRect.h"
#include "ui/scroll/GameEngineScrollRectNested.h"
#include "ui/scroll/GameEngineSnapScrollView.h"

namespace kickabout {

void RegisterScrollTypes() {
  platform::TypeOf<GameEngineSnapScrollView>();
  platform::TypeOf<GameEngineScrollIndicators>();
  platform::TypeOf<GameEngineScrollRectNested>();
  platform::TypeOf<GameEngineOnDragPropagator>();
  platform::TypeOf<GameEngineScrollRect>();
}

}  // namespace kickabout
