#pragma once
namespace platform {
/// Records every component type of the UI toolkit so content can name them. Call at start.
void RegisterUiTypes();
}  // namespace platform
