#pragma once
// Frame pumping for tests that wait for the network: frames run with a short real pause between
// them (the worker thread needs wall-clock time), up to a generous bound that only a hung
// request would reach.
#include <chrono>
#include <thread>

#include "platform/core/Runtime.h"

namespace kickabout::test {

template <class Fn>
bool PumpUntil(platform::Runtime& runtime, Fn done, int maxFrames = 3000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

inline void PumpFrames(platform::Runtime& runtime, int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace kickabout::test
