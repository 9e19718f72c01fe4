// Mixer cost: 16 voices mixed into one second of 48 kHz stereo output, in device-sized buffers.
// Cases: clips at the output rate and pitch 1 (the common effect), resampled voices (pitch and
// rate conversion), and stereo music loops. Also the synthesiser rendering the game's music loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Resources.h"

namespace {

using namespace platform;

constexpr int kVoices = 16;
constexpr int kBuffer = 512;

AudioClipPtr Noise(int channels, int rate, double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * rate) * channels);
  uint32_t x = 12345;
  for (float& v : s) {
    x = x * 1664525u + 1013904223u;
    v = static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
  }
  return AudioClip::Create("bench", channels, rate, std::move(s));
}

void MixOneSecond(benchmark::State& state, int channels, int rate, bool varyPitch) {
  AudioMixer mixer;
  AudioClipPtr clip = Noise(channels, rate, 2.0);
  for (int i = 0; i < kVoices; ++i) {
    VoiceControls c;
    c.volume = 0.05f;
    c.loop = true;  // every voice sounds for the whole second
    c.pitch = varyPitch ? 0.8f + 0.03f * static_cast<float>(i) : 1.0f;
    c.pan = static_cast<float>(i % 3 - 1) * 0.5f;
    (void)mixer.Start(clip, c, 0.01 * i);
  }
  std::vector<float> out(kBuffer * AudioMixer::OUTPUT_CHANNELS);
  for (auto _ : state) {
    for (int done = 0; done < mixer.outputRate(); done += kBuffer) {
      mixer.Mix(out.data(), kBuffer);
      benchmark::DoNotOptimize(out.data());
    }
  }
  // One iteration is one second of output: its time is the mixer's share of a core (2 ms = 0.2%).
  state.counters["voices"] = kVoices;
}

void BM_Mix16MonoVoicesPitch1(benchmark::State& s) { MixOneSecond(s, 1, 48000, false); }
void BM_Mix16MonoVoicesResampled(benchmark::State& s) { MixOneSecond(s, 1, 44100, true); }
void BM_Mix16StereoVoicesResampled(benchmark::State& s) { MixOneSecond(s, 2, 44100, true); }
BENCHMARK(BM_Mix16MonoVoicesPitch1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix16MonoVoicesResampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix16StereoVoicesResampled)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEightSecondMusicLoop(benchmark::State& state) {
  const char* recipe = R"({"duration": 8, "layers": [
    {"wave": "square", "duty": 0.25, "tempo": 120, "lowpass": 4000, "repeat": 4,
     "notes": ["E5", "G5", "C6", "G5"]},
    {"wave": "triangle", "tempo": 120, "repeat": 8, "notes": ["C3", "C4"]},
    {"wave": "sine", "tempo": 120, "repeat": 4, "notes": [{"note": ["C4", "E4", "G4"], "beats": 4}]},
    {"wave": "noise", "tempo": 120, "repeat": 16, "highpass": 7000, "notes": ["rest:0.5", "C4:0.5"]}]})";
  for (auto _ : state) {
    AudioSynth::Result r;
    std::string error;
    if (!AudioSynth::RenderText(recipe, r, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(r.samples.data());
  }
}
BENCHMARK(BM_SynthesiseEightSecondMusicLoop)->Unit(benchmark::kMillisecond);

// What the first scene load pays to render the game's sounds (later loads hit the clip cache).
void BM_RenderEveryContentRecipe(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::path(Resources::contentRoot()) / "assets/sounds";
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") names.push_back("assets/sounds/" + e.path().filename().string());
  if (names.empty()) state.SkipWithError("no recipes found in content");
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const std::string& n : names) {
      AudioClipPtr clip = AudioClip::LoadUncached(n);
      if (clip) seconds += clip->length();
    }
  }
  state.counters["recipes"] = static_cast<double>(names.size());
  state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_RenderEveryContentRecipe)->Unit(benchmark::kMillisecond);

// The game's real load: 16 effect voices from the shipped recipes (kept sounding by looping
// them, at the pitches the game uses) plus the course music, one second of output. The budget is
// 5 % of a core: an iteration under 50 ms.
void BM_Mix16GameEffectsPlusMusic(benchmark::State& state) {
  const char* effects[] = {"kick", "bounce", "whistle", "goal", "star", "hole", "sand", "pole"};
  std::vector<AudioClipPtr> clips;
  for (const char* e : effects)
    if (AudioClipPtr c = AudioClip::LoadUncached(e)) clips.push_back(c);
  AudioClipPtr music = AudioClip::LoadUncached("music_meadow");
  if (clips.size() != std::size(effects) || !music) {
    state.SkipWithError("the game's clips were not found in content");
    return;
  }
  AudioMixer mixer;
  for (int i = 0; i < kVoices; ++i) {
    VoiceControls c;
    c.volume = 0.3f;
    c.loop = true;
    c.pitch = (i % 4 == 0) ? 1.2f : 1.0f + 0.1f * static_cast<float>(i % 3);
    (void)mixer.Start(clips[static_cast<size_t>(i) % clips.size()], c, 0.0);
  }
  VoiceControls m;
  m.volume = 0.125f;
  m.loop = true;
  (void)mixer.Start(music, m, 0.0);
  std::vector<float> out(kBuffer * AudioMixer::OUTPUT_CHANNELS);
  for (auto _ : state) {
    for (int done = 0; done < mixer.outputRate(); done += kBuffer) {
      mixer.Mix(out.data(), kBuffer);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["voices"] = kVoices + 1;
}
BENCHMARK(BM_Mix16GameEffectsPlusMusic)->Unit(benchmark::kMillisecond);

}  // namespace
