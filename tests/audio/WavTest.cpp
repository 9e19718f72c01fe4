// WAV reading against files written by Python (its `wave` module for PCM; `struct` for the
// float and extensible layouts `wave` cannot write), and our 16-bit writer read back by Python.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AudioTestSupport.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"

namespace audiotest {
namespace {

// Binary mode keeps WAV bytes unchanged on every platform. A file that cannot be opened gives an
// empty string rather than an error, so a missing py.log does no harm in a failure message.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Returns the status from std::system, 0 when the script succeeded. The script gets dir as
// sys.argv[1], and each call overwrites the script.py and py.log of the one before.
int RunPython(const std::string& script, const std::string& dir) {
  const std::string file = dir + "/script.py";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python opens it.
  std::ofstream(file) << script;
  return std::system(("python3 " + file + " " + dir + " > " + dir + "/py.log 2>&1").c_str());
}

// Writes <name>.wav plus <name>.txt holding the float each stored sample stands for.
const char* kWriter = R"PY(
import math, struct, sys, wave
out = sys.argv[1]

def values(n, ch):
    return [0.9 * math.sin(0.37 * i + 1.3 * c) for i in range(n) for c in range(ch)]

def pcm(name, width, ch, rate, n):
    full = 1 << (8 * width - 1)
    data, exact = bytearray(), []
    for v in values(n, ch):
        q = int(round(v * (full - 1)))
        if width == 1:
            data.append(q + 128)
        else:
            data += q.to_bytes(width, 'little', signed=True)
        exact.append(q / full)
    w = wave.open(f"{out}/{name}.wav", "wb")
    w.setnchannels(ch); w.setsampwidth(width); w.setframerate(rate)
    w.writeframes(bytes(data)); w.close()
    open(f"{out}/{name}.txt", "w").write(f"{ch} {rate}\n" + "\n".join(repr(x) for x in exact))

def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

def riff(name, chunks, ch, rate, exact):
    body = b"WAVE" + b"".join(chunks)
    open(f"{out}/{name}.wav", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
    open(f"{out}/{name}.txt", "w").write(f"{ch} {rate}\n" + "\n".join(repr(x) for x in exact))

pcm("u8_mono", 1, 1, 8000, 101)
pcm("s16_stereo", 2, 2, 44100, 257)
pcm("s24_mono", 3, 1, 22050, 99)
pcm("s32_stereo", 4, 2, 48000, 64)

# 32-bit float, with an odd-sized chunk and a LIST chunk before the data.
vals = values(75, 2)
f32 = [struct.unpack("<f", struct.pack("<f", v))[0] for v in vals]
fmt = struct.pack("<HHIIHH", 3, 2, 32000, 32000 * 8, 8, 32)
riff("f32_stereo", [chunk(b"fmt ", fmt), chunk(b"odd ", b"abc"), chunk(b"LIST", b"INFOjunk"),
                    chunk(b"data", struct.pack("<%df" % len(vals), *vals))], 2, 32000, f32)

# WAVE_FORMAT_EXTENSIBLE holding 16-bit PCM.
vals = values(50, 1)
q = [int(round(v * 32767)) for v in vals]
guid = struct.pack("<H", 1) + bytes.fromhex("000000001000800000aa00389b71")
ext = struct.pack("<HHIIHHHHI", 0xFFFE, 1, 16000, 32000, 2, 16, 22, 16, 4) + guid
riff("ext_s16_mono", [chunk(b"fmt ", ext), chunk(b"data", struct.pack("<%dh" % len(q), *q))],
     1, 16000, [x / 32768 for x in q])
)PY";

// Each test gets its own temporary directory, filled with a fresh set of Python-written files, so
// tests can add files without affecting one another.
class WavPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("wav");
    // A fatal failure here makes gtest skip the test body, so no test runs on half-written input.
    // The log is read only when the assertion fails.
    ASSERT_EQ(RunPython(kWriter, dir_), 0) << ReadAll(dir_ + "/py.log");
  }
  void TearDown() override {
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(WavPeerTest, DecodesEveryLayoutPythonWrites) {
  // These names must match the ones passed to pcm() and riff() in kWriter.
  for (const char* name : {"u8_mono", "s16_stereo", "s24_mono", "s32_stereo", "f32_stereo", "ext_s16_mono"}) {
    SCOPED_TRACE(name);
    std::ifstream expectedFile(dir_ + "/" + name + ".txt");
    int channels = 0, rate = 0;
    // The first line of the text file holds channel count and rate; the interleaved sample values
    // follow, one per line.
    expectedFile >> channels >> rate;
    std::vector<double> expected;
    for (double v; expectedFile >> v;) expected.push_back(v);
    // Also protects the division by channels below: a missing text file leaves channels at 0 and
    // expected empty, and the test stops here.
    ASSERT_FALSE(expected.empty());

    AudioClipPtr clip = AudioClip::FromWav(ReadAll(dir_ + "/" + name + ".wav"), name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->frequency(), rate);
    // data() counts values over all channels while samples() counts frames: s16_stereo has 257
    // frames, so 514 values and 514 / 2 = 257. The size must match before the loop indexes data().
    ASSERT_EQ(clip->data().size(), expected.size());
    EXPECT_EQ(clip->samples(), static_cast<int64_t>(expected.size()) / channels);
    // The tolerance leaves room for float rounding only: just below 1.0 floats lie about 6e-8
    // apart, so the nearest one is at most about 3e-8 off.
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_NEAR(clip->data()[i], expected[i], 1e-7) << "sample " << i;
  }
}

TEST_F(WavPeerTest, LoadPicksTheDecoderByExtensionAndBareNamesFindSounds) {
  const std::string content = dir_ + "/content";
  std::filesystem::create_directories(content + "/assets/sounds");
  std::filesystem::copy_file(dir_ + "/s16_stereo.wav", content + "/assets/sounds/theme.wav");
  // A sound described by JSON instead of recorded: one layer lasting 0.05 s.
  std::ofstream(content + "/assets/sounds/beep.json")
      << R"({"layers": [{"frequency": 1000, "duration": 0.05}]})";
  Runtime rt(RuntimeOptions{.dataDir = dir_, .contentDir = content, .fixedFrameTime = 0.02f});
  ASSERT_TRUE(StartAudio(rt, AudioBackendKind::Null));

  AudioClipPtr wav = AudioClip::Load("assets/sounds/theme.wav");
  ASSERT_NE(wav, nullptr);
  EXPECT_EQ(wav->channels(), 2);
  AudioClipPtr bare = AudioClip::Load("theme");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->samples(), wav->samples());
  AudioClipPtr beep = AudioClip::Load("beep");
  ASSERT_NE(beep, nullptr);
  // 0.05 s giving 2400 samples means the sound is generated at 48000 Hz.
  EXPECT_EQ(beep->samples(), 2400);
  // Compares pointers, so the second load must return the same clip object, not an equal copy.
  EXPECT_EQ(AudioClip::Load("beep"), beep) << "cached by name";

  // Capturing starts after the successful loads, so only messages from the two failing ones below
  // are counted.
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("missing"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside.wav"), nullptr);
  EXPECT_GE(log.Count("", LogLevel::Error), 2);
}

TEST_F(WavPeerTest, PythonReadsWhatWeWrite) {
  std::vector<float> samples;
  // An amplitude of 0.5 keeps these 300 values clear of the clamp that the two after them test.
  for (int i = 0; i < 300; ++i) samples.push_back(0.5f * std::sin(0.1f * static_cast<float>(i)));
  samples.push_back(3.0f);  // clamps to full scale
  samples.push_back(-3.0f);
  {
    // The enclosing block closes the stream, so the whole file is on disk before Python reads it.
    std::ofstream f(dir_ + "/ours.wav", std::ios::binary);
    const std::string bytes = WavCodec::Encode16(samples, 2, 22050);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const char* reader = R"PY(
import struct, sys, wave
w = wave.open(sys.argv[1] + "/ours.wav", "rb")
frames = w.readframes(w.getnframes())
vals = struct.unpack("<%dh" % (len(frames) // 2), frames)
open(sys.argv[1] + "/ours.txt", "w").write(
    f"{w.getnchannels()} {w.getframerate()} {w.getsampwidth()} {w.getnframes()}\n" +
    "\n".join(str(v) for v in vals))
)PY";
  ASSERT_EQ(RunPython(reader, dir_), 0) << ReadAll(dir_ + "/py.log");
  std::ifstream in(dir_ + "/ours.txt");
  int channels = 0, rate = 0, width = 0, frames = 0;
  in >> channels >> rate >> width >> frames;
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(width, 2);
  // 300 sine values plus 2 clamped ones make 302, which is 151 stereo frames.
  EXPECT_EQ(frames, 151);
  std::vector<int> vals;
  for (int v; in >> v;) vals.push_back(v);
  // Must be fatal, because the checks below index up to 301.
  ASSERT_EQ(vals.size(), samples.size());
  // Allows one 16-bit step, so the check does not depend on how the encoder rounds.
  for (size_t i = 0; i < 300; ++i) ASSERT_NEAR(vals[i] / 32767.0, samples[i], 1.0 / 32767) << i;
  EXPECT_EQ(vals[300], 32767);
  // The negative limit is -32767, not -32768: clamping is symmetric, whereas the decoding tests
  // expect stored values divided by 32768.
  EXPECT_EQ(vals[301], -32767);
}

// Low byte first whatever the host's byte order: 100 becomes 64 00 00 00 in hex. The braced list
// keeps zero bytes, which a C string would end at.
std::string Le32(uint32_t v) { return {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v & 255), char(v >> 8)}; }
// Builds a plain format chunk; its body is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes per frame, by integer division: 16-bit stereo gives 4, 12-bit mono gives 1 and 4-bit
  // mono gives 0.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return "fmt " + Le32(16) + Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * align) +
         Le16(align) + Le16(bits);
}
// The RIFF size covers "WAVE" and the chunks but not the 8 bytes before it: a lone 24-byte format
// chunk gives 28.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// In the last case the chunk body starts at byte 44, and 44 + 0xFFFFFFF0 would wrap to 28 in
// 32-bit arithmetic, back inside the file. The decoder must run out of chunks there instead of
// looping or reading past the end.
TEST(WavCodecTest, BrokenOrUnsupportedFilesAreRefusedWithAReason) {
  const std::string pcm16 = Fmt(1, 1, 8000, 16);
  const struct {
    // Doubles as the clip name given to FromWav, so the logged error must contain it.
    const char* what;
    std::string bytes;
    // Only a part of the expected message, so the wording around it may change.
    const char* reason;
  } cases[] = {
      {"empty", "", "not a RIFF"},
      {"text", "hello, this is not audio at all", "not a RIFF"},
      {"no format", Riff("data" + Le32(2) + "ab"), "no format"},
      {"no data", Riff(pcm16), "no data"},
      {"short format", Riff("fmt " + Le32(8) + "12345678"), "too short"},
      {"ADPCM", Riff(Fmt(2, 1, 8000, 4) + "data" + Le32(2) + "ab"), "sample format 2"},
      {"six channels", Riff(Fmt(1, 6, 8000, 16) + "data" + Le32(12) + std::string(12, 'x')), "channel count 6"},
      {"12-bit", Riff(Fmt(1, 1, 8000, 12) + "data" + Le32(2) + "ab"), "bits per sample 12"},
      {"rate zero", Riff(Fmt(1, 1, 0, 16) + "data" + Le32(2) + "ab"), "sample rate 0"},
      {"chunk size past the end", Riff(pcm16 + "junk" + Le32(0xFFFFFFF0u)), "no data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WavCodec::Decoded d;
    std::string error;
    EXPECT_FALSE(WavCodec::Decode(c.bytes, d, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Created anew for each case and after the direct Decode call, so only FromWav's own message
    // can satisfy the check.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromWav(c.bytes, c.what), nullptr);
    EXPECT_TRUE(log.Contains(c.what, LogLevel::Error));
  }
}

// The byte string is built with an explicit length of 10, since its first byte is zero and would
// otherwise end it.
TEST(WavCodecTest, TruncatedDataKeepsTheWholeFramesThatArePresent) {
  // Claims 100 bytes of 16-bit stereo, holds 10: two whole frames and half of a third.
  const std::string bytes = Riff(Fmt(1, 2, 8000, 16) + "data" + Le32(100)) +
                            std::string("\x00\x40\x00\xC0\x00\x20\x00\xE0\xFF\x7F", 10);
  LogCapture log;
  AudioClipPtr clip = AudioClip::FromWav(bytes, "cut");
  ASSERT_NE(clip, nullptr);
  // A stereo frame takes 4 bytes, so 10 / 4 leaves 2 frames and the last 2 bytes are dropped.
  EXPECT_EQ(clip->samples(), 2);
  // Bytes 00 40 are 0x4000 = 16384, and 16384 / 32768 = 0.5; 00 C0 is -16384, hence -0.5 in the
  // other channel.
  EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
  // A warning rather than an error, because a usable clip is still returned.
  EXPECT_TRUE(log.Contains("claims 100 bytes", LogLevel::Warning));
}

}  // namespace
}  // namespace audiotest
