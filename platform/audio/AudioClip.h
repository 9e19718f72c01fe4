#pragma once
// A sound held in memory: PCM float frames (interleaved when stereo) at the clip's own sample
// rate. Clips are immutable once made and shared: sources, one-shots and the mixer's voices all
// hold the same AudioClipPtr, so a clip lives as long as something may still play it.
//
// Clips come from WAV bytes (PCM 8/16/24/32-bit or float) or from a synthesiser recipe (see
// AudioSynth.h). A recipe loaded through the AudioSystem is read and checked at once but its
// samples are rendered later: by the system's render thread in the background, or by the first
// caller that needs them (AudioMixer::Start, data()), whichever comes first; a caller that finds
// the render thread busy with that very clip waits for it. Its name, size and rate are known
// from the start, so only the samples are ever late, and never audibly so. Content names a clip by
// resource: "assets/sounds/kick.json", "assets/sounds/theme.wav", or just "kick" (looked up as
// assets/sounds/kick.json, then .wav).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

  /// A clip whose `frames` × `channels` samples come from `render` the first time they are
  /// needed (see EnsureRendered). `render` must return exactly that many samples (anything else
  /// is logged and played as silence) and may run on any thread. nullptr (with an error line)
  /// for the same bad channel counts and rates as Create.
  [[nodiscard]] static AudioClipPtr CreateDeferred(std::string name, int channels, int sampleRate,
                                                   int64_t frames,
                                                   std::function<std::vector<float>()> render);
  /// A recipe read and checked now, rendered when first needed. nullptr (with an error line)
  /// when the recipe is broken.
  [[nodiscard]] static AudioClipPtr FromRecipeDeferred(std::string_view jsonText, std::string name);

  /// Loads a named resource, picking the decoder by extension (".wav" or ".json"; a bare name
  /// is tried as assets/sounds/<name>.json, then .wav). When the current runtime has an
  /// AudioSystem, clips are cached there by name, so the same name gives the same clip.
  /// nullptr (with an error line) when missing or unreadable.
  [[nodiscard]] static AudioClipPtr Load(const std::string& resourceName);
  /// Load without the cache; recipes are rendered before it returns.
  [[nodiscard]] static AudioClipPtr LoadUncached(const std::string& resourceName);
  /// Load without the cache; a recipe comes back deferred (FromRecipeDeferred).
  [[nodiscard]] static AudioClipPtr LoadDeferred(const std::string& resourceName);

  /// Renders the samples now unless they are already there; when another thread is rendering
  /// them, waits for it. Any thread; cheap once rendered.
  void EnsureRendered() const;
  /// True once the samples exist (always for clips from Create and WAV files).
  bool rendered() const { return rendered_.load(std::memory_order_acquire); }

  /// The resource name it was loaded from (or the name given to Create).
  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return sampleRate_; }
  /// Length in frames (one frame = one sample per channel).
  int64_t samples() const { return frames_; }
  /// Length in seconds.
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  /// Interleaved samples, samples() × channels() long, nominally in [-1, 1]. Renders a deferred
  /// clip first (see EnsureRendered).
  std::span<const float> data() const {
    if (!rendered()) EnsureRendered();
    return data_;
  }

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
  AudioClip(std::string name, int channels, int sampleRate, int64_t frames,
            std::function<std::vector<float>()> render);

  std::string name_;
  int channels_;
  int sampleRate_;
  int64_t frames_;
  // Written once, under renderMutex_, before rendered_ is set; read-only afterwards.
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> render_;  // empty once run
  mutable std::mutex renderMutex_;
  mutable std::atomic<bool> rendered_{true};
};

}  // namespace platform
