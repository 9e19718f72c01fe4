#pragma once

namespace kickabout {

/// Records the play screen's component types (HUD, its elements and the aiming aids) so that
/// level scenes and the Hud template can name them. Call once at start, after the UI types.
void RegisterHudTypes();

}  // namespace kickabout
