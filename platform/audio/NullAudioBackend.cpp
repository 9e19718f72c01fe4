/*
 * Pulls frames out of the mixer on request and counts them against the seconds asked for. Render
 * and EndFrame turn the running total of seconds into a frame target and mix only the difference.
 * Until Open supplies a mixer, nothing is mixed.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace platform {

bool NullAudioBackend::Open(AudioMixer& mixer, std::string& /*error*/) {
  mixer_ = &mixer;
  return true;
}

std::vector<float> NullAudioBackend::Render(double seconds) {
  if (!mixer_ || !(seconds > 0)) return {};
  secondsAsked_ += seconds;
  // Rounding the total rather than each call stops errors adding up: at 48000 Hz, two calls of
  // 0.00003 s reach 1.44 and 2.88, so they return 1 and then 2 frames.
  const int64_t target = std::llround(secondsAsked_ * mixer_->outputRate());
  return RenderFrames(target - framesDone_);
}

std::vector<float> NullAudioBackend::RenderFrames(int64_t frames) {
  if (!mixer_ || frames <= 0) return {};
  std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::OUTPUT_CHANNELS);
  mixer_->Mix(out.data(), static_cast<int>(frames));
  framesDone_ += frames;
  // Keep the seconds clock in step when frames were asked for directly.
  secondsAsked_ = std::max(secondsAsked_, static_cast<double>(framesDone_) / mixer_->outputRate());
  return out;
}

void NullAudioBackend::EndFrame(float unscaledSeconds) {
  if (!mixer_ || !autoAdvance_ || !(unscaledSeconds > 0)) return;
  secondsAsked_ += unscaledSeconds;
  int64_t frames = std::llround(secondsAsked_ * mixer_->outputRate()) - framesDone_;
  constexpr int64_t kChunk = 4096;
  scratch_.resize(kChunk * AudioMixer::OUTPUT_CHANNELS);
  // A long frame is mixed in pieces to keep the buffer fixed: 10000 frames go as 4096, 4096 and
  // 1808.
  while (frames > 0) {
    const int64_t n = std::min(frames, kChunk);
    mixer_->Mix(scratch_.data(), static_cast<int>(n));
    framesDone_ += n;
    frames -= n;
  }
}

int NullAudioBackend::CountPlayed(std::string_view clipName) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const PlayedSound& p) { return p.clip == clipName; }));
}

}  // namespace platform
