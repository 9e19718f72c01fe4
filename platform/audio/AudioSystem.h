#pragma once
// The audio subsystem of a Runtime: owns the mixer and the output backend, the clip cache, and
// keeps the voices of AudioSources in step with their fields once a frame (EndFrame).
//
// Start it once, after the Runtime exists and before scenes play sounds:
//     platform::StartAudio(runtime, platform::AudioBackendKind::Auto);  // or Null when headless
// Auto tries the sound device and falls back to the null backend (with a log line), so a
// machine without sound still runs. AudioSource, AudioListener and AudioClip::Load find the
// system through the current Runtime; with no AudioSystem they stay silent.
//
// Main thread only, except what AudioMixer.h says about its audio thread.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBackendKind.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipRenderThread.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Vector3.h"

namespace platform {

class AudioSource;
class AudioListener;
class NullAudioBackend;
class Runtime;

class AudioSystem final : public Subsystem {
 public:
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend,
              int outputRate = AudioMixer::DEFAULT_OUTPUT_RATE);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Opens the backend. False with a reason in `error`.
  [[nodiscard]] bool Open(std::string& error);

  /// The audio system of the current Runtime, or nullptr.
  static AudioSystem* Current();

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  /// The backend when it is the null one (tests use it to render and read what played).
  NullAudioBackend* nullBackend();

  /// Cached AudioClip::LoadDeferred: a recipe is checked now and rendered on the clip render
  /// thread, or at once when it is played (or its samples read) first. Failures are not cached
  /// (the file may appear later).
  AudioClipPtr LoadClip(const std::string& resourceName);
  /// The background renderer of loaded recipes (tests look at what it still has to do).
  ClipRenderThread& renderThread() { return renderThread_; }

  /// Starts a voice and records it with the backend. `sourceName` is for the record only.
  VoiceId StartVoice(const AudioClipPtr& clip, const VoiceControls& controls, double startSeconds,
                     bool oneShot, const std::string& sourceName, float recordedVolume,
                     bool muted);

  /// A fire-and-forget voice at a world point: `volume` falls off with the distance to the
  /// listener as a 3D source's would (inverse distance beyond 1 m, no further fall-off past
  /// 500 m). Returns its voice (0 when nothing plays).
  VoiceId PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume);

  /// Gain of a sound at `position` for a source with these 3D settings: 1 at spatialBlend 0,
  /// minDistance / distance (clamped to [minDistance, maxDistance]) at spatialBlend 1.
  float SpatialGain(Vector3 position, float spatialBlend, float minDistance,
                    float maxDistance) const;
  /// The first enabled listener, or nullptr.
  AudioListener* listener() const;

  // Subsystem
  void EndFrame() override;
  void Shutdown() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void AddSource(AudioSource& s);
  void RemoveSource(AudioSource& s);
  void AddListener(AudioListener& l);
  void RemoveListener(AudioListener& l);

  Runtime& runtime_;
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  bool open_ = false;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  ClipRenderThread renderThread_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

/// Adds an AudioSystem with the chosen backend to `runtime`. Auto: the sound device, else Null
/// (logged). Sdl: the sound device; when it cannot open, logs an error, still adds a Null system
/// so the game behaves the same, and returns false. False (and a warning) when the runtime
/// already has one.
[[nodiscard]] bool StartAudio(Runtime& runtime, AudioBackendKind kind);

}  // namespace platform
