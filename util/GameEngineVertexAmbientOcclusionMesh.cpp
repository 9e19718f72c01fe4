/*
 * Switches a renderer between its original mesh and a copy that carries the stored colours. Awake
 * and Refresh both capture the original first and then build the copy; OnEnable or Refresh hands
 * that copy to the renderer, and OnDisable hands the original back.
 */
#include "util/GameEngineVertexAmbientOcclusionMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kickabout {

using namespace platform;

namespace {

/// Puts the colours on the mesh when the mesh type has vertex colours; false otherwise.
template <class M>
bool AssignVertexColors(M& mesh, const std::vector<Color>& colors) {
  // Checked at compile time, so this builds whether or not the mesh type has a colors member.
  if constexpr (requires { mesh.colors = colors; }) {
    mesh.colors = colors;
    return true;
  } else {
    return false;
  }
}

}  // namespace

void GameEngineVertexAmbientOcclusionMesh::Describe(TypeBuilder<GameEngineVertexAmbientOcclusionMesh>& t) {
  t.Field("colors", &GameEngineVertexAmbientOcclusionMesh::colors);
}

MeshRenderer* GameEngineVertexAmbientOcclusionMesh::Renderer() const { return GetComponent<MeshRenderer>(); }

bool GameEngineVertexAmbientOcclusionMesh::RememberOriginal() {
  // Keeps the first mesh found: once the coloured copy is on the renderer, asking again could take
  // that copy for the original.
  if (originalMesh) return true;
  MeshRenderer* renderer = Renderer();
  if (renderer) originalMesh = renderer->GetMesh();
  if (!originalMesh) {
    Log::Warning("GameEngineVertexAmbientOcclusionMesh: \"" + name() + "\" has no MeshRenderer with a mesh");
    return false;
  }
  return true;
}

void GameEngineVertexAmbientOcclusionMesh::Awake() {
  // Colours from content stand for the stored coloured mesh: build it now so OnEnable shows it.
  if (!colors.empty() && !coloredMesh && RememberOriginal()) BuildColoredMesh(true);
}

void GameEngineVertexAmbientOcclusionMesh::OnEnable() {
  if (!RememberOriginal()) return;
  // Without a copy the renderer keeps the mesh it has until Refresh makes one.
  if (coloredMesh)
    if (MeshRenderer* renderer = Renderer()) renderer->SetCustomMesh(coloredMesh);
}

void GameEngineVertexAmbientOcclusionMesh::OnDisable() {
  if (!originalMesh) return;
  if (MeshRenderer* renderer = Renderer()) renderer->SetCustomMesh(originalMesh);
}

// Call only after RememberOriginal returned true, because originalMesh is dereferenced here.
void GameEngineVertexAmbientOcclusionMesh::BuildColoredMesh(bool fresh) {
  // Copies from the original, so colouring never alters it and a fresh build drops changes made to
  // an earlier copy.
  if (fresh || !coloredMesh) coloredMesh = std::make_shared<Mesh>(*originalMesh);
  // Colours pair with vertices by index, so 24 positions need exactly 24 colours.
  if (colors.size() != coloredMesh->positions.size()) {
    Log::Warning("GameEngineVertexAmbientOcclusionMesh: \"" + name() + "\" has " + std::to_string(colors.size()) +
                 " colours for " + std::to_string(coloredMesh->positions.size()) + " vertices; colours left off");
  } else {
    AssignVertexColors(*coloredMesh, colors);
  }
  coloredMesh->MarkChanged();
}

void GameEngineVertexAmbientOcclusionMesh::Refresh(bool newMesh) {
  if (!RememberOriginal()) return;
  BuildColoredMesh(newMesh);
  if (MeshRenderer* renderer = Renderer()) renderer->SetCustomMesh(coloredMesh);
}

}  // namespace kickabout
