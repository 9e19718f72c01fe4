#pragma once
// Where the mixer's output goes: a sound device (SdlAudioBackend) or memory (NullAudioBackend).
// The AudioSystem owns one backend and the mixer; the backend pulls frames from the mixer.
#include <string>

#include "platform/audio/PlayedSound.h"

namespace platform {

class AudioMixer;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "SDL" or "Null", for log lines.
  virtual const char* name() const = 0;
  /// Starts pulling from `mixer`, which must outlive Close(). False with a reason in `error`.
  [[nodiscard]] virtual bool Open(AudioMixer& mixer, std::string& error) = 0;
  /// Stops pulling; after it returns the mixer is no longer touched. Safe to call twice.
  virtual void Close() = 0;
  /// Main thread, at the end of every frame, with the frame's unscaled duration in seconds.
  virtual void EndFrame(float /*unscaledSeconds*/) {}
  /// Main thread: a voice was started (for the null backend's record).
  virtual void VoiceStarted(const PlayedSound& /*sound*/) {}
};

}  // namespace platform
