#pragma once
namespace kickabout {

/// Standard follows the reference; Lerp glides to a position; ZoomIn, ZoomIdle and ZoomOut are
/// the overview.
enum class CameraMode { Standard = 0, Lerp = 1, ZoomIn = 2, ZoomIdle = 3, ZoomOut = 4 };

}  // namespace kickabout
