#pragma once
// A sound held in memory: PCM float frames (interleaved when stereo) at the clip's own sample
// rate. Clips are immutable once made and shared: sources, one-shots and the mixer's voices all
// hold the same AudioClipPtr, so a clip lives as long as something may still play it.
//
// Clips come from WAV bytes (PCM 8/16/24/32-bit or float) or from a synthesiser recipe (see
// AudioSynth.h). Content names a clip by resource: "assets/sounds/kick.json",
// "assets/sounds/theme.wav", or just "kick" (looked up as assets/sounds/kick.json, then .wav).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// Largest channel count a clip may have (mono or stereo).
  static constexpr int MAX_CHANNELS = 2;
  static constexpr int MIN_SAMPLE_RATE = 1000;
  static constexpr int MAX_SAMPLE_RATE = 384000;

  /// `samples` is interleaved, frames × channels long. nullptr (with an error line) for a channel
  /// count other than 1 or 2, a sample rate outside [MIN_SAMPLE_RATE, MAX_SAMPLE_RATE], or a
  /// sample count that is not a whole number of frames.
  [[nodiscard]] static AudioClipPtr Create(std::string name, int channels, int sampleRate,
                                           std::vector<float> samples);

  /// Decodes a RIFF/WAVE file. nullptr (with an error line naming `name`) when it is not one
  /// we can read.
  [[nodiscard]] static AudioClipPtr FromWav(std::string_view bytes, std::string name);
  /// Renders a synthesiser recipe (JSON text). nullptr (with an error line) when it is broken.
  [[nodiscard]] static AudioClipPtr FromRecipe(std::string_view jsonText, std::string name);

  /// Loads a named resource, picking the decoder by extension (".wav" or ".json"; a bare name
  /// is tried as assets/sounds/<name>.json, then .wav). When the current runtime has an
  /// AudioSystem, clips are cached there by name, so the same name gives the same clip.
  /// nullptr (with an error line) when missing or unreadable.
  [[nodiscard]] static AudioClipPtr Load(const std::string& resourceName);
  /// Load without the cache.
  [[nodiscard]] static AudioClipPtr LoadUncached(const std::string& resourceName);

  /// The resource name it was loaded from (or the name given to Create).
  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return sampleRate_; }
  /// Length in frames (one frame = one sample per channel).
  int64_t samples() const { return frames_; }
  /// Length in seconds.
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  /// Interleaved samples, samples() × channels() long, nominally in [-1, 1].
  std::span<const float> data() const { return data_; }

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  std::string name_;
  int channels_;
  int sampleRate_;
  int64_t frames_;
  std::vector<float> data_;
};

}  // namespace platform
