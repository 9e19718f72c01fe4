#pragma once
namespace kickabout {
/// Records the quality service's content types (the removal components) so scenes can name them.
void RegisterQualityTypes();
}  // namespace kickabout
