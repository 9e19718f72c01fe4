#pragma once
// Output into memory, for headless runs and tests. There is no device and no thread: the mixer
// runs only when asked. By default the backend keeps playback moving with the game, mixing (and
// discarding) each frame's unscaled duration at the end of the frame, so sounds end and loops
// go round as they would on a device; with SetAutoAdvance(false) only Render() moves playback.
//
// Every voice started is recorded (clip name, source, volume, pitch, ...) in played().
// Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "Null"; }
  [[nodiscard]] bool Open(AudioMixer& mixer, std::string& error) override;
  void Close() override { mixer_ = nullptr; }
  void EndFrame(float unscaledSeconds) override;
  void VoiceStarted(const PlayedSound& sound) override { played_.push_back(sound); }

  /// Mixes the next `seconds` of output and returns it: interleaved stereo floats at the
  /// mixer's rate. The frame count is rounded so that successive calls never drift.
  std::vector<float> Render(double seconds);
  /// Mixes exactly `frames` frames.
  std::vector<float> RenderFrames(int64_t frames);

  void SetAutoAdvance(bool on) { autoAdvance_ = on; }
  bool autoAdvance() const { return autoAdvance_; }

  const std::vector<PlayedSound>& played() const { return played_; }
  /// How many recorded voices played the clip of that name.
  int CountPlayed(std::string_view clipName) const;
  void ClearPlayed() { played_.clear(); }

 private:
  AudioMixer* mixer_ = nullptr;
  bool autoAdvance_ = true;
  double secondsAsked_ = 0.0;  // total time asked for, to round without drift
  int64_t framesDone_ = 0;
  std::vector<float> scratch_;
  std::vector<PlayedSound> played_;
};

}  // namespace platform
