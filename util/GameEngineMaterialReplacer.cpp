/*
 * Swaps the materials under a root and records each swap in a node, from which ReplaceReset can
 * undo it. Nodes store whatever the renderer held at that moment, so overlapping Replace calls
 * must be reset in reverse order to get back to the first materials.
 */
#include "util/GameEngineMaterialReplacer.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kickabout {

using namespace platform;

std::vector<GameEngineMaterialReplacerNode> GameEngineMaterialReplacer::Replace(
    GameObject& root, const Material& material, bool useExistingTextures,
    const std::vector<GameObject*>& excludeObjects) {
  std::vector<GameEngineMaterialReplacerNode> nodes;
  auto plain = std::make_shared<const Material>(material);
  std::map<const Texture*, std::shared_ptr<const Material>> perTexture;
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
    GameObject* owner = &renderer->gameObject();
    // Exclusion compares the renderer's own object only; children of an excluded object are still
    // swapped unless listed themselves.
    if (std::find(excludeObjects.begin(), excludeObjects.end(), owner) != excludeObjects.end()) continue;
    GameEngineMaterialReplacerNode node;
    node.meshRenderer = renderer;
    // Must be saved before the assignment below overwrites it, or ReplaceReset would have nothing
    // to restore.
    node.material = renderer->material;
    node.newMaterial = plain;
    if (useExistingTextures) {
      if (std::shared_ptr<Texture> texture = renderer->material.ResolveTexture()) {
        // The first renderer with a given texture finds an empty slot and fills it; later ones
        // reuse that copy.
        std::shared_ptr<const Material>& copy = perTexture[texture.get()];
        if (!copy) {
          auto made = std::make_shared<Material>(material);
          made->SetTexture(texture);
          copy = std::move(made);
        }
        node.newMaterial = copy;
      }
    }
    renderer->material = *node.newMaterial;
    nodes.push_back(std::move(node));
  }
  return nodes;
}

void GameEngineMaterialReplacer::ReplaceReset(GameObject& /*root*/,
                                              const std::vector<GameEngineMaterialReplacerNode>& nodes) {
  // The reference yields null for a renderer destroyed since the swap, and that node is skipped.
  for (const GameEngineMaterialReplacerNode& node : nodes)
    if (MeshRenderer* renderer = node.meshRenderer.get()) renderer->material = node.material;
}

}  // namespace kickabout
