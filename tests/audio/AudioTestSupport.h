#pragma once
// A fresh deterministic runtime per test with the null audio backend (auto-advance off, so only
// Render() moves playback unless a test turns it on), its own data folder and a scene "Test".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace audiotest {

using namespace platform;

inline std::string MakeTempDir(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("kickabout-") + tag + "-XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? std::string(dir) : std::string();
}

/// A mono clip at `rate` from the samples.
inline AudioClipPtr Clip(const std::string& name, std::vector<float> samples, int rate = 48000,
                         int channels = 1) {
  return AudioClip::Create(name, channels, rate, std::move(samples));
}
/// `frames` frames of one constant value.
inline AudioClipPtr Constant(const std::string& name, int frames, float value, int rate = 48000) {
  return Clip(name, std::vector<float>(static_cast<size_t>(frames), value), rate);
}
/// Frames whose left (interleaved index 2i) sample is not zero.
inline int SoundingFrames(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) n += stereo[i] != 0.0f ? 1 : 0;
  return n;
}
inline float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : dataDir_(MakeTempDir("audio")), runtime_(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f}) {
    RegisterAudioTypes();
    runtime_.CreateEmptyScene("Test");
    EXPECT_TRUE(StartAudio(runtime_, AudioBackendKind::Null));
    system_ = runtime_.GetSubsystem<AudioSystem>();
    null_ = system_->nullBackend();
    null_->SetAutoAdvance(false);
  }
  ~AudioTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  /// Renders past any gain glide or stop/pause fade in progress.
  void Settle() { (void)null_->RenderFrames(AudioMixer::RAMP_FRAMES); }
  /// Seconds a fade lasts.
  static constexpr float kFade = AudioMixer::RAMP_FRAMES / 48000.0f;

  AudioSource& NewSource(const std::string& name = "Source") {
    GameObject& go = runtime_.CreateGameObject(name);
    auto* s = go.AddComponent<AudioSource>();
    s->playOnAwake = false;
    return *s;
  }

  std::string dataDir_;
  Runtime runtime_;
  AudioSystem* system_ = nullptr;
  NullAudioBackend* null_ = nullptr;
};

}  // namespace audiotest
