#pragma once
// Settings of the authoring step that bakes ambient occlusion into vertex colours. Nothing reads
// them while the game runs; the baked colours reach the game through
// GameEngineVertexAmbientOcclusionMesh.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineVertexAmbientOcclusion : public platform::Component {
  KB_COMPONENT(GameEngineVertexAmbientOcclusion, platform::Component)
};

}  // namespace kickabout
