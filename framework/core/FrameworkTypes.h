#pragma once
namespace kickabout {

/// Records every component type of the framework layer so content can name them. The app calls
/// it once at start, before the first scene loads.
void RegisterFrameworkTypes();

}  // namespace kickabout
