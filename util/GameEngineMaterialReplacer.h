#pragma once
// Gives every renderer of an object tree one material (a highlight, a ghost look) and puts the
// old materials back afterwards. Materials are values in our engine (each renderer holds its
// own), so "the same material" means equal settings; the nodes share one copy per texture.
//
// Our materials carry no names, so the copies made for existing textures are told apart by
// their texture alone.
#include <vector>

#include "platform/render/Material.h"
#include "util/GameEngineMaterialReplacerNode.h"

namespace platform {
class GameObject;
}

namespace kickabout {

class GameEngineMaterialReplacer {
 public:
  /// Swaps the material of every MeshRenderer on `root` and below (inactive ones too) whose
  /// object is not in `excludeObjects`, and returns what it did, in hierarchy order. With
  /// `useExistingTextures`, a renderer whose material has a texture gets a copy of `material`
  /// carrying that texture: one copy per distinct texture, shared by all its renderers.
  static std::vector<GameEngineMaterialReplacerNode> Replace(
      platform::GameObject& root, const platform::Material& material, bool useExistingTextures,
      const std::vector<platform::GameObject*>& excludeObjects = {});
  /// Gives every renderer in `nodes` that still exists its previous material back. `root` is
  /// the tree Replace was called on (renderers are taken from the nodes).
  static void ReplaceReset(platform::GameObject& root,
                           const std::vector<GameEngineMaterialReplacerNode>& nodes);
};

}  // namespace kickabout
