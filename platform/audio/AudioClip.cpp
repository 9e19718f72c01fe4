#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int64_t>(samples.size()) / channels),
      data_(std::move(samples)) {}

AudioClipPtr AudioClip::Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples) {
  if (channels < 1 || channels > MAX_CHANNELS) {
    Log::Error("AudioClip: \"" + name + "\": " + std::to_string(channels) +
               " channels (mono or stereo only)");
    return nullptr;
  }
  if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
    Log::Error("AudioClip: \"" + name + "\": sample rate " + std::to_string(sampleRate) +
               " out of range");
    return nullptr;
  }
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

AudioClipPtr AudioClip::LoadUncached(const std::string& resourceName) {
  std::string path = resourceName;
  const bool isWav = EndsWith(path, ".wav");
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
  return EndsWith(path, ".wav") ? FromWav(*bytes, resourceName) : FromRecipe(*bytes, resourceName);
}

AudioClipPtr AudioClip::Load(const std::string& resourceName) {
  if (AudioSystem* system = AudioSystem::Current()) return system->LoadClip(resourceName);
  return LoadUncached(resourceName);
}

}  // namespace platform
