/*
 * Turns RIFF/WAVE bytes into interleaved float samples, and float samples back into a 16-bit PCM
 * file. Decode walks the chunk list to find the format fields and the sample data, checks those
 * fields, and only then sizes the output and converts each sample through SampleToFloat. Encode16
 * writes a 44-byte header and then the samples. Numbers are read and written byte by byte, so the
 * file layout does not depend on the byte order of the host.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// One sample of `bytesPerSample` little-endian bytes to float in [-1, 1].
float SampleToFloat(const unsigned char* p, int bytesPerSample, bool isFloat) {
  if (isFloat) {
    if (bytesPerSample == 4) {
      uint32_t bits = ReadU32(p);
      float f;
      // Copying the bits avoids the undefined behaviour of reading an integer through a float
      // pointer. NaN and infinity are replaced by 0.
      std::memcpy(&f, &bits, 4);
      return std::isfinite(f) ? f : 0.0f;
    }
    uint64_t bits = uint64_t(ReadU32(p)) | (uint64_t(ReadU32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, 8);
    return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
  }
  switch (bytesPerSample) {
    case 1:  // 8-bit WAV is unsigned with 128 as zero
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2:
      return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
    case 3: {
      // The three bytes go into the top of a 32-bit word, so the shift back down by 8 carries the
      // sign along. Bytes 00 00 80 become 0x80000000, then -8388608, and come out as -1.0.
      int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      return static_cast<float>(v / 8388608.0);
    }
    default:
      return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
  }
}

}  // namespace

bool WavCodec::Decode(std::string_view bytes, Decoded& out, std::string& error) {
  // Resetting first means a failed call leaves no samples from an earlier file.
  out = Decoded{};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // A chunk header takes 8 bytes; this condition also keeps `n - body` from wrapping below zero.
  while (pos + 8 <= n) {
    const unsigned char* chunk = b + pos;
    const size_t size = ReadU32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = n - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both tests matter: `size` is what the chunk claims, `available` is what the buffer really
      // holds, and the reads below reach 16 bytes into the body.
      if (size < 16 || available < 16) {
        error = "format chunk too short";
        return false;
      }
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      blockAlign = ReadU16(chunk + 20);
      bits = ReadU16(chunk + 22);
      if (format == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID at offset 24.
        if (size < 40 || available < 40) {
          error = "extensible format chunk too short";
          return false;
        }
        format = ReadU16(chunk + 8 + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size;
      if (dataSize > available) {
        Log::Warning("WavCodec: data chunk claims " + std::to_string(size) + " bytes, file has " +
                     std::to_string(available) + "; reading what is there");
        dataSize = available;
      }
      // If the data chunk comes before the format chunk, the walk goes on to look for the format.
      if (haveFormat) break;
    }
    // Chunks are padded to an even size.
    const size_t next = body + size + (size & 1);
    // With a 32-bit size_t a huge `size` can wrap `next` around; stopping here keeps the walk from
    // going backwards and looping.
    if (next <= pos) break;
    pos = next;
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  const bool isFloat = format == kFormatFloat;
  if (format != kFormatPcm && !isFloat) {
    error = "unsupported sample format " + std::to_string(format) + " (PCM and float only)";
    return false;
  }
  if (channels < 1 || channels > 2) {
    error = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
    return false;
  }
  const bool bitsOk = isFloat ? (bits == 32 || bits == 64)
                              : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!bitsOk) {
    error = "unsupported bits per sample " + std::to_string(bits);
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    error = "unsupported sample rate " + std::to_string(rate);
    return false;
  }
  const int bytesPerSample = bits / 8;
  // Cannot be 0: the checks above leave 1 to 8 bytes per sample and 1 or 2 channels.
  const size_t frameBytes = size_t(bytesPerSample) * channels;
  if (blockAlign != frameBytes) {
    // Some writers leave block align wrong; the sample layout is what the other fields say.
    Log::Warning("WavCodec: block align " + std::to_string(blockAlign) + " does not match " +
                 std::to_string(frameBytes) + "; using the latter");
  }
  // Bytes of an incomplete last frame are dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2
  // frames, and the last 2 bytes are ignored.
  const size_t frames = dataSize / frameBytes;
  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i)
    out.samples[i] = SampleToFloat(data + i * bytesPerSample, bytesPerSample, isFloat);
  return true;
}

std::string WavCodec::Encode16(const std::vector<float>& samples, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own 8 bytes of id and size: 44 - 8 = 36, plus the samples.
  PutU32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, kFormatPcm);
  PutU16(s, static_cast<uint16_t>(channels));
  PutU32(s, static_cast<uint32_t>(sampleRate));
  PutU32(s, static_cast<uint32_t>(sampleRate * channels * 2));
  PutU16(s, static_cast<uint16_t>(channels * 2));
  PutU16(s, 16);
  s += "data";
  PutU32(s, dataBytes);
  for (float f : samples) {
    const float c = std::clamp(f, -1.0f, 1.0f);
    // Scaling by 32767 keeps 1.0 within int16_t; -1.0 becomes -32767. A sample of 0.5 gives
    // 16383.5, rounds to 16384 and is stored as 00 40.
    PutU16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return s;
}

}  // namespace platform
