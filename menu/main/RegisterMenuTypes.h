#pragma once

namespace kickabout {

/// Records the menu framework's and the main menu's component types and state behaviours so
/// that content can name them (idempotent).
void RegisterMenuTypes();

}  // namespace kickabout
