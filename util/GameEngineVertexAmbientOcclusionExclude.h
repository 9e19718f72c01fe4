#pragma once
// Marks an object the ambient-occlusion baking step leaves out. No behaviour at run time.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineVertexAmbientOcclusionExclude : public platform::Component {
  KB_COMPONENT(GameEngineVertexAmbientOcclusionExclude, platform::Component)
};

}  // namespace kickabout
