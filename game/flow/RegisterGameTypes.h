#pragma once
namespace kickabout {

/// Records every component type of the game layer (so content can name them) and tells the
/// framework how to create the game profile. Call once at start, after the platform's and the
/// framework's registrations.
void RegisterGameTypes();

}  // namespace kickabout
