#pragma once
// Gives the level's ground and wall boxes a readable surface when the level starts, from the
// course palette: a bevelled lip (grass, sand or frost) on top of ground boxes, shaded soil or
// rock below it that reaches `belowBorder` units under the level's bottom border (raised ground
// reads as solid down past the bottom of the view), and walls with a dark outline around a
// lighter face. Props from `props` are scattered behind the ground.
//
// Visual only: it changes meshes and colours and adds children with MeshRenderers; it never
// adds, moves or resizes a collider and never touches a rigid body, so the physics of the level
// (and every pinned shot line) stay exactly as they were.
//
// Which boxes: every object under the scene's Level with a non-trigger BoxCollider and an
// extruded MeshRenderer beside it (what the level writer makes for ground and walls). A box whose
// collider material is named "Grass" is ground; any other is a wall. Goals and devices bring
// their own look.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class GameObject;
class MeshRenderer;
class BoxCollider;
}  // namespace platform

namespace kickabout {
namespace scenery {
struct Rect2;
}

class Level;

class TerrainDressing : public platform::Component {
  KB_COMPONENT(TerrainDressing, platform::Component)

 public:
  // Course palette (content sets one per course).
  platform::Color grassTop{0.52f, 0.80f, 0.33f, 1};
  platform::Color grassSide{0.33f, 0.62f, 0.22f, 1};
  platform::Color grassEdge{0.20f, 0.36f, 0.14f, 1};  // the shadow line under the lip
  platform::Color soilTop{0.55f, 0.38f, 0.24f, 1};
  platform::Color soilDeep{0.30f, 0.20f, 0.14f, 1};
  platform::Color wallTop{0.72f, 0.52f, 0.32f, 1};
  platform::Color wallDeep{0.52f, 0.35f, 0.21f, 1};
  platform::Color wallEdge{0.30f, 0.20f, 0.12f, 1};

  float lipHeight = 0.45f;    // world units, down from the box's top face
  float lipOverhang = 0.12f;  // past each end of the box and each side of its depth
  float bevel = 0.12f;        // cut of the lip's and the wall face's corners
  float edgeWidth = 0.12f;    // the dark outline around a wall's face
  float belowBorder =
      30.0f;  // how far the solid below raised ground reaches under the bottom border
  float soilShadeDepth = 8.0f;  // soil darkens from soilTop to soilDeep over this depth

  std::vector<std::string> props;           // prop templates scattered behind the ground
  float propSpacing = 9.0f;                 // mean gap between props along x
  float propNearZ = 3.0f, propFarZ = 7.0f;  // behind the level's front (its boxes reach z = 2)
  float propClearance = 5.0f;               // no prop this close (in x) to the start or the goal

  /// Dresses the level once (later calls do nothing). Runs by itself when the level starts.
  void Dress();
  bool dressed() const { return dressed_; }
  /// Number of boxes dressed as ground and as walls by the last Dress().
  int groundCount() const { return groundCount_; }
  int wallCount() const { return wallCount_; }

  void Start() override { Dress(); }

  static bool IsGroundMaterial(const std::string& physicMaterialName) {
    return physicMaterialName == "Grass";
  }
  static void Describe(platform::TypeBuilder<TerrainDressing>& t);

 private:
  void DressGround(platform::GameObject& go, platform::MeshRenderer& mr,
                   const platform::BoxCollider& box, float bottomWorldY);
  void AddSoilDetail(platform::GameObject& go, const scenery::Rect2& face, float frontZ, float sy);
  void DressWall(platform::GameObject& go, platform::MeshRenderer& mr,
                 const platform::BoxCollider& box);
  void ScatterProps(Level& level, const std::vector<platform::GameObject*>& grounds);

  bool dressed_ = false;
  int groundCount_ = 0, wallCount_ = 0;
};

}  // namespace kickabout
