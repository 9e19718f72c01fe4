#pragma once
// RIFF/WAVE reading and writing. Reads PCM 8-bit (unsigned), 16, 24 and 32-bit (signed) and
// IEEE float 32/64-bit, plain or WAVE_FORMAT_EXTENSIBLE, mono or stereo; unknown chunks are
// skipped. Writes 16-bit PCM (for dumping rendered sounds to listen to them).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WavCodec {
 public:
  struct Decoded {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
  };

  /// False with a reason in `error` when the bytes are not a WAV file we can read. A data chunk
  /// that claims more bytes than the file holds is cut to what is there (a warning, not an error).
  [[nodiscard]] static bool Decode(std::string_view bytes, Decoded& out, std::string& error);

  /// 16-bit PCM WAV bytes of interleaved float samples (clamped to [-1, 1]).
  static std::string Encode16(const std::vector<float>& samples, int channels, int sampleRate);
};

}  // namespace platform
