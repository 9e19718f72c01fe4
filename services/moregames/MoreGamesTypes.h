#pragma once
namespace kickabout {

/// Records the more-games component types (and the scroll views they use) so content can name
/// them; call once at start.
void RegisterMoreGamesTypes();

}  // namespace kickabout
