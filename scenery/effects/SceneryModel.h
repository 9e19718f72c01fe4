#pragma once
// The low-poly, vertex-coloured models of the scenery effects, built by code when the object is
// created and handed to the MeshRenderer on the same object (whose material colour tints them;
// keep it white). Content: {"type": "SceneryModel", "model": "Aeroplane"}.
#include <memory>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Mesh;
}

namespace kickabout {

enum class SceneryModelKind {
  CloudPuff = 0,
  CloudLong = 1,
  CloudTall = 2,
  Aeroplane = 3,
  Propeller = 4,
  Fish = 5
};

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::SceneryModelKind>>
platform::EnumNamesOf<kickabout::SceneryModelKind>() {
  using K = kickabout::SceneryModelKind;
  static const EnumEntry<K> v[] = {{K::CloudPuff, "CloudPuff"}, {K::CloudLong, "CloudLong"},
                                   {K::CloudTall, "CloudTall"}, {K::Aeroplane, "Aeroplane"},
                                   {K::Propeller, "Propeller"}, {K::Fish, "Fish"}};
  return v;
}

namespace kickabout {

class SceneryModel : public platform::Component {
  KB_COMPONENT(SceneryModel, platform::Component)

 public:
  SceneryModelKind model = SceneryModelKind::CloudPuff;

  /// The model's mesh, every vertex coloured. Sizes: clouds some 18 m wide, the aeroplane about
  /// 4.7 m long with its nose along -x, its propeller 1.6 m across in the yz plane, the fish
  /// 0.6 m long with its nose along +z.
  static platform::Mesh Build(SceneryModelKind kind);

  void Awake() override;
  static void Describe(platform::TypeBuilder<SceneryModel>& t);
};

}  // namespace kickabout
