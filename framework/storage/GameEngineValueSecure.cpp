#include "framework/storage/GameEngineValueSecure.h"

#include <cstdint>
#include <limits>
#include <random>

#include "platform/formats/AesEcb.h"

namespace kickabout {

namespace {
uint64_t Draw() {
  uint64_t r = 0;
  if (!platform::OsRandomBytes(&r, sizeof r)) {
    // The kernel always gives bytes; should it not, a per-thread generator still masks.
    thread_local std::mt19937_64 fallback{std::random_device{}()};
    r = fallback();
  }
  return r;
}
// Uniform in [lo, hi] (both small, the bias of the modulo is negligible for a mask countdown).
int DrawRange(int lo, int hi) {
  return lo + static_cast<int>(Draw() % static_cast<uint64_t>(hi - lo + 1));
}
// The whole signed 32-bit range except its maximum.
int DrawMask() {
  const uint64_t span =
      static_cast<uint64_t>(std::numeric_limits<uint32_t>::max());  // 2^32 - 1 values
  const int64_t v = static_cast<int64_t>(std::numeric_limits<int32_t>::min()) +
                    static_cast<int64_t>(Draw() % span);
  return static_cast<int>(v);
}
}  // namespace

GameEngineValueSecure::GameEngineValueSecure() {
  _valueXNew = DrawRange(0, 99);
  _valueX = DrawMask();
  _value = 0 ^ _valueX;
}

GameEngineValueSecure::GameEngineValueSecure(int value) : GameEngineValueSecure() {
  SetValue(value);
}

void GameEngineValueSecure::SetValue(int v) {
  if (--_valueXNew <= 0) {
    _valueXNew = DrawRange(0, 126);
    _valueX = DrawMask();
  }
  _value = v ^ _valueX;
}

}  // namespace kickabout
