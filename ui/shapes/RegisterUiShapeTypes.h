#pragma once
namespace kickabout {
/// Records the drawn UI shapes and the UI particle effect so scenes can name them.
void RegisterUiShapeTypes();
}  // namespace kickabout
