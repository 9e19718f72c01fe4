#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {

// SDL's audio thread. `stream` holds `bytes` of interleaved stereo float.
void SDLCALL FillBuffer(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(userdata);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::OUTPUT_CHANNELS);
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open(AudioMixer& mixer, std::string& error) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio init failed: ") + SDL_GetError();
    return false;
  }
  audioInit_ = true;
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::OUTPUT_CHANNELS;
  want.samples = BUFFER_FRAMES;
  want.callback = FillBuffer;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts our format to the device's, so the mixer always sees what
  // it asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    Close();
    return false;
  }
  const char* drv = SDL_GetCurrentAudioDriver();
  driver_ = drv ? drv : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Close() {
  if (device_ != 0) {
    // Waits for a running callback to return; after this the mixer is not touched.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (audioInit_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
  }
  driver_.clear();
}

}  // namespace platform
