/*
 * Changes the colour of a character part in one of two ways: Colorize shifts texture coordinates
 * in a private copy of the mesh, and ModifyColor repaints a cell of the palette texture itself.
 * Colorize has CreateResetMesh make the copy when there is none, then computes from originalUvs,
 * so a later call for a part replaces the earlier one and leaves parts in other columns alone.
 * ModifyColor touches no mesh data, but needs a renderer whose material resolves to a texture.
 */
#include "util/GameEngineAnimatedCharacterMeshUVColorizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kickabout {

using namespace platform;

void GameEngineAnimatedCharacterMeshUVColorizer::Describe(
    TypeBuilder<GameEngineAnimatedCharacterMeshUVColorizer>& t) {
  using C = GameEngineAnimatedCharacterMeshUVColorizer;
  t.Field("meshRenderer", &C::meshRenderer)
      .Field("parts", &C::parts)
      .Field("partsSizeNormalized", &C::partsSizeNormalized)
      .Field("colorsCount", &C::colorsCount)
      .Field("colorsSizeNormalized", &C::colorsSizeNormalized)
      .Method("CreateResetMesh", &C::CreateResetMesh)
      .Method("ApplyTexture", &C::ApplyTexture);
}

void GameEngineAnimatedCharacterMeshUVColorizer::CreateResetMesh() {
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer) {
    Log::Warning("GameEngineAnimatedCharacterMeshUVColorizer: \"" + name() + "\" has no meshRenderer");
    return;
  }
  // Latched once: after the first call the renderer shows newMesh, so reading its mesh again could
  // take recoloured coordinates for the authored ones.
  if (!originalMesh) {
    originalMesh = renderer->GetMesh();
    if (!originalMesh) {
      Log::Warning("GameEngineAnimatedCharacterMeshUVColorizer: the renderer of \"" + name() +
                   "\" has no mesh to colour");
      return;
    }
    originalUvs = originalMesh->uvs;
  }
  newMesh = std::make_shared<Mesh>(*originalMesh);
  newMesh->MarkChanged();
  renderer->SetCustomMesh(newMesh);
}

int GameEngineAnimatedCharacterMeshUVColorizer::GetPartIndex(const std::string& partName) const {
  auto it = std::find(parts.begin(), parts.end(), partName);
  return it == parts.end() ? -1 : static_cast<int>(it - parts.begin());
}

// Also catches the -1 that GetPartIndex returns for an unknown name, which is how the by-name
// Colorize ignores such parts.
bool GameEngineAnimatedCharacterMeshUVColorizer::InRange(int part, int colorIndex) const {
  return part >= 0 && part < static_cast<int>(parts.size()) && colorIndex >= 0 && colorIndex < colorsCount;
}

void GameEngineAnimatedCharacterMeshUVColorizer::Colorize(int part, int colorIndex) {
  if (!InRange(part, colorIndex)) return;
  if (!newMesh) CreateResetMesh();
  if (!newMesh) return;
  // The part's cell in row 0 (the row the mesh was authored against).
  const Rect cell{partsSizeNormalized * static_cast<float>(part), 1.0f - colorsSizeNormalized,
                  partsSizeNormalized, colorsSizeNormalized};
  // With rows 0.2 high, colour 2 shifts by 0.6: an authored v of 0.9 becomes 1.5, which repeats as
  // 0.5 and lies in the third row from the top (0.4 to 0.6). Colour 0 shifts by a full 1.0 and so
  // looks unchanged.
  const Vector2 shift{0.0f, 1.0f - colorsSizeNormalized * static_cast<float>(colorIndex)};
  const size_t n = std::min(originalUvs.size(), newMesh->uvs.size());
  // Cell membership is tested on the authored coordinates, because those in newMesh may already
  // have been moved out of row 0 by an earlier call.
  for (size_t i = 0; i < n; ++i)
    if (cell.Contains(originalUvs[i])) newMesh->uvs[i] = originalUvs[i] + shift;
  newMesh->MarkChanged();
}

void GameEngineAnimatedCharacterMeshUVColorizer::ModifyColor(int part, int colorIndex, Color color,
                                                             bool applyTexture) {
  if (!InRange(part, colorIndex)) {
    Log::Warning("GameEngineAnimatedCharacterMeshUVColorizer: no palette cell for part " +
                 std::to_string(part) + ", colour " + std::to_string(colorIndex));
    return;
  }
  MeshRenderer* renderer = meshRenderer.get();
  std::shared_ptr<Texture> texture = renderer ? renderer->material.ResolveTexture() : nullptr;
  if (!texture) {
    Log::Warning("GameEngineAnimatedCharacterMeshUVColorizer: \"" + name() + "\" has no palette texture");
    return;
  }
  // Cell size in whole pixels, fractions dropped. In a texture 100 pixels high with rows of 0.2, h
  // is 20 and colour 1 is painted from y = 100 - 20 * 2 = 60, the second band from the top.
  const int w = static_cast<int>(partsSizeNormalized * static_cast<float>(texture->width()));
  const int h = static_cast<int>(colorsSizeNormalized * static_cast<float>(texture->height()));
  if (w <= 0 || h <= 0) return;
  // Clamping first keeps components outside 0..1 from wrapping in the cast; 0.5 gives 127.5, which
  // rounds to 128.
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  std::vector<uint8_t> block(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (size_t i = 0; i < block.size(); i += 4) std::copy(px, px + 4, block.begin() + static_cast<std::ptrdiff_t>(i));
  // Texture rows count from the bottom; palette rows from the top.
  texture->Update(part * w, texture->height() - h * (colorIndex + 1), w, h, block.data());
  if (applyTexture) ApplyTexture();
}

void GameEngineAnimatedCharacterMeshUVColorizer::ApplyTexture() {
  // Texture::Update already marked the pixels for upload at the next draw.
}

}  // namespace kickabout
