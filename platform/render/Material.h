#pragma once
// How a mesh looks: colour, optional texture, lit by the scene light or not, opaque or blended.
// Written in content as a record inside MeshRenderer: {"color": "#c03020", "texture":
// "assets/images/grass.png", "lit": true, "transparent": false}.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/TextureSlot.h"

namespace platform {

class Texture;
template <class S>
class RecordBuilder;

struct Material {
  Color color = Color::white();
  std::string texture;       // content resource name; "" = none
  bool lit = true;           // lit by the directional light and ambient, else flat colour
  bool transparent = false;  // alpha blended, drawn after opaque things, back to front

  /// The texture to draw with: one set by code wins, else the resource loaded on first use
  /// (nullptr when none or when it cannot be loaded; the failure is logged once).
  std::shared_ptr<Texture> ResolveTexture() const { return slot_.Resolve(texture); }
  void SetTexture(std::shared_ptr<Texture> t) { slot_.SetOverride(std::move(t)); }

  static void Describe(RecordBuilder<Material>& r);

 private:
  mutable TextureSlot slot_;
};

}  // namespace platform
