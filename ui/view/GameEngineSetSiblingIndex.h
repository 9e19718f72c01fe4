#pragma once
// Puts its object at a fixed place among its siblings when created: `index` from the front, or
// with `fromEnd` from the back (0 = last).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineSetSiblingIndex : public platform::Component {
  KB_COMPONENT(GameEngineSetSiblingIndex, platform::Component)

 public:
  int index = 0;
  bool fromEnd = false;

  void Awake() override;
  static void Describe(platform::TypeBuilder<GameEngineSetSiblingIndex>& t);
};

}  // namespace kickabout
