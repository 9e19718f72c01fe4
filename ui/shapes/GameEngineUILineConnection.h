#pragma once
// A line between two UI elements (a path between course signs, a link between result badges).
// The line runs from the centre of `from` to the centre of `to`; when both carry an Image it
// stops at their round edges (half the smaller side of each image). The mesh is rebuilt every
// frame, so the line follows moving ends; an end that is missing or inactive hides the line.
//
// Put the line's own graphic stretched over the whole canvas (anchors 0..1, pivot anywhere):
// end points are screen positions turned into canvas units and offset by the graphic's
// bottom-left corner.
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/shapes/GameEngineUIShape.h"

namespace kickabout {

class GameEngineUILineConnection : public GameEngineUIShape {
  KB_COMPONENT(GameEngineUILineConnection, GameEngineUIShape)

 public:
  platform::Ref<platform::RectTransform> from;
  platform::Ref<platform::RectTransform> to;
  /// Thickness in canvas units (the band lies on the left of the direction from -> to).
  float Width = 3.0f;
  /// The two end points of the last build, in local space.
  std::vector<platform::Vector2> positions;

  void OnEnable() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineUILineConnection>& t);

 protected:
  void OnPopulateMesh(platform::UiMesh& mesh) override;
  bool MeshInputsChanged() override { return true; }
  /// Whether both ends can be drawn to.
  virtual bool EndsActive() const;
};

/// The same line for ends that are toggled on and off themselves (a circle badge that hides
/// itself): `to` counts as there when it is active itself, whatever its parents are.
class GameEngineUILineConnectionForCircle : public GameEngineUILineConnection {
  KB_COMPONENT(GameEngineUILineConnectionForCircle, GameEngineUILineConnection)

 protected:
  bool EndsActive() const override;
};

}  // namespace kickabout
