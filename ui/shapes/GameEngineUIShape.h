#pragma once
// Base of UI graphics that build their own geometry (lines, arcs, bands). It knows its corners in
// local space, the texture to draw with (`Sprite`, a content image; none draws the plain colour)
// and the canvas scaler above it, for turning screen pixels into canvas units. The base itself
// draws nothing: derive and fill the mesh in OnPopulateMesh after InitCorners().
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {
class CanvasScaler;
class Texture;
}  // namespace platform

namespace kickabout {

class GameEngineUIShape : public platform::Graphic {
  KB_COMPONENT(GameEngineUIShape, platform::Graphic)

 public:
  /// Content image whose texture the shape uses ("" = none).
  std::string Sprite;
  /// Corners of the own rectangle in local space (relative to the pivot), set by InitCorners.
  platform::Vector2 BottomLeft;
  platform::Vector2 UpRight;
  /// The nearest canvas scaler above, looked up when created and when enabled.
  platform::Ref<platform::CanvasScaler> canvasScaler;

  /// Canvas units per screen pixel along x and y: the scaler's reference size over the screen
  /// size for a scaler that scales with the screen, 1 / its factor for a constant one, (1, 1)
  /// without a scaler.
  platform::Vector2 ScreenScale() const;
  /// BottomLeft = -pivot * size, UpRight = (1 - pivot) * size of the own rectangle.
  void InitCorners();

  std::shared_ptr<platform::Texture> mainTexture() const override;

  void Awake() override;
  void OnEnable() override;
  static void Describe(platform::TypeBuilder<GameEngineUIShape>& t);

 protected:
  void OnPopulateMesh(platform::UiMesh& mesh) override;
  bool MeshInputsChanged() override;

 private:
  void FindScaler();
  mutable std::string loadedSprite_;
  mutable std::shared_ptr<platform::Texture> texture_;
  std::string builtSprite_;
};

}  // namespace kickabout
