#pragma once
// Start-up of the input library, called once by the application.
namespace platform {

class Runtime;

/// Records the component types of platform_input so content can name them.
void RegisterInputTypes();

/// Adds the InputSystem to the runtime. With `useSdl`, SDL's game-controller and event
/// subsystems are started and SDL's events are read each frame (add it after the render
/// backend has created the window); without it only injected input exists (headless runs,
/// tests). Returns false when an InputSystem is already there or SDL input failed to start
/// (the system is then added without SDL, so injection still works).
[[nodiscard]] bool StartInput(Runtime& runtime, bool useSdl);

}  // namespace platform
