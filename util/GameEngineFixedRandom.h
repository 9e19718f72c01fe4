#pragma once
// A seedable generator that gives the same sequence everywhere: the classic linear
// congruential step state = state * 214013 + 2531011, drawing bits 16..30.
#include <cstdint>

namespace kickabout {

class GameEngineFixedRandom {
 public:
  /// The shared generator, created on first use (state 0).
  static GameEngineFixedRandom& Instance();

  void Seed(int64_t seed) { holdrand = seed; }
  /// 0..32767.
  int Random();
  /// `from` when from >= to, else from..to with both ends included.
  int Random(int from, int to);
  /// Steps of 0.0001 from `from` towards `to`.
  float Random(float from, float to);
  bool RandomBool();
  /// True with `chance` percent.
  bool RandomBool(int chance);

  int64_t holdrand = 0;

 private:
  int64_t Advance();
};

}  // namespace kickabout
