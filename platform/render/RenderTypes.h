#pragma once

namespace platform {

/// Records every component type of platform/render (Camera, MeshRenderer, Light, ...) so
/// scenes can name them. Call once at start, like RegisterCoreTypes().
void RegisterRenderTypes();

}  // namespace platform
