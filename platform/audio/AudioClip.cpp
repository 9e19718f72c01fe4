/*
 * Turns WAV bytes, recipe text or a render function into shared clips, checking channel count and
 * sample rate before a constructor runs. WAV files and immediate recipes reach Create with their
 * samples in hand. Deferred recipes are prepared first and keep a render function, which
 * EnsureRendered runs under a mutex. The load functions resolve a resource name to a file and pass
 * its contents to one of these factories. A failed step logs an error and gives nullptr.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Channel count and sample rate within what the mixer plays; logs why not.
bool CheckFormat(const std::string& name, int channels, int sampleRate) {
  if (channels < 1 || channels > AudioClip::MAX_CHANNELS) {
    Log::Error("AudioClip: \"" + name + "\": " + std::to_string(channels) +
               " channels (mono or stereo only)");
    return false;
  }
  if (sampleRate < AudioClip::MIN_SAMPLE_RATE || sampleRate > AudioClip::MAX_SAMPLE_RATE) {
    Log::Error("AudioClip: \"" + name + "\": sample rate " + std::to_string(sampleRate) +
               " out of range");
    return false;
  }
  return true;
}

}  // namespace

// Callers check the format first, since channels is a divisor here. frames_ is declared before
// data_, so the size is read before samples is moved from.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int64_t>(samples.size()) / channels),
      data_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int64_t frames,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(frames),
      render_(std::move(render)),
      rendered_(false) {}

// Double-checked locking: the first test takes no lock, and the second catches a thread that
// waited while another rendered. The mutex is held while render_ runs, so that function must not
// ask for this same clip's data. If it throws, rendered_ stays false and the next caller tries
// again.
void AudioClip::EnsureRendered() const {
  if (rendered()) return;
  std::lock_guard lock(renderMutex_);
  if (rendered_.load(std::memory_order_relaxed)) return;  // the other thread finished it
  std::vector<float> samples = render_ ? render_() : std::vector<float>{};
  const size_t expected = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
  // The mixer indexes data_ by frames_ and channels_, so a shorter vector would be read past its
  // end; 100 stereo frames need exactly 200 samples.
  if (samples.size() != expected) {
    Log::Error("AudioClip: \"" + name_ + "\": rendered " + std::to_string(samples.size()) +
               " samples, expected " + std::to_string(expected) + "; playing silence");
    samples.assign(expected, 0.0f);
  }
  data_ = std::move(samples);
  render_ = nullptr;  // frees the recipe
  // Must come last: the release store pairs with the acquire load in rendered(), so a thread that
  // sees true also sees the filled data_.
  rendered_.store(true, std::memory_order_release);
}

AudioClipPtr AudioClip::CreateDeferred(std::string name, int channels, int sampleRate,
                                       int64_t frames, std::function<std::vector<float>()> render) {
  if (!CheckFormat(name, channels, sampleRate)) return nullptr;
  if (frames < 0 || !render) {
    Log::Error("AudioClip: \"" + name + "\": nothing to render");
    return nullptr;
  }
  return AudioClipPtr(
      new AudioClip(std::move(name), channels, sampleRate, frames, std::move(render)));
}

AudioClipPtr AudioClip::FromRecipeDeferred(std::string_view jsonText, std::string name) {
  AudioSynth::Prepared prepared;
  std::string error;
  if (!AudioSynth::PrepareText(jsonText, prepared, error)) {
    Log::Error("AudioClip: \"" + name + "\": bad sound recipe: " + error);
    return nullptr;
  }
  // The lambda holds its own copy of the prepared recipe, which stays in memory until
  // EnsureRendered clears render_.
  return CreateDeferred(std::move(name), prepared.channels, prepared.sampleRate, prepared.frames,
                        [prepared] { return AudioSynth::Render(prepared); });
}

AudioClipPtr AudioClip::Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples) {
  if (!CheckFormat(name, channels, sampleRate)) return nullptr;
  // Five stereo samples are refused; six make three frames.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip: \"" + name + "\": sample count is not a whole number of frames");
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::FromWav(std::string_view bytes, std::string name) {
  WavCodec::Decoded d;
  std::string error;
  if (!WavCodec::Decode(bytes, d, error)) {
    Log::Error("AudioClip: \"" + name + "\": " + error);
    return nullptr;
  }
  return Create(std::move(name), d.channels, d.sampleRate, std::move(d.samples));
}

AudioClipPtr AudioClip::FromRecipe(std::string_view jsonText, std::string name) {
  AudioSynth::Result r;
  std::string error;
  if (!AudioSynth::RenderText(jsonText, r, error)) {
    Log::Error("AudioClip: \"" + name + "\": bad sound recipe: " + error);
    return nullptr;
  }
  return Create(std::move(name), r.channels, r.sampleRate, std::move(r.samples));
}

namespace {

AudioClipPtr LoadResource(const std::string& resourceName, bool deferRecipes) {
  std::string path = resourceName;
  const bool isWav = EndsWith(path, ".wav");
  // A name with either extension is used as the path itself; only a bare one is looked up under
  // assets/sounds.
  if (!isWav && !EndsWith(path, ".json")) {
    const std::string base = "assets/sounds/" + resourceName;
    if (Resources::Exists(base + ".json"))
      path = base + ".json";
    else if (Resources::Exists(base + ".wav"))
      path = base + ".wav";
    else {
      Log::Error("AudioClip: no sound \"" + resourceName + "\" (looked for " + base +
                 ".json and .wav)");
      return nullptr;
    }
  }
  const std::optional<std::string> bytes = Resources::LoadText(path);
  if (!bytes) {
    Log::Error("AudioClip: cannot read \"" + path + "\"");
    return nullptr;
  }
  // Tests the resolved path, not isWav, because a bare name may have ended up at a .wav file. The
  // clip keeps the requested name, so a field saved from it holds "kick" and not the full path.
  if (EndsWith(path, ".wav")) return AudioClip::FromWav(*bytes, resourceName);
  return deferRecipes ? AudioClip::FromRecipeDeferred(*bytes, resourceName)
                      : AudioClip::FromRecipe(*bytes, resourceName);
}

}  // namespace

AudioClipPtr AudioClip::LoadUncached(const std::string& resourceName) {
  return LoadResource(resourceName, false);
}

AudioClipPtr AudioClip::LoadDeferred(const std::string& resourceName) {
  return LoadResource(resourceName, true);
}

AudioClipPtr AudioClip::Load(const std::string& resourceName) {
  if (AudioSystem* system = AudioSystem::Current()) return system->LoadClip(resourceName);
  return LoadUncached(resourceName);
}

}  // namespace platform
