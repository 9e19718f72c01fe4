#pragma once
// Baked ambient occlusion for props: when the prop starts, every MeshRenderer below this object
// gets a copy of its mesh whose vertex colours darken towards the prop's foot (to `footShade` at
// the prop's base, 1 at `height` above it, in the prop's own units). Cheap contact shadow that
// needs no lighting pass; the materials keep their colours.
//
// How to make a prop: a template whose root carries VertexShade and whose children are
// MeshRenderers (primitives or extruded outlines), standing on y = 0, with no collider.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class VertexShade : public platform::Component {
  KB_COMPONENT(VertexShade, platform::Component)

 public:
  float footShade = 0.55f;
  float height = 2.0f;

  void Start() override { Apply(); }
  /// Shades the meshes once (later calls do nothing).
  void Apply();

  static void Describe(platform::TypeBuilder<VertexShade>& t);

 private:
  bool applied_ = false;
};

}  // namespace kickabout
