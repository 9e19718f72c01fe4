#pragma once
namespace platform {
/// Records every component type of the UI toolkit so content can name them, and the animation
/// accessors of its animatable values. Call once at start (again is harmless).
void RegisterUiTypes();
}  // namespace platform
