#pragma once
// Marks an object whose renderers should keep their own material when a whole tree is
// re-materialled. It has no behaviour: the code that calls GameEngineMaterialReplacer collects
// the marked objects into its exclude list.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineMaterialReplacerExclude : public platform::Component {
  KB_COMPONENT(GameEngineMaterialReplacerExclude, platform::Component)
};

}  // namespace kickabout
