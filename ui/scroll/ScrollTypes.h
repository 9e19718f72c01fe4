#pragma once
namespace kickabout {

/// Records the scroll view component types so content can name them; call once at start.
void RegisterScrollTypes();

}  // namespace kickabout
