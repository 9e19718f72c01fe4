/*
 * Turns a scene object's sound settings into voices of the shared mixer and keeps track of them by
 * id. The source attaches itself to the current AudioSystem the first time it needs to play; from
 * then on Sync pushes changed fields to the voices and forgets those that have ended. Volume, mute
 * and distance are folded into one gain, worked out the same way at the start of a voice and on
 * later updates. An id may outlive its voice, so the code asks the mixer whether the voice exists
 * before resuming, seeking or reporting on it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("panStereo", &AudioSource::panStereo)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
  // A source that never attached has no voices and is not registered, so there is nothing to undo.
  if (system_) {
    for (const OneShot& o : oneShots_) system_->mixer().Stop(o.voice);
    system_->mixer().Stop(voice_);
    system_->RemoveSource(*this);
  }
}

// Attaches lazily and retries on later calls while there is no current system. Registration
// happens once per attachment, because system_ is then set.
AudioSystem* AudioSource::System() {
  if (!system_) {
    system_ = AudioSystem::Current();
    if (system_) system_->AddSource(*this);
  }
  return system_;
}

// Only forgets the ids and does not touch the mixer. A later Play looks up the current system
// again.
void AudioSource::Detach() {
  system_ = nullptr;
  voice_ = 0;
  oneShots_.clear();
}

VoiceControls AudioSource::Controls(float volumeScale, bool loops) const {
  VoiceControls c;
  // The field is clamped before volumeScale is applied, so a scale above 1 can still raise a
  // one-shot: volume 0.5 with scale 2 gives gain 1. A non-finite volume plays silent.
  const float own = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  float gain = mute ? 0.0f : own * volumeScale;
  if (system_ && spatialBlend > 0.0f)
    gain *= system_->SpatialGain(transform().position(), spatialBlend, minDistance, maxDistance);
  c.volume = gain;
  c.pitch = pitch;
  c.pan = panStereo;
  c.loop = loops;
  return c;
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource: cannot play on \"" + gameObject().name() +
               "\": the source is disabled or its object inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioSystem* sys = System();
  if (!sys) return;
  AudioMixer& m = sys->mixer();
  // Resuming needs both the flag and a living voice; if the voice is gone, Play falls through and
  // starts the clip anew.
  if (paused_ && m.State(voice_).exists) {
    UnPause();
    return;
  }
  m.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip) return;
  voice_ = sys->StartVoice(clip, Controls(1.0f, loop), startTime_, false, gameObject().name(),
                           volume, mute);
  // The start time serves one Play. After SetTime(3) on a stopped source the next Play begins at 3
  // s, the one after at 0.
  startTime_ = 0.0f;
}

void AudioSource::Stop() {
  if (system_) {
    AudioMixer& m = system_->mixer();
    m.Stop(voice_);
    for (const OneShot& o : oneShots_) m.Stop(o.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
  startTime_ = 0.0f;
}

void AudioSource::Pause() {
  if (!system_) return;
  AudioMixer& m = system_->mixer();
  m.SetPaused(voice_, true);
  for (const OneShot& o : oneShots_) m.SetPaused(o.voice, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!system_ || !paused_) return;
  AudioMixer& m = system_->mixer();
  m.SetPaused(voice_, false);
  for (const OneShot& o : oneShots_) m.SetPaused(o.voice, false);
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
  if (!oneShotClip || !CanPlay()) return;
  AudioSystem* sys = System();
  if (!sys) return;
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  const VoiceId id = sys->StartVoice(oneShotClip, Controls(scale, false), 0.0, true,
                                     gameObject().name(), volume * scale, mute);
  if (id == 0) return;
  // A one-shot started on a paused source is held at once, and UnPause releases it with the
  // others.
  if (paused_) sys->mixer().SetPaused(id, true);
  // The scale is kept so that Sync can rebuild the gain from the current volume each time.
  oneShots_.push_back({id, scale});
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume) {
  if (AudioSystem* sys = AudioSystem::Current()) sys->PlayClipAtPoint(clip, position, volume);
}

bool AudioSource::isPlaying() const {
  if (!system_ || paused_) return false;
  const AudioMixer& m = system_->mixer();
  if (m.State(voice_).exists) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& o) { return m.State(o.voice).exists; });
}

float AudioSource::time() const {
  if (system_) {
    const AudioMixer::VoiceState s = system_->mixer().State(voice_);
    if (s.exists) return static_cast<float>(s.time);
  }
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  const float length = clip ? static_cast<float>(clip->length()) : 0.0f;
  const float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
  // A voice that still exists, paused or not, is moved directly; otherwise the time waits for
  // Play. Without a clip the length is 0, so t is 0.
  if (system_ && system_->mixer().State(voice_).exists)
    system_->mixer().Seek(voice_, t);
  else
    startTime_ = t;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// Requires system_ to be set, as it is from attachment until Detach.
void AudioSource::Sync() {
  AudioMixer& m = system_->mixer();
  if (voice_ != 0) {
    if (m.State(voice_).exists)
      m.SetControls(voice_, Controls(1.0f, loop));
    else
      voice_ = 0;
  }
  std::erase_if(oneShots_, [&](const OneShot& o) {
    if (!m.State(o.voice).exists) return true;
    m.SetControls(o.voice, Controls(o.scale, false));
    return false;
  });
  // With no voice left there is nothing to resume, so the paused state ends here and the next Play
  // starts afresh.
  if (voice_ == 0 && oneShots_.empty()) paused_ = false;
}

}  // namespace platform
