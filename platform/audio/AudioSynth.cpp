/*
 * Renders sound effects and short tunes from a JSON recipe into float samples. Preparation checks
 * the whole recipe and turns each layer into timed segments in a plan; rendering then works from
 * that plan alone and reports no errors. Each layer is drawn into a mono buffer, segment by
 * segment, through oscillator or noise, filters, envelope and tremolo, then panned into the
 * output. Overall gain and optional normalizing come last, once the layers are summed. Noise is
 * seeded from the recipe, so the same recipe gives the same noise on each render.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/core/JsonFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.005;
};

// One sounding stretch of a layer: a tone (or chord), or a noise burst.
struct Segment {
  double start = 0, length = 0, gain = 1;
  std::vector<double> frequencies;  // empty only for noise
};

struct Layer {
  Wave wave = Wave::Sine;
  double gain = 1, pan = 0;
  // The reader accepts frequencyEnd only from 1 Hz up, so -1 can safely stand for a missing key.
  double frequencyEnd = -1, bend = 1;  // frequencyEnd < 0: use bend
  bool exponential = true;
  double duty = 0.5;
  double vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
  // Zero means the filter is off; the reader accepts cut-offs only from 1 Hz up.
  double lowpass = 0, lowpassEnd = 0, highpass = 0;
  Envelope envelope;
  std::vector<Segment> segments;
};

// Small deterministic generator (xorshift32); never zero.
class Noise {
 public:
  // Xorshift maps zero to zero for good, so a zero seed is swapped for a fixed non-zero one.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Scales the 32-bit state to the range -1 to 1; the middle state 0x80000000 gives 0.
    return static_cast<float>(state_ * (2.0 / 4294967296.0) - 1.0);
  }

 private:
  uint32_t state_;
};

class RecipeReader {
 public:
  explicit RecipeReader(std::string& error) : error_(error) {}

  // Returns false so that a reader can write the message and give up in one return statement. The
  // path, such as layers/0/notes/3, tells the recipe's author where the trouble is.
  bool Fail(const std::string& path, const std::string& message) {
    error_ = (path.empty() ? "" : path + ": ") + message;
    return false;
  }

  // Reads an optional number in [lo, hi]; leaves `out` alone when the key is absent.
  bool Number(const Json& obj, const char* key, double& out, double lo, double hi,
              const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string where = path.empty() ? std::string(key) : path + "/" + key;
    if (!it->is_number()) return Fail(where, "expected a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      return Fail(where, "value " + it->dump() + " outside [" + Str(lo) + ", " + Str(hi) + "]");
    out = v;
    return true;
  }

  static std::string Str(double v) {
    // to_string writes six decimals, so 0.5 arrives as 0.500000 and leaves as 0.5. Trimming stops
    // at the point, which keeps the zeros of a whole number: 600.000000 becomes 600.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  bool ReadEnvelope(const Json& obj, Envelope& env, const std::string& path) {
    auto it = obj.find("envelope");
    if (it == obj.end()) return true;
    if (!it->is_object()) return Fail(path + "/envelope", "expected an object");
    const std::string p = path + "/envelope";
    // The chain stops at the first bad value, so its message is not overwritten by a later one.
    // Absent keys keep the defaults already in env.
    return Number(*it, "attack", env.attack, 0, AudioSynth::MAX_SECONDS, p) &&
           Number(*it, "decay", env.decay, 0, AudioSynth::MAX_SECONDS, p) &&
           Number(*it, "sustain", env.sustain, 0, 1, p) &&
           Number(*it, "release", env.release, 0, AudioSynth::MAX_SECONDS, p);
  }

  bool ReadModulation(const Json& obj, const char* key, double& rate, double& depth,
                      const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_object()) return Fail(path + "/" + key, "expected an object");
    const std::string p = path + "/" + key;
    return Number(*it, "rate", rate, 0, 20000, p) && Number(*it, "depth", depth, 0, 1, p);
  }

  // A note's frequencies: one name, a list of names (a chord), or "rest" (none).
  bool NoteFrequencies(const Json& v, std::vector<double>& out, const std::string& path) {
    auto one = [&](const Json& n) {
      if (!n.is_string()) return Fail(path, "expected a note name");
      const std::string name = n.get<std::string>();
      // A rest succeeds without adding a frequency. ReadLayer recognises it by the empty list and
      // advances time without making a segment; an empty chord list acts the same way.
      if (name == "rest") return true;
      const double f = AudioSynth::NoteFrequency(name);
      if (f <= 0) return Fail(path, "unknown note \"" + name + "\"");
      out.push_back(f);
      return true;
    };
    if (v.is_array()) {
      for (const auto& n : v)
        if (!one(n)) return false;
      return true;
    }
    return one(v);
  }

  // Adds the note's frequencies to freqs and overwrites beats and gain only where the note gives
  // them, so the caller must set defaults first.
  bool ReadNote(const Json& n, std::vector<double>& freqs, double& beats, double& gain,
                const std::string& path) {
    if (n.is_string()) {
      // "C4" or "C4:0.5"
      std::string text = n.get<std::string>();
      const auto colon = text.find(':');
      if (colon != std::string::npos) {
        const std::string b = text.substr(colon + 1);
        char* end = nullptr;
        beats = std::strtod(b.c_str(), &end);
        // The whole text after the colon must be a number: "A4:0.5" gives half a beat, while "A4:"
        // and "A4:0.5x" are refused. Writing the test as !(beats > 0) also refuses NaN.
        if (b.empty() || *end != '\0' || !(beats > 0) || beats > 1024)
          return Fail(path, "bad beat count in \"" + text + "\"");
        text.resize(colon);
      }
      return NoteFrequencies(Json(text), freqs, path);
    }
    if (!n.is_object()) return Fail(path, "expected a note object or text");
    if (!Number(n, "beats", beats, 1e-4, 1024, path) || !Number(n, "gain", gain, 0, 16, path))
      return false;
    // A note name takes precedence; frequency is looked at only when the "note" key is absent.
    if (auto it = n.find("note"); it != n.end()) return NoteFrequencies(*it, freqs, path + "/note");
    double f = -1;
    if (!Number(n, "frequency", f, 1, 48000, path)) return false;
    if (f < 0) return Fail(path, "a note needs \"note\" or \"frequency\"");
    freqs.push_back(f);
    return true;
  }

  // Fills the layer's settings, then its segments, either from a note list or as one single sound.
  // noteBudget is shared by the layers of a recipe and goes down with each list read, so the limit
  // holds for their sum.
  bool ReadLayer(const Json& obj, Layer& layer, const std::string& path, int& noteBudget) {
    if (!obj.is_object()) return Fail(path, "expected a layer object");
    if (auto it = obj.find("wave"); it != obj.end()) {
      static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                            {"square", Wave::Square},
                                                            {"saw", Wave::Saw},
                                                            {"triangle", Wave::Triangle},
                                                            {"noise", Wave::Noise}};
      const auto found = it->is_string() ? std::find_if(std::begin(kWaves), std::end(kWaves),
                                                        [&](auto& w) { return *it == w.first; })
                                         : std::end(kWaves);
      if (found == std::end(kWaves))
        return Fail(path + "/wave", "expected sine, square, saw, triangle or noise");
      layer.wave = found->second;
    }
    if (auto it = obj.find("sweep"); it != obj.end()) {
      if (*it == "linear")
        layer.exponential = false;
      else if (*it != "exponential")
        return Fail(path + "/sweep", "expected \"linear\" or \"exponential\"");
    }
    double start = 0;
    if (!Number(obj, "start", start, 0, AudioSynth::MAX_SECONDS, path) ||
        !Number(obj, "gain", layer.gain, 0, 16, path) ||
        !Number(obj, "pan", layer.pan, -1, 1, path) ||
        !Number(obj, "frequencyEnd", layer.frequencyEnd, 1, 48000, path) ||
        !Number(obj, "bend", layer.bend, 1e-3, 1e3, path) ||
        !Number(obj, "duty", layer.duty, 0.01, 0.99, path) ||
        !Number(obj, "lowpass", layer.lowpass, 1, 48000, path) ||
        !Number(obj, "highpass", layer.highpass, 1, 48000, path) ||
        !ReadModulation(obj, "vibrato", layer.vibratoRate, layer.vibratoDepth, path) ||
        !ReadModulation(obj, "tremolo", layer.tremoloRate, layer.tremoloDepth, path) ||
        !ReadEnvelope(obj, layer.envelope, path))
      return false;
    // Must follow the reading of lowpass: an absent lowpassEnd then equals the start value, which
    // the renderer takes as no sweep.
    layer.lowpassEnd = layer.lowpass;
    if (!Number(obj, "lowpassEnd", layer.lowpassEnd, 1, 48000, path)) return false;
    // The sweep is computed from the ratio lowpassEnd / lowpass, so it cannot start from a cut-off
    // of 0.
    if (obj.contains("lowpassEnd") && layer.lowpass <= 0)
      return Fail(path + "/lowpassEnd", "needs \"lowpass\" as well");

    if (auto notes = obj.find("notes"); notes != obj.end()) {
      if (!notes->is_array()) return Fail(path + "/notes", "expected a list of notes");
      double tempo = 120, repeat = 1;
      if (!Number(obj, "tempo", tempo, 1, 2000, path) ||
          !Number(obj, "repeat", repeat, 1, 4096, path))
        return false;
      if (repeat != std::floor(repeat)) return Fail(path + "/repeat", "expected a whole number");
      // Seconds per beat: tempo 120 gives 0.5 s, so a note of 1.5 beats lasts 0.75 s.
      const double beat = 60.0 / tempo;
      std::vector<Segment> pass;
      double t = 0;
      for (size_t i = 0; i < notes->size(); ++i) {
        Segment s;
        double beats = 1;
        if (!ReadNote((*notes)[i], s.frequencies, beats, s.gain,
                      path + "/notes/" + std::to_string(i)))
          return false;
        s.start = t;
        s.length = beats * beat;
        t += s.length;
        // A rest makes no sound; a noise note sounds whatever its pitch.
        if (!s.frequencies.empty()) pass.push_back(std::move(s));
      }
      // Rests count towards the budget too. The product is capped as a double before the cast so
      // that it fits an int, and the check comes before the repeats are copied, which bounds the
      // memory they take.
      noteBudget -= static_cast<int>(std::min<double>(notes->size() * repeat, 1e9));
      if (noteBudget < 0)
        return Fail(path + "/notes",
                    "more than " + std::to_string(AudioSynth::MAX_NOTES) + " notes in the recipe");
      if (t * repeat > AudioSynth::MAX_SECONDS)
        return Fail(path + "/notes", "sequence longer than " + Str(AudioSynth::MAX_SECONDS) + " s");
      for (int r = 0; r < static_cast<int>(repeat); ++r)
        for (const Segment& s : pass) {
          Segment c = s;
          // The pass length t includes rests, even trailing ones, so repeats keep time. With start
          // 1 and a pass of 2 s, the third repeat (r = 2) begins at 5 s.
          c.start += start + r * t;
          layer.segments.push_back(std::move(c));
        }
      return true;
    }

    Segment s;
    s.start = start;
    if (!Number(obj, "duration", s.length, 1e-4, AudioSynth::MAX_SECONDS, path)) return false;
    // The length stays 0 when the key is absent, since Number refuses anything below 1e-4.
    if (s.length <= 0) return Fail(path, "a layer needs \"duration\" (or \"notes\")");
    double f = -1;
    if (!Number(obj, "frequency", f, 1, 48000, path)) return false;
    if (layer.wave != Wave::Noise) {
      if (f < 0) return Fail(path, "a tone needs \"frequency\"");
      s.frequencies.push_back(f);
    } else {
      // A placeholder that keeps the list from looking like a rest; rendering noise does not read
      // it.
      s.frequencies.push_back(0);
    }
    layer.segments.push_back(std::move(s));
    return true;
  }

 private:
  std::string& error_;
};

// ADSR fitted inside a note of `length` seconds: when A+D+R exceed it they shrink in proportion.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, double length)
      : a_(e.attack), d_(e.decay), r_(e.release), s_(e.sustain), length_(length) {
    const double total = a_ + d_ + r_;
    // Attack 0.2, decay 0.1 and release 0.3 in a note of 0.3 s total 0.6, so k is 0.5 and they
    // become 0.1, 0.05 and 0.15. The note still ends at zero, with no sustain stretch left.
    if (total > length && total > 0) {
      const double k = length / total;
      a_ *= k;
      d_ *= k;
      r_ *= k;
    }
  }
  double At(double t) const {
    // A stage of zero length is skipped by its own comparison, so neither the attack nor the decay
    // division can meet a zero divisor.
    if (t < a_) return t / a_;
    if (t < a_ + d_) return 1.0 - (1.0 - s_) * (t - a_) / d_;
    if (t < length_ - r_) return s_;
    return r_ > 0 ? std::max(0.0, s_ * (length_ - t) / r_) : 0.0;
  }

 private:
  double a_, d_, r_, s_, length_;
};

// Expects phase in [0, 1), one cycle. Sine starts at 0, saw at -1 and triangle at its peak of 1.
// With duty 0.25 the square takes the values 1.5 and -0.5, which average to zero over a cycle.
double Oscillator(Wave w, double phase, double duty) {
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      // A pulse wave centred on zero: a duty other than 0.5 would otherwise add a DC offset of
      // 2·duty − 1 (a thump at the start and end of the clip, and headroom lost to it).
      return (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Triangle:
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Noise:
      break;
  }
  return 0.0;
}

// One-pole coefficient for a cut-off of `hz`.
double PoleCoefficient(double hz, double invRate) { return 1.0 - std::exp(-kTwoPi * hz * invRate); }

// Adds one segment of `layer` into the mono buffer `out`.
void RenderSegment(const Layer& layer, const Segment& seg, int rate, Noise& noise,
                   std::vector<float>& out) {
  const int64_t first = std::llround(seg.start * rate);
  const int64_t count = std::llround(seg.length * rate);
  // A segment running past the buffer is cut there. The envelope and sweeps still use its full
  // length, so a shorter recipe duration truncates the sound without reshaping it.
  const int64_t last = std::min<int64_t>(first + count, static_cast<int64_t>(out.size()));
  // A note too short to round to one sample is dropped, which also keeps count from being a zero
  // divisor below.
  if (first >= last || count <= 0) return;
  const double invRate = 1.0 / rate;
  const EnvelopeShape envelope(layer.envelope, seg.length);

  // Per tone: current frequency and what it changes by each sample (a factor for exponential
  // sweeps, a step for linear ones).
  struct Tone {
    double phase = 0, frequency = 0, change = 0;
  };
  std::vector<Tone> tones;
  if (layer.wave != Wave::Noise)
    for (double f0 : seg.frequencies) {
      // frequencyEnd wins over bend. It brings the tones of a chord to the same pitch, whereas
      // bend scales each one and keeps their intervals.
      const double f1 = layer.frequencyEnd > 0 ? layer.frequencyEnd : f0 * layer.bend;
      Tone t;
      t.frequency = f0;
      // From 440 to 880 Hz over 48000 samples, the exponential factor is 2^(1/48000) and the
      // linear step is 440/48000 Hz. Applied count times, either one arrives at f1.
      t.change = layer.exponential ? std::pow(f1 / f0, 1.0 / static_cast<double>(count))
                                   : (f1 - f0) / static_cast<double>(count);
      tones.push_back(t);
    }

  // The low-pass cut-off may sweep; its coefficient is refreshed every few samples.
  constexpr int kCoefficientEvery = 16;
  const bool lowSweeps = layer.lowpass > 0 && layer.lowpassEnd != layer.lowpass;
  double lowCoef = layer.lowpass > 0 ? PoleCoefficient(layer.lowpass, invRate) : 0.0;
  const double highCoef = layer.highpass > 0 ? PoleCoefficient(layer.highpass, invRate) : 0.0;
  // Filter memory starts at zero for each segment, so a note does not inherit the tail of the one
  // before.
  double low = 0, highState = 0;

  for (int64_t i = first; i < last; ++i) {
    const int64_t n = i - first;
    const double t = static_cast<double>(n) * invRate;
    // Vibrato scales only the phase step, not the stored frequency, so it does not build up in the
    // sweep. Depth 0.05 on 440 Hz swings between 418 and 462 Hz.
    const double vib = layer.vibratoDepth > 0
                           ? 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t)
                           : 1.0;
    double x = 0;
    if (layer.wave == Wave::Noise) {
      // The generator carries on from one segment to the next within a layer, so repeated noise
      // hits are not copies of each other.
      x = noise.Next();
    } else {
      for (Tone& tone : tones) {
        x += Oscillator(layer.wave, tone.phase, layer.duty);
        tone.phase += tone.frequency * vib * invRate;
        // Subtracting the floor, not just 1, keeps the phase in range even when a high tone at a
        // low sample rate steps over more than one cycle.
        tone.phase -= std::floor(tone.phase);
        tone.frequency =
            layer.exponential ? tone.frequency * tone.change : tone.frequency + tone.change;
      }
    }
    if (layer.lowpass > 0) {
      if (lowSweeps && n % kCoefficientEvery == 0) {
        const double u = static_cast<double>(n) / static_cast<double>(count);
        // The cut-off moves by equal ratios in equal times: halfway from 8000 to 500 Hz it is 2000
        // Hz.
        lowCoef =
            PoleCoefficient(layer.lowpass * std::pow(layer.lowpassEnd / layer.lowpass, u), invRate);
      }
      low += lowCoef * (x - low);
      x = low;
    }
    if (layer.highpass > 0) {
      // This one-pole low-pass follows the slow part of the signal; subtracting it leaves the high
      // part.
      highState += highCoef * (x - highState);
      x -= highState;
    }
    double gain = layer.gain * seg.gain * envelope.At(t);
    // Tremolo only lowers the gain. Depth 0.5 moves it between 0.5 and 1, starting at 0.75.
    if (layer.tremoloDepth > 0)
      gain *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 + std::sin(kTwoPi * layer.tremoloRate * t));
    // Adds to what is there, so overlapping segments mix.
    out[static_cast<size_t>(i)] += static_cast<float>(x * gain);
  }
}

}  // namespace

double AudioSynth::NoteFrequency(std::string_view name) {
  if (name.size() < 2) return -1;
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(name[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // An accidental may have used up the name, as in "C#", so the length is tested again before the
  // next character is read.
  if (i >= name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  const int midi = (octave + 1) * 12 + semitone;  // C4 = 60, A4 = 69
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool AudioSynth::RenderText(std::string_view jsonText, Result& out, std::string& error) {
  out = Result{};
  Prepared prepared;
  if (!PrepareText(jsonText, prepared, error)) return false;
  out.channels = prepared.channels;
  out.sampleRate = prepared.sampleRate;
  out.samples = Render(prepared);
  return true;
}

// What Prepare read from a recipe: everything rendering needs, already checked.
struct AudioSynth::Plan {
  std::vector<Layer> layers;
  double gain = 1, normalize = 0;
  uint32_t seed = 1;
};

AudioSynth::Prepared::Prepared() = default;
AudioSynth::Prepared::~Prepared() = default;
// Copies share one plan through its shared pointer; rendering only reads it.
AudioSynth::Prepared::Prepared(const Prepared&) = default;
AudioSynth::Prepared& AudioSynth::Prepared::operator=(const Prepared&) = default;

bool AudioSynth::PrepareText(std::string_view jsonText, Prepared& out, std::string& error) {
  // Size and nesting are limited like every content document (docs/limits.md).
  std::string why;
  auto doc = JsonFile::Parse(jsonText, "recipe", &why);
  if (!doc) {
    out = Prepared{};
    error = why.substr(why.find(": ") + 2);
    return false;
  }
  return Prepare(*doc, out, error);
}

bool AudioSynth::Prepare(const Json& recipe, Prepared& out, std::string& error) {
  // Cleared first and filled only after the last check, so a failed call leaves an empty Prepared,
  // for which Render returns no samples.
  out = Prepared{};
  RecipeReader reader(error);
  if (!recipe.is_object()) return reader.Fail("", "a recipe is a JSON object");
  // Whole numbers are read as doubles as well, which hold the largest seed, 4294967295, exactly.
  // The check below refuses fractions before the casts could drop them.
  double rate = 48000, channels = 1, duration = -1, gain = 1, normalize = 0, seed = 1;
  if (!reader.Number(recipe, "sampleRate", rate, 8000, 96000, "") ||
      !reader.Number(recipe, "channels", channels, 1, 2, "") ||
      !reader.Number(recipe, "duration", duration, 1e-4, MAX_SECONDS, "") ||
      !reader.Number(recipe, "gain", gain, 0, 16, "") ||
      !reader.Number(recipe, "normalize", normalize, 0, 1, "") ||
      !reader.Number(recipe, "seed", seed, 0, 4294967295.0, ""))
    return false;
  if (rate != std::floor(rate) || channels != std::floor(channels) || seed != std::floor(seed))
    return reader.Fail("", "sampleRate, channels and seed are whole numbers");
  auto layersIt = recipe.find("layers");
  if (layersIt == recipe.end() || !layersIt->is_array() || layersIt->empty())
    return reader.Fail("layers", "expected a non-empty list of layers");
  if (layersIt->size() > static_cast<size_t>(MAX_LAYERS))
    return reader.Fail("layers", "more than " + std::to_string(MAX_LAYERS) + " layers");

  auto plan = std::make_shared<Plan>();
  plan->layers.resize(layersIt->size());
  int noteBudget = MAX_NOTES;
  double end = 0;
  for (size_t i = 0; i < plan->layers.size(); ++i) {
    if (!reader.ReadLayer((*layersIt)[i], plan->layers[i], "layers/" + std::to_string(i),
                          noteBudget))
      return false;
    // The end is the latest finish over the layers, not the last segment's, since layers may
    // overlap.
    for (const Segment& s : plan->layers[i].segments) end = std::max(end, s.start + s.length);
  }
  // A given duration wins over the computed end: a shorter one cuts the sound, a longer one adds
  // silence.
  if (duration < 0) duration = end;
  if (duration <= 0) return reader.Fail("", "the recipe makes no sound (only rests?)");
  if (duration > MAX_SECONDS)
    return reader.Fail("", "longer than " + RecipeReader::Str(MAX_SECONDS) + " s");

  plan->gain = gain;
  plan->normalize = normalize;
  plan->seed = static_cast<uint32_t>(seed);
  out.sampleRate = static_cast<int>(rate);
  out.channels = static_cast<int>(channels);
  out.frames = static_cast<int64_t>(std::llround(duration * out.sampleRate));
  out.plan = std::move(plan);
  return true;
}

std::vector<float> AudioSynth::Render(const Prepared& prepared) {
  if (!prepared.plan) return {};
  const Plan& plan = *prepared.plan;
  const int sr = prepared.sampleRate;
  const int ch = prepared.channels;
  const size_t frames = static_cast<size_t>(prepared.frames);
  std::vector<float> samples(frames * static_cast<size_t>(ch), 0.0f);
  std::vector<float> mono;
  for (size_t i = 0; i < plan.layers.size(); ++i) {
    // Clears the buffer for each layer while reusing its storage. Layers need separate buffers
    // because each has its own pan.
    mono.assign(frames, 0.0f);
    // Each layer gets its own noise stream so adding a layer leaves the others unchanged.
    Noise noise(plan.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u);
    for (const Segment& s : plan.layers[i].segments)
      RenderSegment(plan.layers[i], s, sr, noise, mono);
    if (ch == 1) {
      for (size_t f = 0; f < frames; ++f) samples[f] += mono[f];
    } else {
      // Pan lowers the far side and leaves the near one at full gain: 0.5 gives left 0.5 and right
      // 1. Mono output ignores pan.
      const float left = static_cast<float>(std::min(1.0, 1.0 - plan.layers[i].pan));
      const float right = static_cast<float>(std::min(1.0, 1.0 + plan.layers[i].pan));
      for (size_t f = 0; f < frames; ++f) {
        samples[2 * f] += mono[f] * left;
        samples[2 * f + 1] += mono[f] * right;
      }
    }
  }
  float peak = 0;
  for (float& s : samples) {
    s = static_cast<float>(s * plan.gain);
    // The peak is taken after the gain and across both channels, so normalizing keeps the stereo
    // balance.
    peak = std::max(peak, std::abs(s));
  }
  // A normalize of 0 turns this off, and a silent result is left alone because its peak cannot be
  // divided by. Otherwise the sound is scaled up or down to the target: peak 2 with normalize 0.8
  // gives k = 0.4.
  if (plan.normalize > 0 && peak > 0) {
    const float k = static_cast<float>(plan.normalize / peak);
    for (float& s : samples) s *= k;
  }
  return samples;
}

bool AudioSynth::Render(const Json& recipe, Result& out, std::string& error) {
  out = Result{};
  Prepared prepared;
  if (!Prepare(recipe, prepared, error)) return false;
  out.channels = prepared.channels;
  out.sampleRate = prepared.sampleRate;
  out.samples = Render(prepared);
  return true;
}

}  // namespace platform
