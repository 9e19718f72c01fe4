#pragma once

namespace kickabout {

/// Records the scenery effects' component types so content can name them.
void RegisterSceneryEffectTypes();

}  // namespace kickabout
