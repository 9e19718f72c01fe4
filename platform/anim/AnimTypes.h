#pragma once
// Records the animation component types so content can name them. Call once at start-up.
namespace platform {
void RegisterAnimTypes();
}  // namespace platform
