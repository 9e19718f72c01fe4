#pragma once
namespace kickabout {

/// Records the layout and safe-area component types so content can name them; call once at
/// start.
void RegisterLayoutTypes();

}  // namespace kickabout
