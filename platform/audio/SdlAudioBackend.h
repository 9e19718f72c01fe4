#pragma once
// Output to the sound device through SDL2 audio. SDL calls the mixer from its own audio thread
// (see the threading rule in AudioMixer.h); everything else here is main thread only.
// Opening asks for 48 kHz stereo float with small buffers; SDL converts to whatever the device
// really takes. SDL_AUDIODRIVER picks the driver ("dummy" plays in real time into nothing).
#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlAudioBackend final : public AudioBackend {
 public:
  /// Frames per device buffer: about 11 ms at 48 kHz.
  static constexpr int BUFFER_FRAMES = 512;

  ~SdlAudioBackend() override;
  const char* name() const override { return "SDL"; }
  [[nodiscard]] bool Open(AudioMixer& mixer, std::string& error) override;
  void Close() override;

  /// The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), "" when closed.
  const std::string& driver() const { return driver_; }

 private:
  uint32_t device_ = 0;
  bool audioInit_ = false;
  std::string driver_;
};

}  // namespace platform
