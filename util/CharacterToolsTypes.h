#pragma once
// Records the component types of the character and mesh tools so content can name them. Call
// once at start, after the platform's own RegisterXxxTypes().

namespace kickabout {

void RegisterCharacterToolsTypes();

}  // namespace kickabout
