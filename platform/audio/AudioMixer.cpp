/*
 * Mixes voices into interleaved stereo float buffers. Start appends a voice, the control calls
 * change it by id, Mix advances the voices and adds them up, and Collect removes the finished
 * ones. All of them share the voice list under one mutex, which helpers such as Find and GlideTo
 * expect to be held already. Volume, pan, pause and stop changes to a sounding voice glide its
 * gain over RAMP_FRAMES frames, because a sudden jump would click.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Keeps NaN and infinity out of the gain and position arithmetic, where they would persist from
// frame to frame. A non-finite volume becomes silence and a non-finite pitch becomes 1; a negative
// pitch becomes 0, which holds the voice in place.
VoiceControls Sanitised(VoiceControls c) {
  auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  c.volume = std::max(0.0f, finiteOr(c.volume, 0.0f));
  c.pitch = std::max(0.0f, finiteOr(c.pitch, 1.0f));
  c.pan = std::clamp(finiteOr(c.pan, 0.0f), -1.0f, 1.0f);
  return c;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : DEFAULT_OUTPUT_RATE) {
  voices_.reserve(MAX_VOICES);
}

VoiceId AudioMixer::Start(const AudioClipPtr& clip, const VoiceControls& controls,
                          double startSeconds, bool paused) {
  if (!clip || clip->samples() == 0) {
    Log::Warning(std::string("AudioMixer: nothing to play (") + (clip ? "empty clip \"" + clip->name() + "\"" : "no clip") + ")");
    return 0;
  }
  // A clip still waiting for its samples is rendered here, on the caller's thread, so the audio
  // thread never waits and the sound starts on time.
  clip->EnsureRendered();
  // Declared before the lock, so it is destroyed after the unlock; freeing a clip's samples then
  // never makes Mix wait.
  AudioClipPtr dropped;  // released after the lock
  std::lock_guard lock(mutex_);
  if (voices_.size() >= static_cast<size_t>(MAX_VOICES)) {
    auto oldest = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
      if (it->finished || it->fade == Fade::ToStop || !it->controls.loop) {
        oldest = it;
        break;  // ids grow with the index, so the first one is the oldest
      }
    if (oldest == voices_.end()) {
      Log::Warning("AudioMixer: all " + std::to_string(MAX_VOICES) +
                   " voices are looping; not starting \"" + clip->name() + "\"");
      return 0;
    }
    dropped = std::move(oldest->clip);
    voices_.erase(oldest);
  }
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.controls = Sanitised(controls);
  v.paused = paused;
  const double frames = static_cast<double>(clip->samples());
  double pos = std::isfinite(startSeconds) ? startSeconds * clip->frequency() : 0.0;
  // With a 2000-frame clip at 1000 Hz, a start at 2.5 s gives frame 2500: a looping voice wraps to
  // 500, any other is clamped to 2000 and counts as finished at once.
  pos = v.controls.loop ? std::fmod(std::max(0.0, pos), frames) : std::clamp(pos, 0.0, frames);
  v.position = pos;
  v.finished = pos >= frames;
  // Gain begins at its target, so a new sound keeps its attack instead of fading in.
  v.gain = v.target = TargetOf(v);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// Binary search, valid because ids only grow, new voices go to the back and removals keep the
// order. The pointer is good only while the lock is held, since Start and Collect move elements.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                             [](const Voice& v, VoiceId key) { return v.id < key; });
  return (it != voices_.end() && it->id == id) ? &*it : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

// Panning only lowers the far side: pan 0 leaves both sides at g, 0.5 gives left 0.5 g and right
// g, and -1 silences the right.
AudioMixer::Gain AudioMixer::TargetOf(const Voice& v) const {
  const float g = v.controls.volume * masterVolume_;
  return {g * std::min(1.0f, 1.0f - v.controls.pan), g * std::min(1.0f, 1.0f + v.controls.pan)};
}

// Starts from the present gain, so a new target in the middle of a glide changes direction without
// a jump.
void AudioMixer::GlideTo(Voice& v, Gain target) {
  v.target = target;
  v.step = {(target.left - v.gain.left) / RAMP_FRAMES, (target.right - v.gain.right) / RAMP_FRAMES};
  v.rampLeft = RAMP_FRAMES;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (!v || v->finished) return;
  // Mix skips paused voices and returns early under the master pause, so a fade begun here would
  // not advance.
  if (v->paused || masterPaused_) {
    v->finished = true;  // silent already: nothing to fade
    return;
  }
  v->fade = Fade::ToStop;
  GlideTo(*v, {});
}

void AudioMixer::SetControls(VoiceId id, const VoiceControls& controls) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (!v) return;
  v->controls = Sanitised(controls);
  // A fading or paused voice only stores the new controls; gliding now would replace its fade to
  // silence. Resuming computes the target from them.
  if (v->fade == Fade::None && !v->paused) GlideTo(*v, TargetOf(*v));
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  // A stop cannot be undone by pausing or resuming.
  if (!v || v->finished || v->fade == Fade::ToStop) return;
  if (paused) {
    if (v->paused || v->fade == Fade::ToPause) return;
    v->fade = Fade::ToPause;
    GlideTo(*v, {});
  } else if (v->fade == Fade::ToPause) {
    v->fade = Fade::None;
    GlideTo(*v, TargetOf(*v));
  } else if (v->paused) {
    // Resume from silence: fade back in so the held sample does not click.
    v->paused = false;
    v->gain = {};
    GlideTo(*v, TargetOf(*v));
  }
}

void AudioMixer::Seek(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (!v || v->finished || !std::isfinite(seconds)) return;
  const double frames = static_cast<double>(v->clip->samples());
  const double pos = std::max(0.0, seconds) * v->clip->frequency();
  v->position = v->controls.loop ? std::fmod(pos, frames) : std::min(pos, frames);
  v->finished = v->position >= frames;
}

AudioMixer::VoiceState AudioMixer::State(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // A voice fading to a stop already reports as gone, and one fading to a pause already reports as
  // paused, so callers see their request take effect at once.
  if (!v || v->finished || v->fade == Fade::ToStop) return {};
  return {true, v->paused || v->fade == Fade::ToPause, v->position / v->clip->frequency()};
}

int AudioMixer::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
    return !v.finished && v.fade != Fade::ToStop;
  }));
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
  for (Voice& v : voices_)
    if (v.fade == Fade::None && !v.finished && !v.paused) GlideTo(v, TargetOf(v));
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

void AudioMixer::SetMasterPaused(bool paused) {
  std::lock_guard lock(mutex_);
  masterPaused_ = paused;
}

bool AudioMixer::masterPaused() const {
  std::lock_guard lock(mutex_);
  return masterPaused_;
}

int64_t AudioMixer::framesMixed() const {
  std::lock_guard lock(mutex_);
  return framesMixed_;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * OUTPUT_CHANNELS, 0.0f);
  std::lock_guard lock(mutex_);
  // Counted before the pause check, so the total keeps growing while the master pause outputs
  // silence.
  framesMixed_ += frames;
  if (masterPaused_) return;
  for (Voice& v : voices_)
    if (!v.finished && !v.paused) MixVoice(v, out, frames);
  // Clamped only after all voices are summed, so loud voices can still cancel each other out.
  for (int i = 0; i < frames * OUTPUT_CHANNELS; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Adds `frames` output frames of the voice's clip (mono or stereo), stepping `step` clip frames
// per output frame and gliding its gain. A non-looping clip that runs out finishes the voice; a
// stop or pause fade that completes ends the voice's part of this buffer.
template <int Channels>
void AudioMixer::MixFrames(Voice& v, double step, float* out, int frames) {
  // Start has already rendered the clip, so data() does not render or wait here.
  const float* d = v.clip->data().data();
  const int64_t n = v.clip->samples();
  const double length = static_cast<double>(n);
  const bool loop = v.controls.loop;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    // Position 2.25 gives k = 2 and frac = 0.25, a mix of three quarters of frame 2 and one
    // quarter of frame 3. The position must be below the clip's length on entry; Start, Seek and
    // the end of this loop see to that.
    const int64_t k = static_cast<int64_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(k));
    // Past the last frame a looping clip blends into its start, any other into silence.
    const int64_t k1 = k + 1 < n ? k + 1 : (loop ? 0 : -1);
    const float* a = d + k * Channels;
    const float* b = k1 >= 0 ? d + k1 * Channels : nullptr;
    // For mono, Channels - 1 is 0, so both sides read the same sample.
    const float l0 = a[0], r0 = a[Channels - 1];
    const float l1 = b ? b[0] : 0.0f, r1 = b ? b[Channels - 1] : 0.0f;
    out[2 * i] += (l0 + (l1 - l0) * frac) * v.gain.left;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * v.gain.right;
    pos += step;
    if (v.rampLeft > 0) {
      v.gain.left += v.step.left;
      v.gain.right += v.step.right;
      if (--v.rampLeft == 0) {
        // Lands exactly on the target, dropping the rounding error of the repeated additions.
        v.gain = v.target;
        if (v.fade == Fade::ToStop) {
          v.finished = true;
          break;
        }
        if (v.fade == Fade::ToPause) {
          v.fade = Fade::None;
          v.paused = true;
          break;
        }
      }
    }
    if (pos >= length) {
      if (!loop) {
        v.finished = true;
        break;
      }
      // Keeps the overshoot so the loop stays in time: with length 100, position 100.5 becomes
      // 0.5. fmod also copes with a step longer than the clip.
      pos = std::fmod(pos, length);
    }
  }
  v.position = pos;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) const {
  // A 22050 Hz clip at pitch 1 and a 44100 Hz output gives a step of 0.5, so each clip frame spans
  // two output frames.
  const double step = static_cast<double>(v.controls.pitch) * v.clip->frequency() / outputRate_;
  if (step <= 0.0) {
    // A held voice (pitch 0) is silent: its fades complete at once.
    if (v.fade == Fade::ToStop) v.finished = true;
    if (v.fade == Fade::ToPause) v.paused = true;
    v.fade = Fade::None;
    return;
  }
  if (v.clip->channels() == 1)
    MixFrames<1>(v, step, out, frames);
  else
    MixFrames<2>(v, step, out, frames);
}

void AudioMixer::Collect() {
  std::vector<AudioClipPtr> released;  // freed after the lock is let go
  std::lock_guard lock(mutex_);
  // remove_if keeps the remaining voices in id order, as Find requires. The clips are moved out
  // first so that their memory is not freed under the lock.
  auto keep = std::remove_if(voices_.begin(), voices_.end(), [&](Voice& v) {
    if (!v.finished) return false;
    released.push_back(std::move(v.clip));
    return true;
  });
  voices_.erase(keep, voices_.end());
}

}  // namespace platform
