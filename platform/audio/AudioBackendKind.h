#pragma once
namespace platform {

/// Which output StartAudio opens. Auto tries the sound device and falls back to Null.
enum class AudioBackendKind { Auto, Null, Sdl };

}  // namespace platform
