// The SDL sound device (ctest runs with SDL_AUDIODRIVER=dummy, which plays in real time into
// nothing) and the fall-back to the null backend when no device opens.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace audiotest {
namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  // The name pointer is stored without a copy, so it must outlive this object; both tests pass
  // string literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, so it is removed again instead of
    // being left behind as an empty string.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AudioDeviceTest, SdlDeviceMixesOnItsOwnThread) {
  // Set before StartAudio so SDL sees it when it opens the device. It sits outside the inner
  // block, so the runtime is destroyed before the old value returns.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const std::string dir = MakeTempDir("audio-sdl");
  {
    Runtime rt(RuntimeOptions{.dataDir = dir});
    RegisterAudioTypes();
    rt.CreateEmptyScene("Test");
    if (!StartAudio(rt, AudioBackendKind::Sdl)) GTEST_SKIP() << "SDL audio cannot open here";
    AudioSystem* sys = rt.GetSubsystem<AudioSystem>();
    ASSERT_EQ(sys->nullBackend(), nullptr);
    auto* src = rt.CreateGameObject("S").AddComponent<AudioSource>();
    // Ten seconds of samples, far more than the 400 ms loop plays, so the isPlaying check at the
    // end cannot fail because the clip ran out.
    src->clip = AudioClip::Create("long", 1, 48000, std::vector<float>(48000 * 10, 0.1f));
    src->Play();
    // The callback pulls from the mixer while the main thread keeps changing voices.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
      src->PlayOneShot(AudioClip::Load("click"), 0.5f);
      // The volume alternates between 0.4 and 0.9, so the main thread gives the mixer a new value
      // on each pass while the callback reads from it.
      src->volume = src->volume > 0.5f ? 0.4f : 0.9f;
      rt.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // 4800 frames are 0.1 s at 48 kHz, a quarter of the time waited, which leaves room for a
    // device that starts slowly.
    EXPECT_GT(sys->mixer().framesMixed(), 48000 / 10) << "the device pulled audio";
    EXPECT_GT(src->time(), 0.1f);
    EXPECT_TRUE(src->isPlaying());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(AudioDeviceTest, AutoFallsBackToTheNullBackendWithoutADevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  const std::string dir = MakeTempDir("audio-auto");
  {
    Runtime rt(RuntimeOptions{.dataDir = dir, .fixedFrameTime = 0.02f});
    // The capture has to exist before StartAudio, since the message is logged during that call.
    LogCapture log;
    EXPECT_TRUE(StartAudio(rt, AudioBackendKind::Auto));
    AudioSystem* sys = rt.GetSubsystem<AudioSystem>();
    ASSERT_NE(sys, nullptr);
    EXPECT_NE(sys->nullBackend(), nullptr);
    EXPECT_TRUE(log.Contains("using the null backend"));
  }
  {
    Runtime rt(RuntimeOptions{.dataDir = dir, .fixedFrameTime = 0.02f});
    LogCapture log;
    // Auto counts the null backend as success, while an explicit Sdl request returns false, yet
    // both leave a working AudioSystem behind.
    EXPECT_FALSE(StartAudio(rt, AudioBackendKind::Sdl)) << "asked for the device: failure is reported";
    ASSERT_NE(rt.GetSubsystem<AudioSystem>(), nullptr);
    EXPECT_NE(rt.GetSubsystem<AudioSystem>()->nullBackend(), nullptr) << "yet the game still has audio";
    EXPECT_TRUE(log.Contains("null backend", LogLevel::Error));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace audiotest
