#pragma once
namespace platform {
/// Records the component types of platform/physics so content can name them. Call at start.
void RegisterPhysicsTypes();
}  // namespace platform
