#pragma once
// A polyline drawn as a camera-facing ribbon. Width runs from startWidth to endWidth and colour
// from startColor to endColor along the line's length.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
  KB_COMPONENT(LineRenderer, Renderer)

 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Resizes the list (new points at the origin).
  void SetPositionCount(int n);
  /// Out-of-range indices are ignored with a warning.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;

  /// Colour and width at a fraction 0..1 of the length.
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
  float WidthAt(float t) const;

  void AppendGeometry(const Camera& camera, WorldBatch& out) override;
  static void Describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace platform
