#pragma once
// An integer kept masked in memory (XOR with a random mask that changes every so many writes),
// so a memory scanner does not find the plain value. Not a security boundary: it only hides.
#include <string>

namespace kickabout {

class GameEngineValueSecure {
 public:
  GameEngineValueSecure();
  explicit GameEngineValueSecure(int value);

  int Value() const { return _value ^ _valueX; }
  void SetValue(int v);
  /// The decimal text of the value.
  std::string ToString() const { return std::to_string(Value()); }

  /// The masked state, for tests: the stored bits and the current mask.
  int maskedBits() const { return _value; }
  int mask() const { return _valueX; }

 private:
  int _value = 0;      // value XOR mask
  int _valueX = 0;     // current mask
  int _valueXNew = 0;  // writes left until a new mask is drawn
};

}  // namespace kickabout
