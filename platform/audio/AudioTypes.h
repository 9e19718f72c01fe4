#pragma once
namespace platform {

/// Records AudioSource and AudioListener so content can name them. Call once at start.
void RegisterAudioTypes();

}  // namespace platform
