#pragma once
// Base of everything a camera draws. Enabled renderers on active objects are listed in
// enabledRenderers() (in enable order), which the render system walks each frame.
//
// Subclasses that override OnEnable/OnDisable must call Renderer's versions.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class Camera;
class WorldBatch;

class Renderer : public Component {
  KB_COMPONENT(Renderer, Component)

 public:
  /// Among blended things, lower orders are drawn first (further back); then far to near.
  int sortingOrder = 0;

  /// Appends this renderer's blended, world-space geometry as seen from `camera` (camera-facing
  /// ribbons and billboards need it). Meshes are drawn by the backend and append nothing.
  virtual void AppendGeometry(const Camera& camera, WorldBatch& out) = 0;

  static const std::vector<Renderer*>& enabledRenderers();

  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;

  static void Describe(TypeBuilder<Renderer>& t);
};

}  // namespace platform
