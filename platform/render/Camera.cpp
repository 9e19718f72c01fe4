/*
 * Keeps a list of the enabled cameras and converts points between world, viewport (0 to 1 across
 * the camera's rectangle) and screen pixels. The way out runs through the camera and projection
 * matrices; the way back is worked out directly from the field of view or orthographic size,
 * without inverting a matrix. In both directions z is the distance along the camera's forward
 * axis. Nothing is cached, so each result follows the current transform, fields and screen size.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/InstanceList.h"

namespace platform {

template <>
inline std::span<const EnumEntry<CameraClearFlags>> EnumNamesOf<CameraClearFlags>() {
  // Static because the returned span only points at the table.
  static const EnumEntry<CameraClearFlags> v[] = {{CameraClearFlags::SolidColor, "SolidColor"},
                                                  {CameraClearFlags::Depth, "Depth"},
                                                  {CameraClearFlags::Nothing, "Nothing"}};
  return v;
}

const std::vector<Camera*>& Camera::allCameras() { return detail::InstanceList<Camera>::items(); }

// The first enabled camera in list order that has the tag, or null if none has it.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() { detail::InstanceList<Camera>::Add(this); }
void Camera::OnDisable() { detail::InstanceList<Camera>::Remove(this); }
// The list holds raw pointers, so a camera must leave it even if OnDisable did not run.
Camera::~Camera() { detail::InstanceList<Camera>::Remove(this); }

// rect holds fractions of the screen: a width of 0.5 on a 1920 pixel screen gives 960.
Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle gives 1, which avoids a division by zero.
  return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.0f;
}

// Read from right to left: move the camera to the origin, undo its rotation, flip z. The object's
// scale plays no part.
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Our cameras look along +z; GL eye space looks along -z, hence the z flip.
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(t.rotation().Inverse()) *
         Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  // orthographicSize is half the view's height: size 5 at aspect 2 shows an area 20 wide and 10
  // high.
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                            orthographicSize, nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1};
  // A point level with the camera has w near 0 in perspective. Points behind it have a negative w,
  // which mirrors x and y, so callers need the sign of the returned z to tell them apart.
  float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f,
          s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1, a = aspect();
  Vector3 local;  // camera space, +z forward
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, v.z};
  } else {
    // Half the view's height at distance 1. With a 60 degree field, aspect 2 and z 10, viewport
    // (1, 1) lands about 11.55 right and 5.77 up.
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    local = {nx * t * a * v.z, ny * t * v.z, v.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane and ignores v.z. In perspective its direction runs from the
// camera through that point, so nearClipPlane must be above 0.
Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return {origin, transform().forward()};
  Vector3 dir = (origin - transform().position()).Normalized();
  return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Aspect, pixel rectangle and matrices have no entry, as they are computed on each call.
void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("skyGradient", &Camera::skyGradient)
      .Field("skyTop", &Camera::skyTop)
      .Field("skyBottom", &Camera::skyBottom);
}

}  // namespace platform
