/*
 * Requests the type records of the animated character, its mesh colorizer, the ambient occlusion
 * and exclusion components and the collider combiner in one call.
 */
#include "util/CharacterToolsTypes.h"

#include "util/GameEngineAnimatedCharacter.h"
#include "util/GameEngineAnimatedCharacterMeshUVColorizer.h"
#include "util/GameEngineMaterialReplacerExclude.h"
#include "util/GameEngineMeshColliderCombine.h"
#include "util/GameEngineVertexAmbientOcclusion.h"
#include "util/GameEngineVertexAmbientOcclusionExclude.h"
#include "util/GameEngineVertexAmbientOcclusionMesh.h"

namespace kickabout {

// Covers just the types listed; a new character or mesh tool has to be added for this call to
// record it.
void RegisterCharacterToolsTypes() {
  platform::TypeOf<GameEngineAnimatedCharacter>();
  platform::TypeOf<GameEngineAnimatedCharacterMeshUVColorizer>();
  platform::TypeOf<GameEngineMaterialReplacerExclude>();
  platform::TypeOf<GameEngineVertexAmbientOcclusion>();
  platform::TypeOf<GameEngineVertexAmbientOcclusionExclude>();
  platform::TypeOf<GameEngineVertexAmbientOcclusionMesh>();
  platform::TypeOf<GameEngineMeshColliderCombine>();
}

}  // namespace kickabout
