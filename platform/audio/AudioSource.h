#pragma once
// A sound source on a scene object: plays its clip (one voice, restarted by Play) and any number
// of one-shots (each with its own voice) through the runtime's AudioSystem.
//
// The fields are content data. Play() and PlayOneShot() take them at once; later changes to
// volume, pitch, loop, mute, pan and the 3D settings reach the playing voices at the end of the
// frame. A source plays only while it is active and enabled (else a warning, nothing plays);
// disabling or destroying it stops its sounds. Without an AudioSystem nothing
// plays and isPlaying() stays false.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

template <class T>
class TypeBuilder;
class AudioSystem;

class AudioSource : public Component {
  KB_COMPONENT(AudioSource, Component)

 public:
  AudioSource() = default;
  ~AudioSource() override;
  static void Describe(TypeBuilder<AudioSource>& t);

  AudioClipPtr clip;
  float volume = 1.0f;        // linear, 0..1 (played clamped to that range)
  float pitch = 1.0f;         // speed factor: 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;    // plays the clip whenever the source becomes enabled
  bool mute = false;          // keeps playing, silently
  float panStereo = 0.0f;     // -1 left .. 1 right
  float spatialBlend = 0.0f;  // 0 = plain 2D sound, 1 = falls off with distance to the listener
  float minDistance = 1.0f;   // metres; full volume within
  float maxDistance = 500.0f; // metres; no further fall-off beyond

  /// Plays the clip from the start (or from the time set while stopped); a paused source
  /// resumes instead. Stops the clip's previous voice, not the one-shots.
  void Play();
  /// Stops the clip and every one-shot of this source; time goes back to 0.
  void Stop();
  /// Holds the clip and the one-shots where they are.
  void Pause();
  void UnPause();
  /// Plays `oneShotClip` once on a voice of its own at volume × volumeScale, with this
  /// source's pitch; it does not cut off the clip or other one-shots. A missing clip plays
  /// nothing.
  void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f);
  /// A fire-and-forget sound at a world point (see AudioSystem::PlayClipAtPoint).
  static void PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);

  /// The clip or a one-shot is sounding (paused counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Play position of the clip in seconds.
  float time() const;
  /// Moves the play position (clamped to the clip); while stopped it is where Play starts.
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* System();
  [[nodiscard]] bool CanPlay() const;
  VoiceControls Controls(float volumeScale, bool loops) const;
  /// Called by the AudioSystem at the end of each frame.
  void Sync();
  /// The AudioSystem is going away.
  void Detach();

  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* system_ = nullptr;
  VoiceId voice_ = 0;
  bool paused_ = false;
  float startTime_ = 0.0f;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
