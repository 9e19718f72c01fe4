// sound_export: renders the game's sound recipes (content/assets/sounds/*.json) into 16-bit WAV
// files, one per clip, and prints each clip's length, peak, RMS and DC offset.
//
//   sound_export OUT_DIR [--content-dir DIR] [--max-seconds S] [NAME ...]
//
// NAME: a clip name ("kick", "music_meadow"); none = every recipe. Clips longer than
// --max-seconds (default 12) are cut there. Exit 0 when every clip rendered, 1 when one failed,
// 2 for a bad command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: sound_export OUT_DIR [--content-dir DIR] [--max-seconds S] [NAME ...]\n";
  return 2;
}

bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

struct Stats {
  double peak = 0, rms = 0, dc = 0;
};

// Gathers all three figures in one pass over the samples, every channel together. The sums are
// kept in double so that a long clip doesn't lose small samples to float rounding. Samples 0.5 and
// -0.5 give peak 0.5, RMS 0.5 and DC 0.
Stats Measure(std::span<const float> s) {
  Stats st;
  double sum = 0, sq = 0;
  for (float v : s) {
    st.peak = std::max(st.peak, static_cast<double>(std::abs(v)));
    sum += v;
    sq += static_cast<double>(v) * v;
  }
  // An empty clip keeps its zeros here; dividing by its size would give NaN.
  if (!s.empty()) {
    st.dc = sum / static_cast<double>(s.size());
    st.rms = std::sqrt(sq / static_cast<double>(s.size()));
  }
  return st;
}

// Converts a linear level to decibels against full scale: 1.0 gives 0 and 0.5 about -6.02. Zero
// has no finite logarithm, so silence is shown as -120.
double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  fs::path outDir = argv[1];
  fs::path content = KICKABOUT_SOURCE_CONTENT_DIR;
  double maxSeconds = 12.0;
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last, with no value after it, falls through to the '-' test below and ends in
    // the usage text.
    if (a == "--content-dir" && i + 1 < argc) {
      content = argv[++i];
    } else if (a == "--max-seconds" && i + 1 < argc) {
      char* end = nullptr;
      maxSeconds = std::strtod(argv[++i], &end);
      // A leftover character rejects input such as "12s". The negated comparison also catches NaN,
      // which a plain `<= 0` would let through.
      if (!end || *end || !(maxSeconds > 0.0) || maxSeconds > 600.0) return Usage();
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      names.push_back(a);
    }
  }
  const fs::path sounds = content / "assets" / "sounds";
  std::error_code ec;
  if (!fs::is_directory(sounds, ec)) {
    std::cerr << "sound_export: no sound folder " << sounds << "\n";
    return 2;
  }
  if (names.empty()) {
    for (const auto& e : fs::directory_iterator(sounds, ec))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(names.begin(), names.end());
  }
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    std::cerr << "sound_export: cannot create " << outDir << "\n";
    return 2;
  }
  // A clip that fails is counted and skipped, so the remaining ones are still rendered.
  int failed = 0;
  std::printf("%-14s %7s %8s %9s %9s\n", "clip", "seconds", "peak dB", "RMS dB", "DC");
  for (const std::string& name : names) {
    // Names are plain clip names: nothing that could leave the sound folder.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      std::cerr << "sound_export: not a clip name: " << name << "\n";
      ++failed;
      continue;
    }
    std::string text;
    if (!ReadFile(sounds / (name + ".json"), text)) {
      std::cerr << "sound_export: no recipe " << name << "\n";
      ++failed;
      continue;
    }
    platform::AudioClipPtr clip = platform::AudioClip::FromRecipe(text, name);
    if (!clip) {
      ++failed;
      continue;
    }
    // The limit is counted in frames, one sample per channel: 12 seconds at 44100 Hz are 529200
    // frames, or 1058400 floats in stereo. Multiplying by the channel count below makes the cut
    // fall between whole frames.
    const auto frames = std::min<int64_t>(clip->samples(), static_cast<int64_t>(maxSeconds * clip->frequency()));
    std::vector<float> samples(clip->data().begin(), clip->data().begin() + frames * clip->channels());
    const fs::path out = outDir / (name + ".wav");
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    const std::string bytes = platform::WavCodec::Encode16(samples, clip->channels(), clip->frequency());
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, because writing to a stream that didn't open leaves it in
    // the failed state.
    if (!f) {
      std::cerr << "sound_export: cannot write " << out << "\n";
      ++failed;
      continue;
    }
    // The figures describe the whole clip, even when the WAV was cut at the limit.
    const Stats st = Measure(clip->data());
    std::printf("%-14s %7.3f %8.2f %9.2f %9.5f\n", name.c_str(), clip->length(), Db(st.peak), Db(st.rms), st.dc);
  }
  return failed ? 1 : 0;
}
