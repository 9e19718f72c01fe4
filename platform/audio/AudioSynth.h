#pragma once
// The sound synthesiser: renders a recipe (JSON) into PCM frames, so the game ships recipes
// instead of audio files. Rendering is deterministic: the same recipe gives the same samples
// (noise comes from a seeded generator).
//
// Recipe (all times in seconds, frequencies in Hz; every key but "layers" is optional):
//   {
//     "sampleRate": 48000, "channels": 1,        // 1 or 2
//     "duration": 0.4,                           // clip length; default: where the last layer ends
//     "gain": 1.0,                               // applied to the mix of the layers
//     "normalize": 0.9,                          // scale so the peak is this value (after gain)
//     "seed": 1,                                 // noise seed
//     "layers": [ LAYER, ... ]                   // summed
//   }
// LAYER:
//   "wave": "sine" | "square" | "saw" | "triangle" | "noise"     (default "sine"; noise is white)
//   "start": 0, "gain": 1, "pan": 0 (-1 left .. 1 right, stereo clips only)
//   "duration": 0.2                              // required unless "notes" is given
//   "frequency": 440, "frequencyEnd": 110        // sweep over the layer (or each note)
//   "bend": 0.5                                  // frequencyEnd = frequency × bend (for notes)
//   "sweep": "exponential" | "linear"            // sweep shape, default exponential
//   "duty": 0.5                                  // square waves: fraction of the period high
//                                                // (the pulse is centred on zero: no DC offset)
//   "vibrato": {"rate": 6, "depth": 0.02}        // frequency × (1 + depth·sin(2π·rate·t))
//   "tremolo": {"rate": 8, "depth": 0.5}         // gain dips by up to depth at `rate`
//   "lowpass": 2000, "lowpassEnd": 400           // one-pole low-pass, cut-off may sweep
//   "highpass": 200                              // one-pole high-pass
//   "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.1}
//                                                // ADSR fitted inside the layer (or each note):
//                                                // when A+D+R exceeds it they shrink in proportion
//   "notes": [ NOTE, ... ], "tempo": 120, "repeat": 1   // a sequence: notes one after another
// NOTE: {"note": "C4" | "F#5" | "Bb3" | "rest" | ["C4", "E4", "G4"], "beats": 1, "gain": 1}
//       or {"frequency": 220, "beats": 0.5}, or the short text "C4" (one beat) / "C4:0.5".
//
// Limits (a recipe beyond them is refused): up to MAX_SECONDS long, MAX_LAYERS layers,
// MAX_NOTES notes in all after repeats, sample rate 8000..96000.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioSynth {
 public:
  static constexpr double MAX_SECONDS = 120.0;
  static constexpr int MAX_LAYERS = 64;
  static constexpr int MAX_NOTES = 8192;

  struct Result {
    int channels = 1;
    int sampleRate = 48000;
    std::vector<float> samples;  // interleaved
  };

  struct Plan;  // the checked layers, notes and mix settings

  /// A recipe read and checked but not rendered yet: its size is known, its samples are not.
  /// Cheap to copy (the plan is shared and never changes), safe to render on any thread.
  struct Prepared {
    int channels = 1;
    int sampleRate = 48000;
    int64_t frames = 0;
    std::shared_ptr<const Plan> plan;  // nullptr when nothing was prepared

    Prepared();
    ~Prepared();
    Prepared(const Prepared&);
    Prepared& operator=(const Prepared&);
  };

  /// Reads and checks a recipe without rendering it (a small fraction of the cost of Render).
  /// False with a reason in `error` when the recipe is broken or beyond the limits; every
  /// recipe Prepare accepts renders.
  [[nodiscard]] static bool Prepare(const nlohmann::json& recipe, Prepared& out,
                                    std::string& error);
  [[nodiscard]] static bool PrepareText(std::string_view jsonText, Prepared& out,
                                        std::string& error);
  /// The samples of a prepared recipe, interleaved, frames × channels long (empty for an empty
  /// Prepared). Deterministic; needs no lock, so several threads may render at once.
  [[nodiscard]] static std::vector<float> Render(const Prepared& prepared);

  /// Prepare and Render in one. False with a reason in `error` when the recipe is broken or
  /// beyond the limits.
  [[nodiscard]] static bool Render(const nlohmann::json& recipe, Result& out, std::string& error);
  [[nodiscard]] static bool RenderText(std::string_view jsonText, Result& out, std::string& error);

  /// Frequency of a note name ("A4" = 440 Hz, "C4" = middle C, sharps "#", flats "b"),
  /// or a negative value when it is not a note name.
  static double NoteFrequency(std::string_view name);
};

}  // namespace platform
