#pragma once
// One renderer whose material GameEngineMaterialReplacer swapped: what it had before and what
// it got. Our engine has no skinned mesh renderers, so every node names a MeshRenderer.
#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace platform {
class MeshRenderer;
}

namespace kickabout {

struct GameEngineMaterialReplacerNode {
  platform::Ref<platform::MeshRenderer> meshRenderer;
  /// The renderer's material before the swap (restored by ReplaceReset).
  platform::Material material;
  /// The material it was given. Renderers that got the same copy share the pointer.
  std::shared_ptr<const platform::Material> newMaterial;
};

}  // namespace kickabout
