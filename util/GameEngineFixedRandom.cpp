/*
 * Produces repeatable pseudo-random values from one 64-bit state, holdrand. Each draw calls
 * Advance exactly once, so a sequence repeats only if the seed and the order of calls are the
 * same.
 */
#include "util/GameEngineFixedRandom.h"

namespace kickabout {

GameEngineFixedRandom& GameEngineFixedRandom::Instance() {
  static GameEngineFixedRandom instance;
  return instance;
}

int64_t GameEngineFixedRandom::Advance() {
  // Wrapping 64-bit arithmetic, done unsigned so overflow is defined.
  holdrand = static_cast<int64_t>(static_cast<uint64_t>(holdrand) * 214013u + 2531011u);
  return holdrand;
}

int GameEngineFixedRandom::Random() { return static_cast<int>((Advance() >> 16) & 0x7fff); }

int GameEngineFixedRandom::Random(int from, int to) {
  // Drawn before the range test, so an empty range uses up a step too. From state 0 the first draw
  // is 2531011 >> 16 = 38, and Random(1, 6) returns 1 + 38 % 6 = 3.
  int r = Random();
  if (from >= to) return from;
  return from + static_cast<int>(r % (static_cast<int64_t>(to) - from + 1));
}

float GameEngineFixedRandom::Random(float from, float to) {
  int r = Random();
  int64_t f = static_cast<int64_t>(from * 10000.0);
  int64_t t = static_cast<int64_t>(to * 10000.0);
  if (f < t) f += r % (t - f + 1);
  return static_cast<float>(static_cast<double>(f) * 0.0001);
}

bool GameEngineFixedRandom::RandomBool() { return ((Advance() >> 16) & 1) != 0; }
bool GameEngineFixedRandom::RandomBool(int chance) { return Random() % 101 < chance; }

}  // namespace kickabout
