#pragma once
// A camera: looks along its object's +z (forward) with +y up. Screen coordinates are pixels of
// the screen (Screen::width() x Screen::height()) with the origin at the bottom-left; viewport
// coordinates are 0..1 over the camera's own rectangle. The z of a screen or viewport point is
// the distance in world units in front of the camera, along its forward axis.
//
// All projections are plain maths on the transform and Screen, so they work headless too.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/render/Ray.h"

namespace platform {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
  KB_COMPONENT(Camera, Component)

 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // normalised viewport on the screen
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;       // cameras draw in ascending depth
  int cullingMask = -1;  // layers drawn (bit per layer)
  /// With a solid-colour clear: paint the view with a vertical gradient from skyBottom (bottom
  /// edge of the view) to skyTop (top edge) after the clear, behind everything, never fogged.
  bool skyGradient = false;
  Color skyTop{0.30f, 0.55f, 0.90f, 1.0f};
  Color skyBottom{0.75f, 0.88f, 0.98f, 1.0f};

  /// The first enabled camera tagged "MainCamera" (enable order), or nullptr.
  static Camera* main();
  /// Enabled cameras on active objects, in enable order.
  static const std::vector<Camera*>& allCameras();

  /// The camera's rectangle on the screen, in pixels.
  Rect pixelRect() const;
  float aspect() const;

  /// World → eye space (eye looks down -z, as GL expects).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  /// From the near plane through the screen point; direction is unit length.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace platform
