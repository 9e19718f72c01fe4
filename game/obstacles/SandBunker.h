#pragma once
// Marks sand in content. The sand rules belong to the ball and key on the tag "SandBunker" of
// the object it touches (it sticks and brakes hard, and the next kick is weaker); this
// component has no behaviour and only lets level files and tools name sand.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class SandBunker : public platform::Component {
  KB_COMPONENT(SandBunker, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<SandBunker>&) {}
};

}  // namespace kickabout
