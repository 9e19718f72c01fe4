/*
 * Ties a mixer, an output backend, a clip cache and a render thread to one Runtime. StartAudio
 * chooses the backend and gives the opened system to the Runtime. Sounds enter through LoadClip,
 * which caches a clip and queues its rendering, and StartVoice, which starts it in the mixer and
 * reports it to the backend. EndFrame brings the sources up to date before the backend advances.
 * Sources and listeners are held as raw pointers, so each has to be removed before it dies.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace platform {

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, int outputRate)
    : runtime_(runtime),
      mixer_(outputRate),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Both stops come before the members are destroyed, because the backend was opened on mixer_ and
  // must let go of it first.
  renderThread_.Stop();
  backend_->Close();
  // Sources and listeners that outlive the system forget it.
  for (AudioSource* s : sources_) s->Detach();
  for (AudioListener* l : listeners_) l->system_ = nullptr;
}

bool AudioSystem::Open(std::string& error) {
  // Opening twice is harmless; after a failure open_ stays false, so the next call tries the
  // backend again.
  if (open_) return true;
  open_ = backend_->Open(mixer_, error);
  return open_;
}

AudioSystem* AudioSystem::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSubsystem<AudioSystem>() : nullptr;
}

NullAudioBackend* AudioSystem::nullBackend() {
  return dynamic_cast<NullAudioBackend*>(backend_.get());
}

AudioClipPtr AudioSystem::LoadClip(const std::string& resourceName) {
  if (auto it = clips_.find(resourceName); it != clips_.end()) return it->second;
  AudioClipPtr clip = AudioClip::LoadDeferred(resourceName);
  if (!clip) return nullptr;
  // The cache keeps the clip alive, so the render queue's weak pointer can still lock it even if
  // the caller drops the result.
  clips_.emplace(resourceName, clip);
  renderThread_.Queue(clip);
  return clip;
}

VoiceId AudioSystem::StartVoice(const AudioClipPtr& clip, const VoiceControls& controls,
                                double startSeconds, bool oneShot, const std::string& sourceName,
                                float recordedVolume, bool muted) {
  const VoiceId id = mixer_.Start(clip, controls, startSeconds);
  // Id 0 means no voice started, so nothing is recorded.
  if (id == 0) return 0;
  PlayedSound p;
  p.clip = clip->name();
  p.source = sourceName;
  p.volume = recordedVolume;
  p.pitch = controls.pitch;
  p.loop = controls.loop;
  p.oneShot = oneShot;
  p.muted = muted;
  p.frame = runtime_.time().frameCount;
  backend_->VoiceStarted(p);
  return id;
}

float AudioSystem::SpatialGain(Vector3 position, float spatialBlend, float minDistance,
                               float maxDistance) const {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend <= 0.0f) return 1.0f;
  const AudioListener* l = listener();
  // With no enabled listener, distance is measured from the world origin.
  const Vector3 ear = l ? l->transform().position() : Vector3::zero();
  // The floor keeps the divisor above zero, and hi is never below lo, which std::clamp requires.
  const float lo = std::max(minDistance, 1e-3f);
  const float hi = std::max(maxDistance, lo);
  const float d = std::clamp((position - ear).Magnitude(), lo, hi);
  // With blend 0.5, minDistance 1 and distance 4 this gives 0.5 + 0.5 × 0.25 = 0.625.
  return (1.0f - blend) + blend * (lo / d);
}

VoiceId AudioSystem::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume) {
  if (!clip) return 0;
  VoiceControls c;
  // The fall-off is computed once, at the start. Volume 0.8 at distance 4 plays at 0.2, while the
  // record keeps 0.8.
  c.volume = volume * SpatialGain(position, 1.0f, 1.0f, 500.0f);
  return StartVoice(clip, c, 0.0, true, "", volume, false);
}

AudioListener* AudioSystem::listener() const {
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void AudioSystem::EndFrame() {
  // Sources sync first so that a backend mixing in its EndFrame uses this frame's values. Sync
  // must not add or remove sources, as that would invalidate this loop.
  for (AudioSource* s : sources_) s->Sync();
  mixer_.Collect();
  backend_->EndFrame(runtime_.time().unscaledDeltaTime);
}

void AudioSystem::Shutdown() {
  // Sound stops with the quit; the mixer stays so sources torn down later can still stop theirs.
  // Clips not rendered yet stay deferred: one played after this renders when it starts.
  renderThread_.Stop();
  backend_->Close();
  open_ = false;
}

void AudioSystem::AddSource(AudioSource& s) {
  // A source registered twice would be synced twice a frame, so duplicates are dropped.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::RemoveSource(AudioSource& s) { std::erase(sources_, &s); }

// Order matters: listener() returns the first enabled entry, so the earliest added wins.
void AudioSystem::AddListener(AudioListener& l) {
  if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end())
    listeners_.push_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) { std::erase(listeners_, &l); }

bool StartAudio(Runtime& runtime, AudioBackendKind kind) {
  if (runtime.GetSubsystem<AudioSystem>()) {
    Log::Warning("AudioSystem: audio already started");
    return false;
  }
  bool ok = true;
  std::unique_ptr<AudioSystem> system;
  if (kind != AudioBackendKind::Null) {
    system = std::make_unique<AudioSystem>(runtime, std::make_unique<SdlAudioBackend>());
    std::string error;
    if (system->Open(error)) {
      // The cast holds because this branch built the system with an SdlAudioBackend.
      auto& sdl = static_cast<SdlAudioBackend&>(system->backend());
      Log::Info("AudioSystem: sound device open (SDL driver \"" + sdl.driver() + "\", " +
                std::to_string(system->mixer().outputRate()) + " Hz stereo)");
    } else {
      system.reset();
      if (kind == AudioBackendKind::Sdl) {
        Log::Error("AudioSystem: " + error + "; playing into the null backend");
        ok = false;
      } else {
        Log::Info("AudioSystem: " + error + "; using the null backend");
      }
    }
  }
  if (!system) {
    system = std::make_unique<AudioSystem>(runtime, std::make_unique<NullAudioBackend>());
    std::string error;
    if (!system->Open(error)) {  // cannot fail, but the result says so if it ever does
      Log::Error("AudioSystem: null backend failed: " + error);
      ok = false;
    }
  }
  // Reached even when ok is false: a failed Sdl request returns false with a null system
  // installed, while a failed Auto request returns true.
  runtime.AddSubsystem(std::move(system));
  return ok;
}

}  // namespace platform
