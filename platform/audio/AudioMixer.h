#pragma once
// The software mixer: voices (a clip playing with its own volume, pitch, pan and loop flag)
// mixed into interleaved stereo float at the output rate (48 kHz unless told otherwise).
// Each voice is resampled by linear interpolation, stepping pitch × clipRate / outputRate clip
// frames per output frame, so pitch 2 plays a clip in half the time and a 24 kHz clip plays at
// its true speed on a 48 kHz output. The listener's global volume scales the mix; global pause
// outputs silence and holds every voice where it is.
//
// To avoid clicks, gain changes (volume, pan, the listener's volume) glide over RAMP_FRAMES,
// and Stop and Pause fade out over as long before the voice ends or holds; a voice that starts
// or resumes from the start of its clip is not faded in (its clip's own attack shapes it).
//
// Threading rule: Mix() runs on the audio device's thread; every other member runs on the main
// thread. One mutex guards the voice table; each call holds it only for its own short update
// (Mix holds it for one device buffer). Mix never allocates or frees: voices that end are only
// marked finished there, and Collect() (main thread, once a frame) drops them, releasing their
// clips on the main thread.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

/// Names a voice for the life of the mixer; never reused. 0 means none.
using VoiceId = uint64_t;

struct VoiceControls {
  float volume = 1.0f;  // linear gain, >= 0
  float pitch = 1.0f;   // playback speed factor, >= 0 (0 holds the voice silent)
  float pan = 0.0f;     // -1 left .. 1 right (balance; 0 leaves both channels at full gain)
  bool loop = false;
};

class AudioMixer {
 public:
  static constexpr int DEFAULT_OUTPUT_RATE = 48000;
  static constexpr int OUTPUT_CHANNELS = 2;
  /// Voices sounding at once. Starting one more steals the oldest non-looping voice; when all
  /// are looping the start is refused.
  static constexpr int MAX_VOICES = 128;
  /// Length of gain glides and stop/pause fades, in output frames (2.7 ms at 48 kHz).
  static constexpr int RAMP_FRAMES = 128;

  explicit AudioMixer(int outputRate = DEFAULT_OUTPUT_RATE);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int outputRate() const { return outputRate_; }

  /// Starts `clip` at `startSeconds` into it. Returns 0 (with a warning) for a missing or
  /// empty clip, or when every voice is taken by looping sounds.
  [[nodiscard]] VoiceId Start(const AudioClipPtr& clip, const VoiceControls& controls,
                              double startSeconds = 0.0, bool paused = false);
  void Stop(VoiceId id);
  void SetControls(VoiceId id, const VoiceControls& controls);
  void SetPaused(VoiceId id, bool paused);
  /// Moves the play position (seconds into the clip; wrapped for looping voices, clamped else).
  void Seek(VoiceId id, double seconds);

  struct VoiceState {
    bool exists = false;  // started and not finished or stopped
    bool paused = false;
    double time = 0.0;    // seconds into the clip
  };
  VoiceState State(VoiceId id) const;
  int activeVoiceCount() const;

  /// Listener volume, >= 0; multiplies the whole mix.
  void SetMasterVolume(float volume);
  float masterVolume() const;
  /// Global pause: silence, and no voice moves on.
  void SetMasterPaused(bool paused);
  bool masterPaused() const;

  /// Audio thread (or the null backend): writes `frames` interleaved stereo frames, clamped to
  /// [-1, 1].
  void Mix(float* out, int frames);
  /// Total frames mixed so far, for clocks.
  int64_t framesMixed() const;
  /// Main thread: drops finished voices.
  void Collect();

 private:
  struct Gain {
    float left = 0.0f, right = 0.0f;
  };
  enum class Fade { None, ToStop, ToPause };
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    VoiceControls controls;
    double position = 0.0;  // clip frames
    bool paused = false;
    bool finished = false;
    Fade fade = Fade::None;
    Gain gain, target, step;  // applied now, where it glides to, change per frame
    int rampLeft = 0;         // frames of the glide still to go
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  Gain TargetOf(const Voice& v) const;
  static void GlideTo(Voice& v, Gain target);
  void MixVoice(Voice& v, float* out, int frames) const;
  template <int Channels>
  static void MixFrames(Voice& v, double step, float* out, int frames);

  const int outputRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;  // capacity MAX_VOICES, reserved up front
  VoiceId nextId_ = 1;
  float masterVolume_ = 1.0f;
  bool masterPaused_ = false;
  int64_t framesMixed_ = 0;
};

}  // namespace platform
