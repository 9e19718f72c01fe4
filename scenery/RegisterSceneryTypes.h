#pragma once

namespace kickabout {

/// Records the course scenery components (terrain and goal dressing, backdrop, prop shading) so
/// content can name them.
void RegisterSceneryTypes();

}  // namespace kickabout
