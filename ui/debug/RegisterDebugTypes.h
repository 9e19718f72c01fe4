#pragma once
namespace kickabout {
/// Records the debug overlays and the small view components so scenes can name them.
void RegisterDebugTypes();
}  // namespace kickabout
