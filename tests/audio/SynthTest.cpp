// The synthesiser: pitch, sweeps, envelopes, filters, sequences, determinism, bad recipes, and
// the game's own recipes in content.
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace audiotest {
namespace {

// Renders a recipe that is expected to be valid. It uses EXPECT because ASSERT cannot return from
// a function with a result; on failure the error is reported and the caller goes on with what was
// rendered.
AudioSynth::Result Render(const std::string& json) {
  AudioSynth::Result r;
  std::string error;
  EXPECT_TRUE(AudioSynth::RenderText(json, r, error)) << error;
  return r;
}

// Upward zero crossings per second in [from, to) seconds of a mono render.
double Frequency(const AudioSynth::Result& r, double from, double to) {
  // A wave that crosses zero upwards once per period gives one count per cycle. The count can be
  // off by about one, so the error is near 1 / (to - from): 1.25 Hz over 0.8 s, but 20 Hz over
  // 0.05 s. The tolerances below follow from that.
  const size_t a = static_cast<size_t>(from * r.sampleRate), b = static_cast<size_t>(to * r.sampleRate);
  int crossings = 0;
  // Starts at a + 1 because each step looks back at the sample before.
  for (size_t i = a + 1; i < b && i < r.samples.size(); ++i)
    crossings += (r.samples[i - 1] < 0 && r.samples[i] >= 0) ? 1 : 0;
  return crossings / (to - from);
}

// Root mean square of a mono render; a sine of peak A gives A / sqrt(2). The range must not be
// empty and must lie inside the render, as the loop has no bound of its own.
double Rms(const AudioSynth::Result& r, double from, double to) {
  const size_t a = static_cast<size_t>(from * r.sampleRate), b = static_cast<size_t>(to * r.sampleRate);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(r.samples[i]) * r.samples[i];
  return std::sqrt(sum / double(b - a));
}

TEST(AudioSynthTest, WavesSoundAtTheirFrequency) {
  for (const char* wave : {"sine", "square", "saw", "triangle"}) {
    SCOPED_TRACE(wave);
    const auto r = Render(std::string(R"({"layers": [{"wave": ")") + wave +
                          R"(", "frequency": 440, "duration": 1, "gain": 0.5}]})");
    EXPECT_EQ(r.sampleRate, 48000);
    EXPECT_EQ(r.channels, 1);
    EXPECT_EQ(r.samples.size(), 48000u);
    EXPECT_NEAR(Frequency(r, 0.1, 0.9), 440.0, 2.0);
    // The gain is the peak level, whatever the wave's shape.
    EXPECT_NEAR(Peak(r.samples), 0.5f, 0.02f);
  }
}

TEST(AudioSynthTest, SweepsMoveThePitchFromStartToEnd) {
  const auto expo = Render(R"({"layers": [{"frequency": 1600, "frequencyEnd": 400, "duration": 1}]})");
  // The window's middle, 0.025 s, stands for the whole: 1600 * 0.25^0.025 is about 1545 Hz.
  EXPECT_NEAR(Frequency(expo, 0.0, 0.05), 1600 * std::pow(0.25, 0.025), 40);
  // 1600 * 0.25^0.5 = 800. A linear sweep would be at 1000 here, which is what the linear case
  // below expects.
  EXPECT_NEAR(Frequency(expo, 0.45, 0.55), 800, 20) << "exponential: the geometric middle at half time";
  EXPECT_NEAR(Frequency(expo, 0.95, 1.0), 400 * std::pow(4.0, 0.025), 40);
  const auto lin = Render(
      R"({"layers": [{"frequency": 1600, "frequencyEnd": 400, "sweep": "linear", "duration": 1}]})");
  EXPECT_NEAR(Frequency(lin, 0.45, 0.55), 1000, 20);
  // The bend is a factor on the starting pitch: 1000 Hz ends at 1000 * 0.5 = 500 Hz.
  const auto bent = Render(R"({"layers": [{"frequency": 1000, "bend": 0.5, "duration": 1}]})");
  EXPECT_NEAR(Frequency(bent, 0.95, 1.0), 500, 30);
}

TEST(AudioSynthTest, EnvelopeShapesTheLoudnessInsideTheLayer) {
  // The level climbs to 1 by 0.2 s, falls to 0.5 by 0.4 s, holds until 0.8 s and is back at 0 at 1
  // s. The release lies inside the duration and adds nothing after it.
  const auto r = Render(R"({"layers": [{"frequency": 1000, "duration": 1,
      "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.2}}]})");
  EXPECT_LT(Rms(r, 0.0, 0.02), 0.1);
  // At 0.1 s the level is 0.5, so the sine's RMS is 0.5 / sqrt(2), about 0.354.
  EXPECT_NEAR(Rms(r, 0.09, 0.11), 0.5 / std::sqrt(2.0), 0.03) << "half-way up the attack";
  EXPECT_NEAR(Rms(r, 0.19, 0.21), 1.0 / std::sqrt(2.0), 0.03) << "top of the attack";
  EXPECT_NEAR(Rms(r, 0.5, 0.7), 0.5 / std::sqrt(2.0), 0.01) << "sustain";
  EXPECT_LT(Rms(r, 0.98, 1.0), 0.05) << "released by the end";
  // A+D+R longer than a short note shrinks in proportion rather than running past it.
  const auto shortNote = Render(R"({"duration": 0.2, "layers": [{"frequency": 1000, "duration": 0.1,
      "envelope": {"attack": 0.1, "decay": 0, "sustain": 1, "release": 0.1}}]})");
  // Attack and release are halved to 0.05 s each. Over this window the level goes from 0.8 up to 1
  // and back; its RMS is about 0.902, and divided by sqrt(2) this gives 0.638.
  EXPECT_NEAR(Rms(shortNote, 0.04, 0.06), 0.638, 0.03);  // attack and release meet at 0.05 s
  // The recipe is longer than its layer, and the rest must be exact silence.
  EXPECT_EQ(Rms(shortNote, 0.1, 0.2), 0.0);
}

TEST(AudioSynthTest, LowPassTakesTheEdgeOffNoise) {
  // Energy of the sample-to-sample differences over the energy of the signal. As a ratio it does
  // not depend on loudness, which the filters change as well.
  auto roughness = [](const AudioSynth::Result& r) {
    double d = 0, e = 0;
    for (size_t i = 1; i < r.samples.size(); ++i) {
      d += std::pow(r.samples[i] - r.samples[i - 1], 2);
      e += std::pow(r.samples[i], 2);
    }
    return d / e;  // high for bright sounds, low for dull ones
  };
  const auto white = Render(R"({"layers": [{"wave": "noise", "duration": 0.5}]})");
  const auto dull = Render(R"({"layers": [{"wave": "noise", "duration": 0.5, "lowpass": 300}]})");
  const auto thin = Render(R"({"layers": [{"wave": "noise", "duration": 0.5, "highpass": 8000}]})");
  // Neighbouring samples of white noise are independent, so their difference has twice the energy
  // and the ratio is near 2.
  EXPECT_GT(roughness(white), 1.5);
  EXPECT_LT(roughness(dull), 0.1);
  EXPECT_GT(roughness(thin), roughness(white));
}

TEST(AudioSynthTest, RenderingIsDeterministicAndTheSeedPicksTheNoise) {
  const std::string recipe =
      R"({"seed": 7, "layers": [{"wave": "noise", "duration": 0.2, "lowpass": 2000},
                                {"wave": "saw", "frequency": 110, "duration": 0.2}]})";
  // Compared sample by sample without tolerance: the same recipe must give the same bits.
  EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
  std::string other = recipe;
  // The first 7 in the text is the seed, so nothing else in the recipe changes.
  other.replace(other.find("7"), 1, "8");
  EXPECT_NE(Render(recipe).samples, Render(other).samples);
}

TEST(AudioSynthTest, SequencesPlayNotesInTimeAndRepeat) {
  // A plain note lasts one beat, and a number after a colon sets the beats. One round is 1 + 1 + 2
  // + 0.5 + 0.5 = 5 beats, or 2.5 s at tempo 120.
  const auto r = Render(R"({"layers": [{"wave": "square", "tempo": 120, "repeat": 2,
      "notes": ["A4", "rest", {"note": "A5", "beats": 2}, "E5:0.5", {"frequency": 100, "beats": 0.5}]}]})");
  // 5 beats at 0.5 s a beat, twice.
  EXPECT_EQ(r.samples.size(), 48000u * 5);
  // The windows stay inside their notes, so a neighbour's cycles are not counted.
  EXPECT_NEAR(Frequency(r, 0.05, 0.45), 440, 5);
  // Exactly zero, so no tail of the note before may reach into the rest.
  EXPECT_EQ(Rms(r, 0.5, 1.0), 0.0) << "a rest is silence";
  EXPECT_NEAR(Frequency(r, 1.1, 1.9), 880, 5);
  EXPECT_NEAR(Frequency(r, 2.01, 2.24), AudioSynth::NoteFrequency("E5"), 10);
  EXPECT_NEAR(Frequency(r, 2.5 + 0.05, 2.5 + 0.45), 440, 5) << "second time round";
  const auto chord = Render(R"({"layers": [{"notes": [{"note": ["C4", "E4", "G4"], "beats": 1}]}]})");
  // One tone at full gain peaks at 1, so more than 1.5 needs several at once. Without "normalize"
  // the sum is left above 1.
  EXPECT_GT(Peak(chord.samples), 1.5f) << "three tones add up";
}

TEST(AudioSynthTest, StereoLayersPanAndNormalizeSetsThePeak) {
  const auto r = Render(R"({"channels": 2, "normalize": 0.8, "layers": [
      {"frequency": 300, "duration": 0.1, "pan": -1},
      {"frequency": 500, "duration": 0.1, "pan": 1, "start": 0.1}]})");
  EXPECT_EQ(r.channels, 2);
  // 0.2 s at 48 kHz is 9600 frames, with two interleaved samples each: left at 2f, right at 2f +
  // 1.
  ASSERT_EQ(r.samples.size(), 2u * 9600);
  float leftLate = 0, rightEarly = 0;
  for (size_t f = 0; f < 9600; ++f) {
    // The first tone is panned hard left and fills frames 0 to 4799; the second is hard right from
    // 4800 on. Each half is checked in the channel that should be empty.
    if (f < 4800) rightEarly = std::max(rightEarly, std::abs(r.samples[2 * f + 1]));
    if (f >= 4800) leftLate = std::max(leftLate, std::abs(r.samples[2 * f]));
  }
  EXPECT_EQ(rightEarly, 0.0f);
  EXPECT_EQ(leftLate, 0.0f);
  EXPECT_NEAR(Peak(r.samples), 0.8f, 1e-6f);
}

TEST(AudioSynthTest, NoteNames) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0}, {"C4", 261.6256}, {"A#4", 466.1638}, {"Bb4", 466.1638},
               {"c5", 523.2511}, {"E2", 82.4069}, {"H4", -1}, {"A", -1}, {"A44", -1}, {"rest", -1}};
  for (const auto& c : cases) {
    if (c.hz < 0)
      EXPECT_LT(AudioSynth::NoteFrequency(c.name), 0) << c.name;
    else
      EXPECT_NEAR(AudioSynth::NoteFrequency(c.name), c.hz, 1e-3) << c.name;
  }
}

TEST(AudioSynthTest, BrokenRecipesAreRefusedWithTheirPlace) {
  // The reason is a part of the expected message, mostly the path of the offending field, so that
  // an author can find the mistake. A recipe refused for another reason fails the test.
  const struct {
    const char* recipe;
    const char* reason;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[1, 2]", "JSON object"},
      {R"({})", "layers"},
      {R"({"layers": []})", "non-empty"},
      {R"({"layers": [{"wave": "piano", "frequency": 1, "duration": 1}]})", "layers/0/wave"},
      {R"({"layers": [{"duration": 1}]})", "needs \"frequency\""},
      {R"({"layers": [{"frequency": 440}]})", "needs \"duration\""},
      {R"({"layers": [{"frequency": 440, "duration": 1, "gain": -1}]})", "layers/0/gain"},
      {R"({"layers": [{"frequency": "high", "duration": 1}]})", "expected a number"},
      {R"({"layers": [{"frequency": 440, "duration": 500}]})", "layers/0/duration"},
      {R"({"sampleRate": 1000, "layers": [{"frequency": 440, "duration": 1}]})", "sampleRate"},
      {R"({"layers": [{"notes": ["C4", "X9"]}]})", "layers/0/notes/1: unknown note \"X9\""},
      {R"({"layers": [{"notes": ["C4:zero"]}]})", "bad beat count"},
      {R"({"layers": [{"notes": ["rest"]}]})", "no sound"},
      {R"({"layers": [{"notes": ["C4"], "repeat": 100000}]})", "repeat"},
      {R"({"layers": [{"notes": ["C4:64"], "tempo": 30, "repeat": 4000}]})", "notes"},
      {R"({"layers": [{"frequency": 440, "duration": 1, "envelope": {"sustain": 2}}]})", "envelope/sustain"},
  };
  // The result and the error are new in each round, so a message left from the case before cannot
  // satisfy the search.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    AudioSynth::Result r;
    std::string error;
    EXPECT_FALSE(AudioSynth::RenderText(c.recipe, r, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  LogCapture log;
  // The clip loader turns the same failure into a null clip and an error in the log that carries
  // the clip's name.
  EXPECT_EQ(AudioClip::FromRecipe("{", "broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken", LogLevel::Error));
}

TEST_F(AudioTest, EveryRecipeInContentRendersToAnAudibleClip) {
  const std::filesystem::path dir = std::filesystem::path(Resources::contentRoot()) / "assets/sounds";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // Without this an empty or wrong directory would let the loop below pass with nothing to check.
  for (const char* needed : {"kick", "bounce", "goal", "whistle", "water_splash", "click", "music_meadow"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClip::Load(name);
    ASSERT_NE(clip, nullptr);
    // Wide limits that catch a recipe rendered to almost nothing or running far too long.
    EXPECT_GT(clip->length(), 0.01);
    EXPECT_LT(clip->length(), 60.0);
    float peak = 0;
    for (float v : clip->data()) {
      // Must come before the maximum: comparisons with NaN are false, so std::max would keep the
      // old peak and hide it.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.0f) << "no clipping";
    EXPECT_GE(peak, 0.1f) << "audible";
  }
}

}  // namespace
}  // namespace audiotest
